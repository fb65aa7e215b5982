// One position fix on request: starts the device's location updates, stops them at the first fix and
// posts "LOCATIONCHANGE" with the fix (a pf::LocationFix) as the notification's object.
#pragma once

#include "app/common/NotificationNames.h"
#include "platform/device/LocationManager.h"

#include <QObject>
#include <QPointer>

class LocationManager : public QObject {
    Q_OBJECT
public:
    static inline const QString &kLocationChange = AppNotification::kLocationChange;
    static constexpr double kDistanceFilter = 5.0;

    static LocationManager &sharedInstance();

    // Uses the device's location manager of the app's delegate; nothing happens without one. From system
    // version 8.0 on, permission to locate while in use is asked for first.
    void startLocation();
    // The device's location manager in use, or null.
    pf::LocationManager *manager() const { return m_manager; }

    void locationManagerDidUpdateToLocation(const pf::LocationFix &newLocation,
                                            const pf::LocationFix &oldLocation);

private:
    LocationManager() = default;
    void attach(pf::LocationManager *manager);

    QPointer<pf::LocationManager> m_manager;
};
