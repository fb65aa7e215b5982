/*
 * Keeps a mutex-guarded list of shared entries, one per addObserver call, each pairing an
 * observer, a name and a handler. post copies the matching entries under the lock and calls their
 * handlers after releasing it, so a handler may post, add or remove observers. Removal takes
 * entries out of the list and clears their active flag, which a delivery already under way checks
 * before each call. Each entry is tied to its observer's destroyed signal, which removes all of
 * that observer's entries.
 */
#include "platform/foundation/NotificationCenter.h"

#include <QPointer>
#include <atomic>

namespace pf {

struct NotificationCenter::Entry {
    // Raw address used only for matching in removeMatching; it still compares equal after the
    // object is gone.
    const QObject *observer = nullptr;
    // Goes null once the observer is destroyed, so post skips the entry even before its removal
    // has run.
    QPointer<QObject> alive;
    QString name;
    Handler handler;
    QMetaObject::Connection destroyedConnection;
    // Cleared on removal; post checks it because its copied receiver list may still hold a removed
    // entry.
    std::atomic<bool> active{true};
};

NotificationCenter::NotificationCenter() : m_connections(std::make_unique<QObject>()) {}

NotificationCenter::~NotificationCenter()
{
    QMutexLocker lock(&m_mutex);
    for (const auto &entry : m_entries)
        QObject::disconnect(entry->destroyedConnection);
}

NotificationCenter &NotificationCenter::defaultCenter()
{
    static NotificationCenter center;
    return center;
}

void NotificationCenter::addObserver(QObject *observer, const QString &name, Handler handler)
{
    if (!observer || !handler)
        return;
    auto entry = std::make_shared<Entry>();
    entry->observer = observer;
    entry->alive = observer;
    entry->name = name;
    entry->handler = std::move(handler);
    // Direct, so the entry goes as the observer is destroyed, whatever thread that happens on.
    entry->destroyedConnection = QObject::connect(
        observer, &QObject::destroyed, m_connections.get(),
        [this, observer] { removeMatching(observer, {}); }, Qt::DirectConnection);
    QMutexLocker lock(&m_mutex);
    m_entries.push_back(std::move(entry));
}

void NotificationCenter::removeObserver(QObject *observer, const QString &name)
{
    if (observer)
        removeMatching(observer, name);
}

void NotificationCenter::removeMatching(const QObject *observer, const QString &name)
{
    std::vector<std::shared_ptr<Entry>> removed;
    {
        QMutexLocker lock(&m_mutex);
        // Compacts in place, keeping the remaining entries in the order they were added, which is
        // the delivery order.
        auto keep = m_entries.begin();
        for (auto &entry : m_entries) {
            // An empty name matches every name: with entries (A,"x"), (A,"y"), (B,"x"), removing A
            // with an empty name leaves only (B,"x").
            if (entry->observer == observer && (name.isEmpty() || entry->name == name))
                removed.push_back(std::move(entry));
            else
                *keep++ = std::move(entry);
        }
        m_entries.erase(keep, m_entries.end());
    }
    // Done after the lock is released; clearing active makes a post that already copied this entry
    // skip it.
    for (const auto &entry : removed) {
        entry->active = false;
        QObject::disconnect(entry->destroyedConnection);
    }
}

void NotificationCenter::post(const QString &name, const QVariant &object, const QVariantMap &userInfo)
{
    post(Notification{name, object, userInfo});
}

void NotificationCenter::post(const Notification &notification)
{
    std::vector<std::shared_ptr<Entry>> receivers;
    {
        QMutexLocker lock(&m_mutex);
        for (const auto &entry : m_entries) {
            if (entry->name == notification.name)
                receivers.push_back(entry);
        }
    }
    // Runs without the lock, so handlers may change the observers; an entry removed meanwhile is
    // skipped by its cleared flag.
    for (const auto &entry : receivers) {
        if (entry->active && entry->alive)
            entry->handler(notification);
    }
}

int NotificationCenter::observerCount(const QString &name) const
{
    QMutexLocker lock(&m_mutex);
    int count = 0;
    // An observer added twice for the name counts twice.
    for (const auto &entry : m_entries)
        count += entry->name == name ? 1 : 0;
    return count;
}

} // namespace pf
