/*
 * Decides whether a value counts as empty for the whole app. Each overload switches on the value's
 * kind: texts are trimmed first, containers are tested for entries, and every other kind answers
 * true.
 */
#include "app/common/ISNull.h"

bool ISNull::isNilOfSender(const QJsonValue &sender)
{
    switch (sender.type()) {
    case QJsonValue::Array:
        return sender.toArray().isEmpty();
    case QJsonValue::Object:
        return sender.toObject().isEmpty();
    case QJsonValue::String:
        // A text made only of whitespace, such as "  ", counts as empty.
        return sender.toString().trimmed().isEmpty();
    default:
        // Covers Null, Undefined, Bool and Double, so 0, 5 and true all count as empty.
        return true;
    }
}

bool ISNull::isNilOfSender(const QVariant &sender)
{
    switch (sender.typeId()) {
    case QMetaType::QString:
        return sender.toString().trimmed().isEmpty();
    case QMetaType::QVariantList:
    // A string list is converted to a variant list only to test it for entries.
    case QMetaType::QStringList:
        return sender.toList().isEmpty();
    case QMetaType::QVariantMap:
        return sender.toMap().isEmpty();
    case QMetaType::QVariantHash:
        return sender.toHash().isEmpty();
    case QMetaType::QJsonValue:
        // A wrapped JSON value follows the JSON overload's rules.
        return isNilOfSender(sender.toJsonValue());
    case QMetaType::QJsonObject:
        return sender.toJsonObject().isEmpty();
    case QMetaType::QJsonArray:
        return sender.toJsonArray().isEmpty();
    default:
        // An invalid QVariant and every numeric type land here and count as empty.
        return true;
    }
}

bool ISNull::isNilOfSender(const QString &sender)
{
    return sender.trimmed().isEmpty();
}
