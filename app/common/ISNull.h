// The app-wide emptiness test: only a non-empty array, a non-empty dictionary or a text with a visible
// character counts as not empty. Every number (0, 5, true), null and anything else counts as empty.
#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QVariant>

class ISNull {
public:
    static bool isNilOfSender(const QJsonValue &sender);
    static bool isNilOfSender(const QVariant &sender);
    static bool isNilOfSender(const QString &sender);
    static bool isNilOfSender(const QJsonObject &sender) { return sender.isEmpty(); }
    static bool isNilOfSender(const QJsonArray &sender) { return sender.isEmpty(); }
    static bool isNilOfSender(const char *sender) { return isNilOfSender(QString::fromUtf8(sender)); }
};
