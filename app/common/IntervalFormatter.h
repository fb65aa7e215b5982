// A number of minutes written for people: style 0 as hours with one or two decimals, styles 1 and 2 as
// the short and medium localised "minutes" / "hours and minutes" texts, styles 3 and 4 through
// IntervalComponentsFormatter. Any other style gives a null text.
#pragma once

#include <QJsonValue>
#include <QString>

class IntervalFormatter {
public:
    int style = 0;

    // An empty text for an undefined or null value.
    QString stringForObjectValue(const QJsonValue &minutes) const;
};
