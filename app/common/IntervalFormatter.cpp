/*
 * Turns a minute count into text by style. It splits the count into whole hours, leftover whole
 * minutes and leftover seconds, then either formats decimal hours, fills a short or medium
 * localised pattern, or hands the parts to IntervalComponentsFormatter.
 */
#include "app/common/IntervalFormatter.h"

#include "app/common/IntervalComponentsFormatter.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/NumberPrefix.h"

#include <cmath>

namespace {

QString localized(const char *key)
{
    return pf::LocalizedStrings::shared().text(QString::fromLatin1(key));
}

// Hours as a decimal number with at least one and at most two fraction digits.
QString decimalHours(double minutes)
{
    // Only one trailing zero is chopped: 90 minutes gives "1.50" and then "1.5", and 120 minutes
    // gives "2.00" and then "2.0".
    QString text = pf::format("%.2f", minutes / 60);
    if (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    return text;
}

} // namespace

QString IntervalFormatter::stringForObjectValue(const QJsonValue &minutes) const
{
    // Undefined and null give an empty but non-null text, unlike an unknown style, which gives a
    // null text.
    if (minutes.isUndefined() || minutes.isNull())
        return QString(QLatin1String(""));
    const double x = pf::doubleValue(minutes);
    // For x = 135.5, hours is 2 and wholeMinutes is floor(15.5) = 15.
    const long long hours = (long long)std::floor(x / 60);
    const long long wholeMinutes = (long long)std::floor(std::fmod(x, 60));
    switch (style) {
    case 0:
        return decimalHours(x);
    case 1:
    case 2: {
        const bool shortForm = style == 1;
        if (hours < 1)
            return pf::format(localized(shortForm ? "ShortInterval_M" : "MediumInterval_M"), wholeMinutes);
        return pf::format(localized(shortForm ? "ShortInterval_HM" : "MediumInterval_HM"), hours,
                          wholeMinutes);
    }
    case 3:
    case 4: {
        IntervalComponents components;
        components.hour = int(hours);
        components.minute = int(wholeMinutes);
        // Seconds come from the minutes' fraction: 135.5 gives floor(0.5 × 60) = 30.
        components.second = int(std::floor((x - std::floor(x)) * 60));
        // A fresh formatter is used with its default style 0, so styles 3 and 4 produce the same
        // text.
        return IntervalComponentsFormatter().stringForObjectValue(components);
    }
    default:
        return QString();
    }
}
