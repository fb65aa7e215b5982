/*
 * Builds a duration text by picking one localised pattern from the parts that are set, then
 * filling it with the minutes, hours and days texts. Each of those comes from its own single-unit
 * formatter, and each picks a singular or plural key (minutes and hours also an abbreviated one).
 * The components formatter passes its style down to all three.
 */
#include "app/common/IntervalComponentsFormatter.h"

#include "platform/foundation/Format.h"
#include "platform/foundation/LocalizedStrings.h"

namespace {

// The style value that selects the abbreviated minute and hour keys.
constexpr int kAbbreviated = 3;

QString localized(const char *key)
{
    return pf::LocalizedStrings::shared().text(QString::fromLatin1(key));
}

bool isSet(const std::optional<int> &part)
{
    // An unset part and a part of 0 are treated alike.
    return part && *part != 0;
}

} // namespace

QString IntervalComponentsFormatter::stringForObjectValue(const IntervalComponents &components) const
{
    int minutes = components.minute.value_or(0);
    const char *pattern = "TimeComponents_M";
    // Days win over everything. For example, 1 day 2 hours gives "TimeComponents_MHD", and 2 hours
    // 5 minutes gives "TimeComponents_MH".
    if (isSet(components.day)) {
        pattern = "TimeComponents_MHD";
    } else if (minutes == 0 && !isSet(components.hour) && isSet(components.second)) {
        pattern = "TimeComponentsSubMinute_M";
        // Under a minute, with seconds only, the text reads as 1 minute with the sub-minute
        // pattern. For example, 30 seconds shows as 1 minute.
        minutes = 1;
    } else if (isSet(components.hour)) {
        pattern = "TimeComponents_MH";
    }
    MinutesFormatter minutesText;
    HoursFormatter hoursText;
    DaysFormatter daysText;
    // All three unit texts share the caller's style.
    minutesText.style = hoursText.style = daysText.style = style;
    // All three texts are always passed in minutes, hours, days order, even to a pattern that uses
    // fewer of them.
    return pf::format(localized(pattern), minutesText.stringForObjectValue(minutes),
                      hoursText.stringForObjectValue(components.hour.value_or(0)),
                      daysText.stringForObjectValue(components.day.value_or(0)));
}

QString MinutesFormatter::stringForObjectValue(int minutes) const
{
    const bool one = minutes == 1;
    const char *key = style == kAbbreviated
                          ? (one ? "TimeComponentAbbrMinute_M" : "TimeComponentAbbrMinutes_M")
                          : (one ? "TimeComponentMinute_M" : "TimeComponentMinutes_M");
    return pf::format(localized(key), minutes);
}

QString HoursFormatter::stringForObjectValue(int hours) const
{
    const bool one = hours == 1;
    const char *key = style == kAbbreviated ? (one ? "TimeComponentAbbrHour_H" : "TimeComponentAbbrHours_H")
                                            : (one ? "TimeComponentHour_H" : "TimeComponentHours_H");
    return pf::format(localized(key), hours);
}

QString DaysFormatter::stringForObjectValue(int days) const
{
    // Days have no abbreviated form, so style is not consulted here.
    return pf::format(localized(days == 1 ? "TimeComponentDay_D" : "TimeComponentDays_D"), days);
}
