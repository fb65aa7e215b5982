/*
 * Turns a reply value into text with pf::describe unless the value counts as absent.
 */
#include "app/common/ReplyText.h"

#include "platform/foundation/Describe.h"

QString ReplyText::of(const QJsonValue &value, Missing missing, Containers containers)
{
    const bool absent = value.isUndefined() || value.isNull() ||
                        (containers == Containers::Missing && (value.isArray() || value.isObject()));
    // Missing::Empty gives an empty but non-null QString, so a form keeps the field; Missing::Null
    // gives a null one.
    if (absent)
        return missing == Missing::Empty ? QString(QLatin1String("")) : QString();
    return pf::describe(value);
}

QString ReplyText::of(const QJsonObject &object, const char *key, Missing missing, Containers containers)
{
    return of(object.value(QLatin1String(key)), missing, containers);
}

std::optional<QString> ReplyText::optional(const QJsonValue &value)
{
    // Unlike of, this never treats an array or an object as absent.
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    return pf::describe(value);
}
