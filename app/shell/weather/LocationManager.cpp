/*
 * Uses the device location manager of the app's delegate: startLocation attaches it and starts
 * updates, and the first fix stops them and is posted as LOCATIONCHANGE.
 */
#include "app/shell/weather/LocationManager.h"

#include "app/shell/AppContext.h"
#include "platform/device/StandInDevices.h"
#include "platform/foundation/NotificationCenter.h"

LocationManager &LocationManager::sharedInstance()
{
    static LocationManager instance;
    return instance;
}

// The device's manager belongs to the app's delegate, which a test may replace; follow the current one.
void LocationManager::attach(pf::LocationManager *manager)
{
    if (m_manager == manager)
        return;
    if (m_manager)
        disconnect(m_manager, nullptr, this, nullptr);
    m_manager = manager;
    if (!manager)
        return;
    manager->setDistanceFilter(kDistanceFilter);
    connect(manager, &pf::LocationManager::didUpdateLocation, this,
            &LocationManager::locationManagerDidUpdateToLocation);
}

void LocationManager::startLocation()
{
    pf::StandInDevices *devices = AppContext::devices();
    // Attached again on each start, so a replaced device manager is picked up.
    attach(devices ? &devices->location : nullptr);
    if (!m_manager)
        return;
    if (devices->device.systemVersionNumber() >= 8.0)
        m_manager->requestWhenInUseAuthorization();
    m_manager->startUpdatingLocation();
}

void LocationManager::locationManagerDidUpdateToLocation(const pf::LocationFix &newLocation,
                                                         const pf::LocationFix &)
{
    // Stopping at the first fix means each startLocation posts one fix; further fixes need another
    // call.
    if (m_manager)
        m_manager->stopUpdatingLocation();
    pf::NotificationCenter::defaultCenter().post(kLocationChange, QVariant::fromValue(newLocation));
}
