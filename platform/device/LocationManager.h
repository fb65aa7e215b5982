// The device's position: permission, updates filtered by distance.
#pragma once

#include <QDateTime>
#include <QList>
#include <QObject>

namespace pf {

struct LocationFix {
    double latitude = 0;
    double longitude = 0;
    double horizontalAccuracy = 5;
    QDateTime timestamp;

    // Great-circle distance in metres.
    double distanceTo(const LocationFix &other) const;
};

class LocationManager : public QObject {
    Q_OBJECT
public:
    enum class Authorization { NotDetermined, Restricted, Denied, AuthorizedAlways, AuthorizedWhenInUse };

    using QObject::QObject;
    // Whether the device's location services are switched on (for every app).
    virtual bool locationServicesEnabled() const { return true; }
    virtual Authorization authorizationStatus() const = 0;
    virtual void requestWhenInUseAuthorization() = 0;
    // Metres a new fix must be away from the last reported one; 0 reports every fix.
    virtual void setDistanceFilter(double metres) = 0;
    virtual double distanceFilter() const = 0;
    virtual void startUpdatingLocation() = 0;
    virtual void stopUpdatingLocation() = 0;
    virtual bool isUpdating() const = 0;

signals:
    // `previous` is the last fix reported before, or an invalid fix (null timestamp) for the first.
    void didUpdateLocation(const pf::LocationFix &fix, const pf::LocationFix &previous);
    void didChangeAuthorization(pf::LocationManager::Authorization status);
    void didFail(const QString &error);
};

} // namespace pf
