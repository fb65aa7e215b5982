#include "platform/foundation/DiskCache.h"

#include "platform/foundation/Digest.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Scheduler.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <cmath>
#include <cstdio>
#include <limits>

namespace pf {
namespace {

// An entry's file: this tag, the expiry (seconds since 1970, infinite for never) and the bytes.
constexpr char entryTag[] = "HVDC0001";
constexpr qsizetype tagSize = sizeof(entryTag) - 1;
constexpr qsizetype headerSize = tagSize + qsizetype(sizeof(double));

double expiryFor(double lifetimeSeconds)
{
    if (!std::isfinite(lifetimeSeconds) || lifetimeSeconds <= 0)
        return std::numeric_limits<double>::infinity();
    return Scheduler::shared().now() + lifetimeSeconds;
}

} // namespace

DiskCache::DiskCache(QString folder) : m_folder(std::move(folder)) {}

DiskCache::DiskCache(FollowCaches) : m_followsCaches(true) {}

DiskCache &DiskCache::shared()
{
    static DiskCache cache{FollowCaches{}};
    return cache;
}

QString DiskCache::folder() const
{
    if (!m_followsCaches)
        return m_folder;
    // Not made here: only a write makes the folder, so a look-up never brings back a folder removed since.
    return Files::pathForItem(QStringLiteral("DiskCache"),
                              QStandardPaths::writableLocation(QStandardPaths::CacheLocation));
}

QString DiskCache::pathIn(const QString &folder, const QString &key)
{
    return folder + u'/' + Digest::sha256Hex(key);
}

std::optional<QByteArray> DiskCache::data(const QString &key) const
{
    QMutexLocker lock(&m_mutex);
    const QString path = pathIn(folder(), key);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray contents = file.readAll();
    file.close();
    if (contents.size() < headerSize || !contents.startsWith(QByteArrayView(entryTag, tagSize))) {
        // Not an entry this cache wrote (cut short, or another format): gone, so it is said only once.
        log("The cache entry %@ cannot be read and is removed", path);
        QFile::remove(path);
        return std::nullopt;
    }
    QDataStream header(contents.mid(tagSize, sizeof(double)));
    double expiry = 0;
    header >> expiry;
    if (!(expiry > Scheduler::shared().now())) {
        QFile::remove(path);
        return std::nullopt;
    }
    return contents.mid(headerSize);
}

bool DiskCache::contains(const QString &key) const
{
    return data(key).has_value();
}

bool DiskCache::set(const QString &key, const QByteArray &bytes, double lifetimeSeconds)
{
    QByteArray header;
    QDataStream stream(&header, QIODevice::WriteOnly);
    stream.writeRawData(entryTag, int(tagSize));
    stream << expiryFor(lifetimeSeconds);

    QMutexLocker lock(&m_mutex);
    const QString here = folder();
    if (!QDir().mkpath(here))
        return false;
    // Written beside the entry and renamed over it, so a reader never sees half an entry. A cache need
    // not survive a power cut, so unlike stored settings it is not synced to disk.
    QTemporaryFile file(here + QStringLiteral("/.entry-XXXXXX"));
    file.setAutoRemove(false);
    if (!file.open())
        return false;
    const bool written =
        file.write(header) == header.size() && file.write(bytes) == bytes.size() && file.flush();
    file.close();
    if (!written || std::rename(QFile::encodeName(file.fileName()).constData(),
                                QFile::encodeName(pathIn(here, key)).constData()) != 0) {
        QFile::remove(file.fileName());
        return false;
    }
    return true;
}

void DiskCache::remove(const QString &key)
{
    QMutexLocker lock(&m_mutex);
    QFile::remove(pathIn(folder(), key));
}

double DiskCache::defaultLifetime() const
{
    QMutexLocker lock(&m_mutex);
    return m_defaultLifetime;
}

void DiskCache::setDefaultLifetime(double seconds)
{
    QMutexLocker lock(&m_mutex);
    m_defaultLifetime = seconds;
}

} // namespace pf
