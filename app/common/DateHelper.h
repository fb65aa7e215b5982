// Dates in the fixed formats, parsing and printing by pattern, calendar parts, arithmetic in plain
// seconds, and day, week and year comparisons, all in the device's calendar and time zone. Operations
// on one date take it as their first argument.
#pragma once

#include "platform/foundation/Calendar.h"
#include "platform/foundation/Date.h"

#include <QString>
#include <optional>

class DateHelper {
public:
    static QString DayFormatString() { return QStringLiteral("MM-dd HH:mm"); }
    static QString dateFormatString() { return QStringLiteral("yyyy-MM-dd"); }
    static QString shortDateFormatString() { return QStringLiteral("yyyyMMdd"); }
    static QString timeFormatString() { return QStringLiteral("HH:mm:ss"); }
    static QString monthFormatString() { return QStringLiteral("yyyy-MM"); }
    static QString timestampFormatString() { return QStringLiteral("yyyy-MM-dd HH:mm:ss"); }
    static QString datestampFormatString() { return QStringLiteral("yyyy-MM-dd HH:mm:00"); }
    static QString dateExceptYearAndSecondFormatString() { return QStringLiteral("MM-dd HH:mm"); }
    static QString dateExceptSecondFormatString() { return QStringLiteral("yyyy-MM-dd HH:mm"); }
    static QString dbFormatString() { return timestampFormatString(); }

    static pf::Date dateWithDaysFromNow(int days);
    static pf::Date dateWithDaysBeforeNow(int days);
    static pf::Date dateWithHoursFromNow(int hours);
    static pf::Date dateWithHoursBeforeNow(int hours);
    static pf::Date dateWithMinutesFromNow(int minutes);
    static pf::Date dateWithMinutesBeforeNow(int minutes);
    static pf::Date dateTomorrow();
    static pf::Date dateYesterday();
    // Parses "yyyy-MM-dd HH:mm:ss".
    static std::optional<pf::Date> dateFromString(const QString &text);
    static std::optional<pf::Date> dateFromStringWithFormat(const QString &text, const QString &format);
    static QString stringFromDate(pf::Date date, const QString &format);
    // Parses as above, then adds the device zone's offset from GMT at that date.
    static std::optional<pf::Date> dateFromStr(const QString &text, const QString &format);

    static bool isEqualToDateIgnoringTime(pf::Date date, pf::Date other);
    static bool isToday(pf::Date date);
    static bool isTomorrow(pf::Date date);
    static bool isYesterday(pf::Date date);
    // Same week of the year and less than 7 days apart.
    static bool isSameWeekAsDate(pf::Date date, pf::Date other);
    static bool isThisWeek(pf::Date date);
    static bool isNextWeek(pf::Date date);
    static bool isLastWeek(pf::Date date);
    static bool isSameYearAsDate(pf::Date date, pf::Date other);
    static bool isThisYear(pf::Date date);
    static bool isNextYear(pf::Date date);
    static bool isLastYear(pf::Date date);
    // Both also answer true for equal dates.
    static bool isEarlierThanDate(pf::Date date, pf::Date other);
    static bool isLaterThanDate(pf::Date date, pf::Date other);

    static pf::Date dateByAddingDays(pf::Date date, int days);
    static pf::Date dateByAddingHours(pf::Date date, int hours);
    static pf::Date dateByAddingMinutes(pf::Date date, int minutes);
    static pf::Date dateByAddingSeconds(pf::Date date, int seconds);
    static pf::Date dateBySubtractingDays(pf::Date date, int days);
    static pf::Date dateBySubtractingHours(pf::Date date, int hours);
    static pf::Date dateBySubtractingMinutes(pf::Date date, int minutes);
    static pf::Date dateBySubtractingSeconds(pf::Date date, int seconds);
    static pf::Date dateAtStartOfDay(pf::Date date);
    // The calendar difference from `from` to `date`.
    static pf::DateDifference componentsWithOffsetFromDate(pf::Date date, pf::Date from);
    // Differences in whole units, truncated toward zero.
    static qint64 minutesAfterDate(pf::Date date, pf::Date other);
    static qint64 minutesBeforeDate(pf::Date date, pf::Date other);
    static qint64 hoursAfterDate(pf::Date date, pf::Date other);
    static qint64 hoursBeforeDate(pf::Date date, pf::Date other);
    static qint64 daysAfterDate(pf::Date date, pf::Date other);
    static qint64 daysBeforeDate(pf::Date date, pf::Date other);
    static QString toStringWithDateFormat(pf::Date date, const QString &format);
    // The hour of the moment half an hour from now.
    static int nearestHour();
    static int hour(pf::Date date);
    static int minute(pf::Date date);
    static int seconds(pf::Date date);
    static int day(pf::Date date);
    static int month(pf::Date date);
    static int week(pf::Date date);
    static int weekday(pf::Date date);
    static int nthWeekday(pf::Date date);
    static int year(pf::Date date);
};
