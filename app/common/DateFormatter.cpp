#include "app/common/DateFormatter.h"

#include "platform/foundation/DateFormat.h"

QString DateFormatter::dateToStringCustom(pf::Date date, const QString &formatString)
{
    return pf::DateFormat::format(date, formatString);
}

std::optional<pf::Date> DateFormatter::stringToDateCustom(const QString &text, const QString &formatString)
{
    return pf::DateFormat::parse(text, formatString);
}
