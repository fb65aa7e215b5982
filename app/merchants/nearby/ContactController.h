// One merchant (or one of its branches) on a map with the resident's own position, and the route from
// there to the merchant handed to a maps application. Opened by name with "data": {"name", "lat", "lon"
// (BD-09 numbers), "addr", "website" (unused)}.
#pragma once

#include "app/shell/PVBaseViewController.h"
#include "platform/device/MapViewDelegate.h"

#include <QJsonObject>
#include <memory>

namespace pf {
class Label;
class MapView;
class PointAnnotation;
} // namespace pf

class ContactController : public PVBaseViewController, public pf::MapViewDelegate {
    Q_OBJECT
    Q_PROPERTY(QJsonObject data READ data WRITE initWithData)
public:
    // The maps application's web addresses, with their scheme: on system 6.0 and later, and below.
    static inline const QString kMapsUrlKey = QStringLiteral("HALVIO_MAPS_URL");
    static inline const QString kLegacyMapsUrlKey = QStringLiteral("HALVIO_LEGACY_MAPS_URL");

    ContactController() = default;
    ~ContactController() override;

    QJsonObject data() const { return m_data; }
    void initWithData(const QJsonObject &data);

    void viewDidLoad() override;
    void backPressed(pf::Control *sender) override;
    void rightButtonPressed(pf::Control *sender) override;

    void backClicked();
    void locationWithGPS();

    // The merchant's position on the map (GCJ-02) and the resident's last fix (0 until one came).
    double lon() const { return m_lon; }
    double lat() const { return m_lat; }

    pf::AnnotationView *viewForAnnotation(pf::MapView *map, pf::Annotation *annotation) override;
    void didUpdateUserLocation(pf::MapView *map, pf::UserLocation *location, bool updatingLocation) override;

private:
    void addPoint();
    void onClickReverseGeocode();
    void callMapShowPathFromCurrentLocation();

    QJsonObject m_data;
    double m_lon = 0;
    double m_lat = 0;
    double m_lonLct = 0;
    double m_latLct = 0;
    pf::MapView *m_map = nullptr;
    std::shared_ptr<pf::PointAnnotation> m_userAnnotation;
};
