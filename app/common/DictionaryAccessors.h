// Reading a reply entry only when it has the expected kind. Each answers the entry, or an undefined value
// when the key is absent, null or holds another kind (a JSON bool counts as a number).
#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

QJsonValue stringForKey(const QJsonObject &dictionary, const QString &key);
QJsonValue numberForKey(const QJsonObject &dictionary, const QString &key);
QJsonValue dictionaryForKey(const QJsonObject &dictionary, const QString &key);
QJsonValue arrayForKey(const QJsonObject &dictionary, const QString &key);

// A whole number the server may send as a number or as text; 0 when absent, null or unreadable.
int integerValue(const QJsonValue &value);
