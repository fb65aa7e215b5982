// The shared loader of server pictures: answers at once from its memory or disk cache, otherwise
// downloads the picture once however many observers wait for it, and reports "loaded" or "failed" to
// every observer of that URL on the main thread.
#pragma once

#include "platform/http/HttpError.h"

#include <QCache>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QString>
#include <QUrl>
#include <memory>
#include <vector>

namespace pf {
class DiskCache;
class HttpTransport;
} // namespace pf

class RemoteImageObserver {
public:
    virtual ~RemoteImageObserver() = default;
    virtual void imageLoaderLoaded(const QUrl &url, const QImage &image) = 0;
    virtual void imageLoaderFailed(const QUrl &url, const pf::HttpError &error) = 0;
};

class RemoteImageLoader : public QObject {
    Q_OBJECT
public:
    // Downloaded pictures are kept in `diskCache` (not owned) as well as in memory; those in memory are
    // forgotten when the disk cache's folder changes.
    explicit RemoteImageLoader(pf::DiskCache *diskCache = nullptr, QObject *parent = nullptr);
    ~RemoteImageLoader() override;

    // The installed loader, else the default one: made on first use, ended at the shutdown point (before
    // the application object goes) and made again if asked for after it.
    static RemoteImageLoader &shared();
    // The shared loader when it exists (installed, or the default one made and not ended); else null.
    static RemoteImageLoader *sharedIfMade();
    // Installs `loader` (not owned) as the shared one; nullptr returns to the default one.
    static void setShared(RemoteImageLoader *loader);

    // The picture when it is cached (memory first, then disk); otherwise a null image, and the picture
    // is reported to `observer` (not owned) later. An observer must stop observing before it goes away.
    QImage loadImage(const QUrl &url, RemoteImageObserver *observer);
    QImage cachedImage(const QUrl &url);
    void removeObserver(RemoteImageObserver *observer, const QUrl &url);
    void removeObserver(RemoteImageObserver *observer);
    // Stops the download of `url` once no observer waits for it any more (stop observing first).
    void cancelLoad(const QUrl &url);

    bool isLoading(const QUrl &url) const { return m_loads.contains(url.toString()); }
    int downloadsStarted() const { return m_downloads; }
    void clearMemoryCache() { m_memory.clear(); }
    // The decoded pictures kept in memory are bounded by their bytes; the least recently used go first.
    static constexpr qsizetype kDefaultMemoryLimit = 32 * 1024 * 1024;
    void setMemoryLimit(qsizetype bytes) { m_memory.setMaxCost(bytes); }
    bool isInMemory(const QUrl &url) const { return m_memory.contains(url.toString()); }
    qsizetype memoryInUse() const { return m_memory.totalCost(); }

private:
    struct Load {
        QString sentUrl;
        std::vector<RemoteImageObserver *> observers;
    };
    struct Dispatch {
        QString key;
        std::vector<RemoteImageObserver *> *observers;
        Dispatch *outer;
    };
    static QString diskKey(const QUrl &url);
    void forgetInDispatch(RemoteImageObserver *observer, const QString *key);
    void finish(const QString &key, const QImage &image, const pf::HttpError *error);
    void remember(const QString &key, const QImage &image);
    void followDiskCache();

    pf::DiskCache *m_disk;
    QString m_diskFolder;
    std::unique_ptr<pf::HttpTransport> m_transport;
    QCache<QString, QImage> m_memory{kDefaultMemoryLimit};
    QHash<QString, Load> m_loads;
    Dispatch *m_dispatch = nullptr;
    int m_downloads = 0;
};
