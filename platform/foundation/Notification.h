/*
 * Bundles a notification's name with an object and a map of user info.
 */
#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace pf {

struct Notification {
    QString name;
    QVariant object;
    QVariantMap userInfo;
};

} // namespace pf
