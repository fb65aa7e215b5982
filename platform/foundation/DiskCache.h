// A key → bytes cache on disk where every entry has its own expiry. An entry is present only until it
// expires, by the scheduler's clock. Keys may come from anywhere (server data included): a key only ever
// names a file through its digest, so it cannot reach outside the cache's folder. Safe to use from any
// thread.
#pragma once

#include <QByteArray>
#include <QMutex>
#include <QString>
#include <optional>

namespace pf {

class DiskCache {
public:
    explicit DiskCache(QString folder);

    // The process's cache, in the caches folder of the moment: looked up at each use, so it follows the
    // data folder when that changes (each test has its own).
    static DiskCache &shared();

    // Whether an unexpired entry exists.
    bool contains(const QString &key) const;
    // The bytes of an unexpired entry.
    std::optional<QByteArray> data(const QString &key) const;
    // Stores (or replaces) an entry that lives `lifetimeSeconds` from now; zero, negative, infinite and
    // not-a-number lifetimes never expire. False when it could not be written.
    bool set(const QString &key, const QByteArray &bytes, double lifetimeSeconds);
    // Stores with the default lifetime.
    bool set(const QString &key, const QByteArray &bytes) { return set(key, bytes, defaultLifetime()); }
    void remove(const QString &key);

    // Never expiring unless set otherwise.
    double defaultLifetime() const;
    void setDefaultLifetime(double seconds);

    QString folder() const;

private:
    struct FollowCaches {};
    explicit DiskCache(FollowCaches);
    static QString pathIn(const QString &folder, const QString &key);

    const QString m_folder;
    const bool m_followsCaches = false;
    mutable QMutex m_mutex;
    double m_defaultLifetime = 0;
};

} // namespace pf
