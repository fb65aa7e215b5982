/*
 * Turns one search result into a model: the plain fields go through the shared key mapping, while
 * "regions" is taken out first and kept only when it is an array.
 */
#include "app/account/SearchModel.h"

#include "platform/foundation/Describe.h"

SearchModel SearchModel::withResult(const QJsonObject &result)
{
    SearchModel model;
    QJsonObject fields = result;
    // Taken out so initWithDataDict sees only the plain fields; a "regions" that is not an array
    // leaves the optional empty, the same as no list.
    fields.remove(QStringLiteral("regions"));
    model.initWithDataDict(fields);
    const QJsonValue regions = result.value(QStringLiteral("regions"));
    if (regions.isArray())
        model.regions = regions.toArray();
    return model;
}

QString SearchModel::address() const
{
    QString text;
    for (const QJsonValue &element : regions.value_or(QJsonArray()))
        text += pf::describe(element);
    return text;
}

QString *SearchModel::field(const QString &key)
{
    if (QString *f = fieldIn(key, {{"oid", &oid}, {"name", &name}, {"total", &total}}))
        return f;
    return BaseModel::field(key);
}
