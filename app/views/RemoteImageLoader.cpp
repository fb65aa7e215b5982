/*
 * Serves pictures from a byte-bounded memory cache, then from the disk cache, and otherwise starts
 * one download per URL string. Every waiting observer goes into that URL's Load entry. When the
 * download ends, finish decodes the result, caches it and reports to each observer. A stack of
 * Dispatch records lets removeObserver clear observers who have not been told yet during that
 * reporting. Memory entries are dropped whenever the disk cache's folder changes.
 */
#include "app/views/RemoteImageLoader.h"

#include "platform/foundation/DiskCache.h"
#include "platform/foundation/Shutdown.h"
#include "platform/http/HttpTransport.h"

#include <QBuffer>
#include <QImageReader>
#include <algorithm>

namespace {

// The loader used when none is installed. Its transport runs a network thread, which must stop while the
// application object still exists: the loader ends at the shutdown point.
pf::EndsAtShutdown<RemoteImageLoader> &standardLoader()
{
    static pf::EndsAtShutdown<RemoteImageLoader> loader(
        [] { return std::make_unique<RemoteImageLoader>(&pf::DiskCache::shared()); });
    return loader;
}

RemoteImageLoader *&installedLoader()
{
    static RemoteImageLoader *loader = nullptr;
    return loader;
}

QImage decode(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    // Applies the orientation stored in the file, so the decoded picture comes out upright.
    reader.setAutoTransform(true);
    return reader.read();
}

} // namespace

RemoteImageLoader::RemoteImageLoader(pf::DiskCache *diskCache, QObject *parent)
    : QObject(parent), m_disk(diskCache), m_transport(std::make_unique<pf::HttpTransport>())
{}

RemoteImageLoader::~RemoteImageLoader() = default;

RemoteImageLoader &RemoteImageLoader::shared()
{
    // An installed loader always takes precedence over the lazily made default one.
    if (RemoteImageLoader *loader = installedLoader())
        return *loader;
    return standardLoader().get();
}

RemoteImageLoader *RemoteImageLoader::sharedIfMade()
{
    if (RemoteImageLoader *loader = installedLoader())
        return loader;
    return standardLoader().ifMade();
}

void RemoteImageLoader::setShared(RemoteImageLoader *loader)
{
    installedLoader() = loader;
}

QString RemoteImageLoader::diskKey(const QUrl &url)
{
    // The prefix keeps picture entries apart from other data in a shared disk cache.
    return QStringLiteral("RemoteImage-") + url.toString();
}

void RemoteImageLoader::followDiskCache()
{
    if (!m_disk)
        return;
    // The pictures in memory are those of the disk cache's folder; the shared cache's moves with the data
    // folder.
    QString folder = m_disk->folder();
    if (folder == m_diskFolder)
        return;
    m_memory.clear();
    m_diskFolder = std::move(folder);
}

QImage RemoteImageLoader::cachedImage(const QUrl &url)
{
    followDiskCache();
    const QString key = url.toString();
    // The memory key is the plain URL string; only the disk key carries the prefix.
    if (const QImage *found = m_memory.object(key))
        return *found;
    if (m_disk) {
        if (auto bytes = m_disk->data(diskKey(url))) {
            const QImage image = decode(*bytes);
            // Bytes on disk that do not decode count as a miss, so the picture is downloaded
            // again.
            if (!image.isNull()) {
                remember(key, image);
                return image;
            }
        }
    }
    return {};
}

QImage RemoteImageLoader::loadImage(const QUrl &url, RemoteImageObserver *observer)
{
    // An empty URL returns a null image without registering the observer or starting a download.
    if (url.isEmpty())
        return {};
    const QImage cached = cachedImage(url);
    if (!cached.isNull())
        return cached;

    const QString key = url.toString();
    auto load = m_loads.find(key);
    // A download is started only for the first request of a URL; later requests just join its
    // observer list, and m_downloads counts only these starts.
    if (load == m_loads.end()) {
        load = m_loads.insert(key, Load{});
        ++m_downloads;
        load->sentUrl = m_transport->send(
            pf::HttpMethod::Get, key, {}, this,
            [this, key](const pf::HttpResponse &response) {
                if (response.status != 200) {
                    const pf::HttpError error = pf::HttpError::badStatus(response.status);
                    finish(key, {}, &error);
                    return;
                }
                const QImage image = decode(response.body);
                if (image.isNull()) {
                    const pf::HttpError error =
                        pf::HttpError::transport(pf::HttpError::Unknown, QStringLiteral("not a picture"));
                    finish(key, {}, &error);
                    return;
                }
                // The raw response bytes are stored, not the decoded image, so cachedImage decodes
                // them again on a later memory miss.
                if (m_disk)
                    m_disk->set(diskKey(QUrl(key)), response.body);
                finish(key, image, nullptr);
            },
            [this, key](const QString &, const pf::HttpError &error) { finish(key, {}, &error); });
    }
    // An observer that asks twice for the same URL is recorded only once, so it is told only once.
    if (observer &&
        std::find(load->observers.begin(), load->observers.end(), observer) == load->observers.end())
        load->observers.push_back(observer);
    return {};
}

// The cost is the decoded byte size, at least 1. For example, a 100×50 picture at 4 bytes per
// pixel costs 20000 of the default 33554432.
void RemoteImageLoader::remember(const QString &key, const QImage &image)
{
    // A picture larger than the whole limit is not kept (QCache refuses it).
    m_memory.insert(key, new QImage(image), std::max<qsizetype>(1, image.sizeInBytes()));
}

void RemoteImageLoader::finish(const QString &key, const QImage &image, const pf::HttpError *error)
{
    auto load = m_loads.find(key);
    if (load == m_loads.end())
        return;
    const std::vector<RemoteImageObserver *> observers = load->observers;
    // The entry is erased and the picture is cached before anyone is told, so an observer that
    // calls loadImage for this URL again gets the cached picture or starts a fresh download.
    m_loads.erase(load);
    if (!image.isNull())
        remember(key, image);
    const QUrl url(key);
    // An observer told earlier may make a later one stop observing (or go away): removeObserver clears
    // its entry in this list.
    std::vector<RemoteImageObserver *> reporting = observers;
    // Records are chained through outer, because an observer's callback can finish another load
    // and start a nested dispatch.
    Dispatch dispatch{key, &reporting, m_dispatch};
    m_dispatch = &dispatch;
    for (RemoteImageObserver *&observer : reporting) {
        RemoteImageObserver *current = observer;
        if (!current)
            continue;
        // The slot is cleared before the call, so every observer is told at most once even if it
        // is forgotten during its own callback.
        observer = nullptr;
        if (error)
            current->imageLoaderFailed(url, *error);
        else
            current->imageLoaderLoaded(url, image);
    }
    // Pops this record so m_dispatch again points at the enclosing dispatch, or null.
    m_dispatch = dispatch.outer;
}

void RemoteImageLoader::forgetInDispatch(RemoteImageObserver *observer, const QString *key)
{
    for (Dispatch *d = m_dispatch; d; d = d->outer) {
        // A null key matches every dispatch in progress; otherwise only those of that URL are
        // touched.
        if (key && d->key != *key)
            continue;
        for (RemoteImageObserver *&entry : *d->observers) {
            if (entry == observer)
                entry = nullptr;
        }
    }
}

void RemoteImageLoader::removeObserver(RemoteImageObserver *observer, const QUrl &url)
{
    const QString key = url.toString();
    // It is also cleared from any dispatch in progress, so an observer removed during reporting is
    // not told afterwards.
    forgetInDispatch(observer, &key);
    auto load = m_loads.find(url.toString());
    if (load == m_loads.end())
        return;
    auto &list = load->observers;
    list.erase(std::remove(list.begin(), list.end(), observer), list.end());
}

void RemoteImageLoader::removeObserver(RemoteImageObserver *observer)
{
    forgetInDispatch(observer, nullptr);
    for (auto &load : m_loads) {
        auto &list = load.observers;
        list.erase(std::remove(list.begin(), list.end(), observer), list.end());
    }
}

void RemoteImageLoader::cancelLoad(const QUrl &url)
{
    auto load = m_loads.find(url.toString());
    // A download that still has observers is left running; they must be removed first.
    if (load == m_loads.end() || !load->observers.empty())
        return;
    m_transport->cancel(pf::HttpMethod::Get, load->sentUrl);
    m_loads.erase(load);
}
