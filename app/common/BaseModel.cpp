#include "app/common/BaseModel.h"

#include "platform/foundation/Describe.h"
#include "platform/foundation/Log.h"

#include <QJsonDocument>

void BaseModel::initWithString(const QString &text)
{
    initWithData(text.toUtf8());
}

void BaseModel::initWithData(const QByteArray &data)
{
    const QJsonDocument document = QJsonDocument::fromJson(data);
    if (document.isObject())
        initData(document.object());
}

void BaseModel::initWithDataDict(const QJsonObject &dictionary)
{
    initData(dictionary);
}

void BaseModel::initData(const QJsonObject &dictionary)
{
    for (auto it = dictionary.constBegin(); it != dictionary.constEnd(); ++it) {
        const QJsonValue value = it.value();
        if (value.isNull() || value.isUndefined())
            continue;
        const QString key = it.key() == QLatin1String("id") ? QStringLiteral("oid") : it.key();
        // `oid` is the record's name for the reply's "id": a reply key "oid" names no field, or it would
        // give a reply without an id one (or replace the id, as keys come in order).
        QString *target = it.key() == QLatin1String("oid") ? nullptr : field(key);
        if (target)
            *target = pf::describe(value);
        else
            setValueForUndefinedKey(value, key);
    }
}

void BaseModel::setValueForUndefinedKey(const QJsonValue &value, const QString &key)
{
    Q_UNUSED(value);
    pf::log("----------接口字段---%@------未发现----", key);
}

QString *BaseModel::field(const QString &key)
{
    return fieldIn(key, {{"ok", &ok}, {"model", &model}});
}

QString *BaseModel::fieldIn(const QString &key,
                            std::initializer_list<std::pair<const char *, QString *>> table)
{
    for (const auto &[name, target] : table) {
        if (key == QLatin1String(name))
            return target;
    }
    return nullptr;
}
