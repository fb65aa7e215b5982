/*
 * Reads reply entries by kind. entryOfKind fetches the key and keeps the value only when a
 * QJsonValue test, passed as a member-function pointer, accepts it; otherwise it answers
 * undefined. The three single-kind accessors call it; numberForKey and integerValue handle the
 * cases one test cannot.
 */
#include "app/common/DictionaryAccessors.h"

namespace {

QJsonValue entryOfKind(const QJsonObject &dictionary, const QString &key, bool (QJsonValue::*test)() const)
{
    const QJsonValue value = dictionary.value(key);
    // Calls the chosen test on the fetched value, e.g. &QJsonValue::isString. An absent key reads
    // as undefined and fails every test.
    return (value.*test)() ? value : QJsonValue(QJsonValue::Undefined);
}

bool isNumberOrBool(const QJsonValue &value)
{
    return value.isDouble() || value.isBool();
}

} // namespace

QJsonValue stringForKey(const QJsonObject &dictionary, const QString &key)
{
    return entryOfKind(dictionary, key, &QJsonValue::isString);
}

QJsonValue numberForKey(const QJsonObject &dictionary, const QString &key)
{
    // Written out here because two kinds pass, which a single member test cannot express.
    const QJsonValue value = dictionary.value(key);
    return isNumberOrBool(value) ? value : QJsonValue(QJsonValue::Undefined);
}

QJsonValue dictionaryForKey(const QJsonObject &dictionary, const QString &key)
{
    return entryOfKind(dictionary, key, &QJsonValue::isObject);
}

QJsonValue arrayForKey(const QJsonObject &dictionary, const QString &key)
{
    return entryOfKind(dictionary, key, &QJsonValue::isArray);
}

int integerValue(const QJsonValue &value)
{
    // The text "12" gives 12 and "12a" gives 0 through QString::toInt; the number 12 gives 12
    // through QJsonValue::toInt.
    return value.isString() ? value.toString().toInt() : value.toInt();
}
