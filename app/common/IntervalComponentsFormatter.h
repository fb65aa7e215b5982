// A duration given as days, hours, minutes and seconds written with the localised patterns
// "TimeComponents_MHD", "TimeComponents_MH", "TimeComponents_M" and "TimeComponentsSubMinute_M", which take
// the minutes, hours and days texts in that order. A part counts as set when it is neither 0 nor unset.
#pragma once

#include <QString>
#include <optional>

struct IntervalComponents {
    std::optional<int> day;
    std::optional<int> hour;
    std::optional<int> minute;
    std::optional<int> second;
};

class IntervalComponentsFormatter {
public:
    int style = 0;

    QString stringForObjectValue(const IntervalComponents &components) const;
};

// "1 minute" / "5 minutes" and their abbreviated forms (style 3), and the same for hours and days.
class MinutesFormatter {
public:
    int style = 0;
    QString stringForObjectValue(int minutes) const;
};

class HoursFormatter {
public:
    int style = 0;
    QString stringForObjectValue(int hours) const;
};

class DaysFormatter {
public:
    int style = 0;
    QString stringForObjectValue(int days) const;
};
