/*
 * Implements the helpers on the platform's Date, Calendar and DateFormat. Offsets add plain
 * seconds to now or to a given date, so a day is always 86,400 seconds rather than a calendar day.
 * Comparisons and parts read the calendar's split of a date. Differences divide elapsed seconds by
 * the unit and drop the fraction.
 */
#include "app/common/DateHelper.h"

#include "platform/foundation/DateFormat.h"
#include "platform/foundation/DeviceTimeZone.h"

#include <cmath>

namespace {

// Unit lengths in seconds, held as doubles so the offset arithmetic is done in floating point.
constexpr double kMinute = 60;
constexpr double kHour = 3600;
constexpr double kDay = 86400;
constexpr double kWeek = 604800;

pf::Date now()
{
    return pf::Date::now();
}

// Truncates toward zero: 90 s is 1 minute, and -90 s is -1, not -2.
qint64 wholeUnits(double seconds, double unit)
{
    return qint64(std::trunc(seconds / unit));
}

} // namespace

pf::Date DateHelper::dateWithDaysFromNow(int days)
{
    // The int count is multiplied by a double, so large counts do not overflow an int; 2 days adds
    // 172,800 s.
    return now().addingSeconds(days * kDay);
}

pf::Date DateHelper::dateWithDaysBeforeNow(int days)
{
    return now().addingSeconds(-days * kDay);
}

pf::Date DateHelper::dateWithHoursFromNow(int hours)
{
    return now().addingSeconds(hours * kHour);
}

pf::Date DateHelper::dateWithHoursBeforeNow(int hours)
{
    return now().addingSeconds(-hours * kHour);
}

pf::Date DateHelper::dateWithMinutesFromNow(int minutes)
{
    return now().addingSeconds(minutes * kMinute);
}

pf::Date DateHelper::dateWithMinutesBeforeNow(int minutes)
{
    return now().addingSeconds(-minutes * kMinute);
}

pf::Date DateHelper::dateTomorrow()
{
    // Exactly 24 hours from now; isTomorrow then checks the calendar day of that moment.
    return dateWithDaysFromNow(1);
}

pf::Date DateHelper::dateYesterday()
{
    return dateWithDaysBeforeNow(1);
}

std::optional<pf::Date> DateHelper::dateFromString(const QString &text)
{
    return dateFromStringWithFormat(text, timestampFormatString());
}

std::optional<pf::Date> DateHelper::dateFromStringWithFormat(const QString &text, const QString &format)
{
    return pf::DateFormat::parse(text, format);
}

QString DateHelper::stringFromDate(pf::Date date, const QString &format)
{
    return pf::DateFormat::format(date, format);
}

// Unlike dateFromStringWithFormat, this moves the parsed moment by whatever secondsFromGmt reports
// for it, so an offset of 3,600 makes it an hour later.
std::optional<pf::Date> DateHelper::dateFromStr(const QString &text, const QString &format)
{
    const std::optional<pf::Date> date = pf::DateFormat::parse(text, format);
    if (!date)
        return std::nullopt;
    return date->addingSeconds(pf::DeviceTimeZone::secondsFromGmt(*date));
}

bool DateHelper::isEqualToDateIgnoringTime(pf::Date date, pf::Date other)
{
    return pf::Calendar::isSameDay(date, other);
}

bool DateHelper::isToday(pf::Date date)
{
    // Same calendar day as now, so a moment earlier today counts as well as one later today.
    return isEqualToDateIgnoringTime(date, now());
}

bool DateHelper::isTomorrow(pf::Date date)
{
    return isEqualToDateIgnoringTime(date, dateTomorrow());
}

bool DateHelper::isYesterday(pf::Date date)
{
    return isEqualToDateIgnoringTime(date, dateYesterday());
}

bool DateHelper::isSameWeekAsDate(pf::Date date, pf::Date other)
{
    // Week numbers repeat each year, so the 7-day check keeps week 10 of one year from matching
    // week 10 of the next.
    if (pf::Calendar::parts(date).weekOfYear != pf::Calendar::parts(other).weekOfYear)
        return false;
    return std::fabs(date.secondsSince(other)) < kWeek;
}

bool DateHelper::isThisWeek(pf::Date date)
{
    return isSameWeekAsDate(date, now());
}

bool DateHelper::isNextWeek(pf::Date date)
{
    // Next and last week compare with the moment 7 days away, so the answer depends on the week
    // that moment falls in.
    return isSameWeekAsDate(date, now().addingSeconds(kWeek));
}

bool DateHelper::isLastWeek(pf::Date date)
{
    return isSameWeekAsDate(date, now().addingSeconds(-kWeek));
}

bool DateHelper::isSameYearAsDate(pf::Date date, pf::Date other)
{
    return year(date) == year(other);
}

bool DateHelper::isThisYear(pf::Date date)
{
    return isSameYearAsDate(date, now());
}

bool DateHelper::isNextYear(pf::Date date)
{
    // Compares calendar years only: on 31 December, a date on the following day already counts as
    // next year.
    return year(date) == year(now()) + 1;
}

bool DateHelper::isLastYear(pf::Date date)
{
    return year(date) == year(now()) - 1;
}

bool DateHelper::isEarlierThanDate(pf::Date date, pf::Date other)
{
    return date <= other;
}

bool DateHelper::isLaterThanDate(pf::Date date, pf::Date other)
{
    return date >= other;
}

pf::Date DateHelper::dateByAddingDays(pf::Date date, int days)
{
    return date.addingSeconds(days * kDay);
}

pf::Date DateHelper::dateByAddingHours(pf::Date date, int hours)
{
    return date.addingSeconds(hours * kHour);
}

pf::Date DateHelper::dateByAddingMinutes(pf::Date date, int minutes)
{
    return date.addingSeconds(minutes * kMinute);
}

pf::Date DateHelper::dateByAddingSeconds(pf::Date date, int seconds)
{
    return date.addingSeconds(seconds);
}

pf::Date DateHelper::dateBySubtractingDays(pf::Date date, int days)
{
    // Subtraction negates the count and reuses the adding form.
    return dateByAddingDays(date, -days);
}

pf::Date DateHelper::dateBySubtractingHours(pf::Date date, int hours)
{
    return dateByAddingHours(date, -hours);
}

pf::Date DateHelper::dateBySubtractingMinutes(pf::Date date, int minutes)
{
    return dateByAddingMinutes(date, -minutes);
}

pf::Date DateHelper::dateBySubtractingSeconds(pf::Date date, int seconds)
{
    return dateByAddingSeconds(date, -seconds);
}

pf::Date DateHelper::dateAtStartOfDay(pf::Date date)
{
    return pf::Calendar::startOfDay(date);
}

pf::DateDifference DateHelper::componentsWithOffsetFromDate(pf::Date date, pf::Date from)
{
    return pf::Calendar::difference(from, date);
}

qint64 DateHelper::minutesAfterDate(pf::Date date, pf::Date other)
{
    // Positive when `date` is later: 10:05 against 10:00 gives 5, and minutesBeforeDate gives -5
    // for the same pair.
    return wholeUnits(date.secondsSince(other), kMinute);
}

qint64 DateHelper::minutesBeforeDate(pf::Date date, pf::Date other)
{
    return wholeUnits(other.secondsSince(date), kMinute);
}

qint64 DateHelper::hoursAfterDate(pf::Date date, pf::Date other)
{
    return wholeUnits(date.secondsSince(other), kHour);
}

qint64 DateHelper::hoursBeforeDate(pf::Date date, pf::Date other)
{
    return wholeUnits(other.secondsSince(date), kHour);
}

qint64 DateHelper::daysAfterDate(pf::Date date, pf::Date other)
{
    // Counts elapsed seconds, not calendar days: 23:00 to 01:00 the next day is 0 days.
    return wholeUnits(date.secondsSince(other), kDay);
}

qint64 DateHelper::daysBeforeDate(pf::Date date, pf::Date other)
{
    return wholeUnits(other.secondsSince(date), kDay);
}

QString DateHelper::toStringWithDateFormat(pf::Date date, const QString &format)
{
    return pf::DateFormat::format(date, format);
}

int DateHelper::nearestHour()
{
    // Adds half an hour before reading the hour, which rounds to the nearest hour: 10:29 gives 10,
    // 10:30 gives 11, and 23:45 gives 0.
    return hour(now().addingSeconds(kHour / 2));
}

int DateHelper::hour(pf::Date date)
{
    // Each accessor splits the whole date through the calendar and takes one part.
    return pf::Calendar::parts(date).hour;
}

int DateHelper::minute(pf::Date date)
{
    return pf::Calendar::parts(date).minute;
}

int DateHelper::seconds(pf::Date date)
{
    return pf::Calendar::parts(date).second;
}

int DateHelper::day(pf::Date date)
{
    return pf::Calendar::parts(date).day;
}

int DateHelper::month(pf::Date date)
{
    return pf::Calendar::parts(date).month;
}

int DateHelper::week(pf::Date date)
{
    return pf::Calendar::parts(date).weekOfYear;
}

int DateHelper::weekday(pf::Date date)
{
    return pf::Calendar::parts(date).weekday;
}

int DateHelper::nthWeekday(pf::Date date)
{
    return pf::Calendar::parts(date).weekdayOrdinal;
}

int DateHelper::year(pf::Date date)
{
    return pf::Calendar::parts(date).year;
}
