// Typed access to settings keys that screens choose themselves. Getters give "", 0, none, none and false
// for an absent key (or one holding another kind); setters store and write to disk at once.
#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <optional>

class UserDefaultsHelper {
public:
    static QString getStringForKey(const QString &key);
    static qint64 getIntForkey(const QString &key);
    static std::optional<QJsonObject> getDictForKey(const QString &key);
    static std::optional<QJsonArray> getArrayForKey(const QString &key);
    static bool getBoolForKey(const QString &key);

    static void setStringForKey(const QString &value, const QString &key);
    static void setIntForKey(qint64 value, const QString &key);
    static void setDictForKey(const QJsonObject &value, const QString &key);
    static void setArrayForKey(const QJsonArray &value, const QString &key);
    static void setBoolForKey(bool value, const QString &key);
};
