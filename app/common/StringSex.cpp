/*
 * Converts between gender names and stored values; texts are trimmed before comparing, and a blank
 * text comes back unchanged.
 */
#include "app/common/StringSex.h"

QString StringSex::tranformNameToValue(const QString &text)
{
    if (text.trimmed().isEmpty())
        return text;
    // Any non-blank name other than "男", such as "女" or a typo, becomes "2".
    return text.trimmed() == QStringLiteral("男") ? QStringLiteral("1") : QStringLiteral("2");
}

QString StringSex::tranformValueToName(const QString &text)
{
    if (text.trimmed().isEmpty())
        return text;
    // Only "2" reads as "女"; "1" and any other non-blank value read as "男".
    return text.trimmed() == QStringLiteral("2") ? QStringLiteral("女") : QStringLiteral("男");
}
