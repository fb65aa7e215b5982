// Server data kept on disk as JSON under a key, so screens can show it at once and refresh it later.
// Entries live 30 days unless a caller says otherwise.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <optional>

class ShareCache {
public:
    static constexpr double kDefaultLifetime = 2592000; // 30 days
    static constexpr double kDay = 86400;

    static bool hasArrayCahceForKey(const QString &key);
    // An empty array is not stored (the older entry stays).
    static void setArrayCache(const QJsonArray &array, const QString &key);
    // `days` whole days; 0 means the default lifetime.
    static void setArrayCacheWithDays(const QJsonArray &array, const QString &key, int days);
    // The stored array, or an empty one when there is none or the entry is not an array.
    static QJsonArray getArrayCacheForKey(const QString &key);
    // Removes the entry of any kind under the key, when there is one.
    static void removeCacheForKey(const QString &key);

    static bool hasDicCacheForKey(const QString &key);
    // An empty dictionary is stored.
    static void setDicCache(const QJsonObject &dictionary, const QString &key);
    static std::optional<QJsonObject> getDicCacheForKey(const QString &key);

    static bool hasImageCacheForUrl(const QString &url);
    // Does nothing for a null URL or when an entry with the URL's key exists.
    static void setImageCache(const QImage &image, const QString &url);
    static QImage getImageCacheForUrl(const QString &url);
    // The last "/" component of the URL with every "." removed, or "defaultImageKey".
    static QString ImageCacheKey(const QString &url);
};
