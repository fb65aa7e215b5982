// Calendar questions about dates, answered in the device's calendar, week rules and time zone.
#pragma once

#include "platform/foundation/Date.h"

#include <optional>

namespace pf {

// The calendar fields of one moment. Months count from 1; weekdays from 1 (Sunday) to 7 (Saturday);
// `weekdayOrdinal` is which of its weekday in the month the day is (the 2nd Tuesday: 2).
struct DateParts {
    int era = 0;
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int weekday = 0;
    int weekOfYear = 0;
    int weekdayOrdinal = 0;
    // The year `weekOfYear` belongs to, which differs from `year` around New Year.
    int yearForWeekOfYear = 0;
};

// A calendar difference, largest field first: each field counts whole units left after the larger ones.
struct DateDifference {
    int era = 0;
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;

    bool operator==(const DateDifference &) const = default;
};

// Calendar fields given one by one, as a duration or a date is put together; a field left unset is the
// first of its kind (year 1, January, the 1st, 00:00:00). Fields past their range carry over (90 minutes
// are 1 hour 30 minutes).
struct DateComponents {
    std::optional<int> year;
    std::optional<int> month;
    std::optional<int> day;
    std::optional<int> hour;
    std::optional<int> minute;
    std::optional<int> second;
};

class Calendar {
public:
    static DateParts parts(Date date);
    // From `from` to `to`; negative fields when `to` is earlier.
    static DateDifference difference(Date from, Date to);
    // The same day at 00:00:00.
    static Date startOfDay(Date date);
    // Same era, year, month and day.
    static bool isSameDay(Date a, Date b);
    // The moment the components name in the device's calendar and time zone; none when ICU cannot
    // make a calendar.
    static std::optional<Date> date(const DateComponents &components);
};

} // namespace pf
