/*
 * A missing or non-array "regions", or an entry whose "name" is not a string, adds nothing. An
 * entry without regions therefore gives an empty text.
 */
#include "app/propertyfee/records/RegionNames.h"

#include <QJsonArray>

QString regionNames(const QJsonObject &entry)
{
    QString text;
    for (const QJsonValue &region : entry.value(QStringLiteral("regions")).toArray()) {
        const QJsonValue name = region.toObject().value(QStringLiteral("name"));
        if (name.isString())
            text += name.toString();
    }
    return text;
}
