/*
 * Reads and writes typed settings through defaults::value and defaults::setValue. Each getter
 * checks the stored JSON kind and returns a fixed fallback when it does not match; the setters
 * store the value under the key.
 */
#include "app/common/UserDefaultsHelper.h"

#include "app/common/Defaults.h"
#include "platform/foundation/NumberPrefix.h"

QString UserDefaultsHelper::getStringForKey(const QString &key)
{
    const QJsonValue value = defaults::value(key);
    // A number stored under the key is not turned into text; it gives "".
    return value.isString() ? value.toString() : QString(QLatin1String(""));
}

qint64 UserDefaultsHelper::getIntForkey(const QString &key)
{
    // The stored value is handed to pf::longLongValue whatever its JSON kind.
    return pf::longLongValue(defaults::value(key));
}

std::optional<QJsonObject> UserDefaultsHelper::getDictForKey(const QString &key)
{
    const QJsonValue value = defaults::value(key);
    // std::nullopt lets a caller tell an absent object from a stored empty one.
    if (!value.isObject())
        return std::nullopt;
    return value.toObject();
}

std::optional<QJsonArray> UserDefaultsHelper::getArrayForKey(const QString &key)
{
    const QJsonValue value = defaults::value(key);
    if (!value.isArray())
        return std::nullopt;
    return value.toArray();
}

bool UserDefaultsHelper::getBoolForKey(const QString &key)
{
    // Any stored value that converts to a non-zero number counts as true.
    return pf::longLongValue(defaults::value(key)) != 0;
}

void UserDefaultsHelper::setStringForKey(const QString &value, const QString &key)
{
    // A null text is stored as an undefined JSON value, not as an empty string.
    defaults::setValue(key, value.isNull() ? QJsonValue(QJsonValue::Undefined) : QJsonValue(value));
}

void UserDefaultsHelper::setIntForKey(qint64 value, const QString &key)
{
    defaults::setValue(key, value);
}

void UserDefaultsHelper::setDictForKey(const QJsonObject &value, const QString &key)
{
    defaults::setValue(key, value);
}

void UserDefaultsHelper::setArrayForKey(const QJsonArray &value, const QString &key)
{
    defaults::setValue(key, value);
}

void UserDefaultsHelper::setBoolForKey(bool value, const QString &key)
{
    defaults::setValue(key, value);
}
