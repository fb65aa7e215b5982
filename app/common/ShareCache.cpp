/*
 * Keeps arrays, dictionaries and PNG images in the shared disk cache as bytes under a key. Arrays
 * and dictionaries go in as compact JSON and come back through storedDocument, which treats
 * missing, empty or unparsable bytes as no entry. Arrays and dictionaries share one key space, so
 * the two has-checks only say that some entry exists, not its kind. Images are keyed by
 * ImageCacheKey of their URL.
 */
#include "app/common/ShareCache.h"

#include "platform/foundation/DiskCache.h"

#include <QBuffer>
#include <QJsonDocument>

namespace {

pf::DiskCache &cache()
{
    return pf::DiskCache::shared();
}

std::optional<QJsonDocument> storedDocument(const QString &key)
{
    const std::optional<QByteArray> bytes = cache().data(key);
    if (!bytes || bytes->isEmpty())
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(*bytes, &error);
    if (error.error != QJsonParseError::NoError)
        return std::nullopt;
    return document;
}

void store(const QString &key, const QByteArray &bytes, double lifetime)
{
    cache().remove(key);
    cache().set(key, bytes, lifetime);
}

} // namespace

bool ShareCache::hasArrayCahceForKey(const QString &key)
{
    return cache().contains(key);
}

void ShareCache::setArrayCache(const QJsonArray &array, const QString &key)
{
    setArrayCacheWithDays(array, key, 0);
}

void ShareCache::setArrayCacheWithDays(const QJsonArray &array, const QString &key, int days)
{
    if (array.isEmpty())
        return;
    store(key, QJsonDocument(array).toJson(QJsonDocument::Compact),
          days == 0 ? kDefaultLifetime : days * kDay);
}

QJsonArray ShareCache::getArrayCacheForKey(const QString &key)
{
    const std::optional<QJsonDocument> document = storedDocument(key);
    // A dictionary stored under the same key reads as an empty array.
    return document && document->isArray() ? document->array() : QJsonArray();
}

bool ShareCache::hasDicCacheForKey(const QString &key)
{
    return cache().contains(key);
}

void ShareCache::setDicCache(const QJsonObject &dictionary, const QString &key)
{
    store(key, QJsonDocument(dictionary).toJson(QJsonDocument::Compact), kDefaultLifetime);
}

std::optional<QJsonObject> ShareCache::getDicCacheForKey(const QString &key)
{
    const std::optional<QJsonDocument> document = storedDocument(key);
    if (!document || !document->isObject())
        return std::nullopt;
    return document->object();
}

bool ShareCache::hasImageCacheForUrl(const QString &url)
{
    return cache().contains(ImageCacheKey(url));
}

void ShareCache::setImageCache(const QImage &image, const QString &url)
{
    // A null image is not stored either, and an image already cached for the URL is never replaced
    // until its key is removed.
    if (url.isNull() || image.isNull() || hasImageCacheForUrl(url))
        return;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    cache().set(ImageCacheKey(url), bytes, kDefaultLifetime);
}

QImage ShareCache::getImageCacheForUrl(const QString &url)
{
    const std::optional<QByteArray> bytes = cache().data(ImageCacheKey(url));
    // Bytes that do not decode give a null QImage.
    return bytes ? QImage::fromData(*bytes) : QImage();
}

QString ShareCache::ImageCacheKey(const QString &url)
{
    const QString defaultKey = QStringLiteral("defaultImageKey");
    // A null URL, or one made only of spaces, falls back to the single default key.
    if (url.isNull() || QString(url).remove(QLatin1Char(' ')).isEmpty())
        return defaultKey;
    QString key = url.split(QLatin1Char('/')).last();
    // Example: "img/a/b.photo.png" gives "bphotopng", so two URLs that end in the same file name
    // share one entry.
    return key.remove(QLatin1Char('.'));
}

void ShareCache::removeCacheForKey(const QString &key)
{
    cache().remove(key);
}
