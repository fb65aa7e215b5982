/*
 * Components naming no date give an empty text; others are formatted at the two styles.
 */
#include "app/common/DateComponentsFormatter.h"

QString DateComponentsFormatter::stringForObjectValue(const pf::DateComponents &components) const
{
    const std::optional<pf::Date> date = pf::Calendar::date(components);
    if (!date)
        return QString(QLatin1String(""));
    return pf::DateFormat::format(*date, dateStyle, timeStyle);
}
