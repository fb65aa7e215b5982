// Named notifications delivered synchronously, on the posting thread, to every observer of the name in
// the order the observers were added. An observer stops observing when it is destroyed.
#pragma once

#include "platform/foundation/Notification.h"

#include <QMutex>
#include <QObject>
#include <functional>
#include <memory>
#include <vector>

namespace pf {

class NotificationCenter {
public:
    using Handler = std::function<void(const Notification &)>;

    NotificationCenter();
    ~NotificationCenter();
    NotificationCenter(const NotificationCenter &) = delete;
    NotificationCenter &operator=(const NotificationCenter &) = delete;

    // The app's shared centre.
    static NotificationCenter &defaultCenter();

    // `observer` must not be null; adding the same observer twice for a name calls it twice.
    void addObserver(QObject *observer, const QString &name, Handler handler);
    // Removes the observer from `name`, or from every name when `name` is empty. An observer removed
    // while a notification is being delivered is not called for it afterwards.
    void removeObserver(QObject *observer, const QString &name = {});
    void post(const QString &name, const QVariant &object = {}, const QVariantMap &userInfo = {});
    void post(const Notification &notification);

    int observerCount(const QString &name) const;

private:
    struct Entry;
    void removeMatching(const QObject *observer, const QString &name);

    mutable QMutex m_mutex;
    std::vector<std::shared_ptr<Entry>> m_entries;
    std::unique_ptr<QObject> m_connections;
};

} // namespace pf
