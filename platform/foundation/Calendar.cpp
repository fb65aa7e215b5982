/*
 * Answers calendar questions by loading a moment into an ICU calendar made by
 * icu_support::deviceCalendar, then reading or changing its fields. calendarAt is the common way
 * in for the methods that start from a Date. Every public method answers a neutral value (zeros,
 * the given date, false or none) when the calendar cannot be made or ICU reports a failure.
 */
#include "platform/foundation/Calendar.h"

#include "platform/foundation/IcuSupport.h"

namespace pf {
namespace {

// A failed read gives 0, so one DateParts can hold real fields next to zeros.
int field(const icu::Calendar &calendar, UCalendarDateFields which)
{
    UErrorCode status = U_ZERO_ERROR;
    const int value = calendar.get(which, status);
    return U_FAILURE(status) ? 0 : value;
}

// Null when no calendar can be made or the time cannot be set on it.
std::unique_ptr<icu::Calendar> calendarAt(Date date)
{
    auto calendar = icu_support::deviceCalendar();
    if (!calendar)
        return nullptr;
    UErrorCode status = U_ZERO_ERROR;
    calendar->setTime(icu_support::toUDate(date), status);
    return U_FAILURE(status) ? nullptr : std::move(calendar);
}

} // namespace

DateParts Calendar::parts(Date date)
{
    const auto calendar = calendarAt(date);
    if (!calendar)
        return {};
    DateParts parts;
    parts.era = field(*calendar, UCAL_ERA);
    parts.year = field(*calendar, UCAL_YEAR);
    // ICU counts months from 0, so March comes back as 2 and is stored as 3. Weekdays need no
    // shift because ICU also counts them from 1 (Sunday).
    parts.month = field(*calendar, UCAL_MONTH) + 1;
    parts.day = field(*calendar, UCAL_DATE);
    parts.hour = field(*calendar, UCAL_HOUR_OF_DAY);
    parts.minute = field(*calendar, UCAL_MINUTE);
    parts.second = field(*calendar, UCAL_SECOND);
    parts.weekday = field(*calendar, UCAL_DAY_OF_WEEK);
    parts.weekOfYear = field(*calendar, UCAL_WEEK_OF_YEAR);
    parts.weekdayOrdinal = field(*calendar, UCAL_DAY_OF_WEEK_IN_MONTH);
    parts.yearForWeekOfYear = field(*calendar, UCAL_YEAR_WOY);
    return parts;
}

DateDifference Calendar::difference(Date from, Date to)
{
    const auto calendar = calendarAt(from);
    if (!calendar)
        return {};
    // The fields must be counted from the largest down. From 10:00 to 13:30 on the next day this
    // gives day 1, hour 3, minute 30, while counting hours first would put all 27 hours into
    // `hour`.
    const UDate target = icu_support::toUDate(to);
    // Each step moves the calendar on by the whole units it counted, so the next counts what is left.
    auto count = [&](UCalendarDateFields which) {
        UErrorCode status = U_ZERO_ERROR;
        const int value = calendar->fieldDifference(target, which, status);
        return U_FAILURE(status) ? 0 : value;
    };
    DateDifference difference;
    difference.era = count(UCAL_ERA);
    difference.year = count(UCAL_YEAR);
    difference.month = count(UCAL_MONTH);
    difference.day = count(UCAL_DATE);
    difference.hour = count(UCAL_HOUR_OF_DAY);
    difference.minute = count(UCAL_MINUTE);
    difference.second = count(UCAL_SECOND);
    return difference;
}

Date Calendar::startOfDay(Date date)
{
    const auto calendar = calendarAt(date);
    if (!calendar)
        return date;
    // Only the time fields are changed; the date fields stay as calendarAt set them, so getTime
    // recomputes the same day at midnight.
    calendar->set(UCAL_HOUR_OF_DAY, 0);
    calendar->set(UCAL_MINUTE, 0);
    calendar->set(UCAL_SECOND, 0);
    calendar->set(UCAL_MILLISECOND, 0);
    UErrorCode status = U_ZERO_ERROR;
    const UDate start = calendar->getTime(status);
    // On failure the given date comes back unchanged.
    return U_FAILURE(status) ? date : icu_support::fromUDate(start);
}

bool Calendar::isSameDay(Date a, Date b)
{
    const auto first = calendarAt(a);
    const auto second = calendarAt(b);
    if (!first || !second)
        return false;
    // Hours are not compared, so 23:59:59 and 00:00:00 on the next day differ in `day` and answer
    // false.
    for (UCalendarDateFields which : {UCAL_ERA, UCAL_YEAR, UCAL_MONTH, UCAL_DATE}) {
        if (field(*first, which) != field(*second, which))
            return false;
    }
    return true;
}

std::optional<Date> Calendar::date(const DateComponents &components)
{
    auto calendar = icu_support::deviceCalendar();
    if (!calendar)
        return std::nullopt;
    // clear() drops the current time from fields the components leave unset. Lenient mode makes
    // month 13 of 2023 roll over to January 2024 instead of failing.
    calendar->clear();
    calendar->setLenient(true);
    calendar->set(UCAL_YEAR, components.year.value_or(1));
    // An unset month gives 1, which becomes ICU's January (0).
    calendar->set(UCAL_MONTH, components.month.value_or(1) - 1);
    calendar->set(UCAL_DATE, components.day.value_or(1));
    calendar->set(UCAL_HOUR_OF_DAY, components.hour.value_or(0));
    calendar->set(UCAL_MINUTE, components.minute.value_or(0));
    calendar->set(UCAL_SECOND, components.second.value_or(0));
    UErrorCode status = U_ZERO_ERROR;
    const UDate moment = calendar->getTime(status);
    if (U_FAILURE(status))
        return std::nullopt;
    return icu_support::fromUDate(moment);
}

} // namespace pf
