/*
 * Shows one contact's place on a map and opens a route to it in the maps application.
 * `initWithData` converts the contact's coordinates and keeps the data. `viewDidLoad` builds the
 * map, drops the pin through `addPoint` and asks for one fix of the device's position. The
 * delegate methods create the pin's view and store that fix in `m_latLct` and `m_lonLct`. The "路线"
 * button then runs `onClickReverseGeocode`, and `callMapShowPathFromCurrentLocation` builds and
 * opens the route address.
 */
#include "app/merchants/nearby/ContactController.h"

#include "app/common/AppEnvironment.h"
#include "app/merchants/nearby/CoordinatorTransform.h"
#include "app/merchants/nearby/MapKey.h"
#include "app/merchants/records/ReplyRecord.h"
#include "app/shell/AppContext.h"
#include "app/shell/Hud.h"
#include "app/views/UIViewIPhone5View.h"
#include "platform/device/MapView.h"
#include "platform/device/PinAnnotationView.h"
#include "platform/device/StandInDevices.h"
#include "platform/foundation/NumberPrefix.h"
#include "platform/ui/Screen.h"

#include <QUrl>

namespace {

const QString kContactPinIdentifier = QStringLiteral("pointReuseIndetifier");
const QString kContactMapsDefault = QStringLiteral("https://maps.example.com");
const QString kContactLegacyMapsDefault = QStringLiteral("https://ditu.example.com");

} // namespace

ContactController::~ContactController()
{
    // Clears the map's delegate so the map holds no pointer to this controller once it is gone.
    if (m_map)
        m_map->setDelegate(nullptr);
}

void ContactController::initWithData(const QJsonObject &data)
{
    // Missing or non-numeric "lon" and "lat" values become 0.000000. They are converted to GCJ
    // coordinates before being stored, so the pin and the route both use the converted values.
    const QString lon = QString::asprintf("%lf", pf::doubleValue(data.value(QLatin1String("lon"))));
    const QString lat = QString::asprintf("%lf", pf::doubleValue(data.value(QLatin1String("lat"))));
    const pf::Coordinate converted = CoordinatorTransform::setCoordinateGCJWithLon(lon, lat);
    m_lon = converted.longitude;
    m_lat = converted.latitude;
    m_data = data;
    setTitle(replyrecord::text(data.value(QLatin1String("name"))));
}

void ContactController::viewDidLoad()
{
    PVBaseViewController::viewDidLoad();
    PVBaseViewController::setTitle(
        m_data.isEmpty() ? QString() : replyrecord::text(m_data.value(QLatin1String("name"))), true);
    setRightButton(QStringLiteral("路线"));

    MapKey::configure();
    m_map = new pf::MapView(QRectF(0, 44, 320, 416));
    m_map->setDelegate(this);
    if (pf::Screen::isTall())
        UIViewIPhone5View::fixYForIPhone5(m_map, false, true);
    UIViewIPhone5View::fixIOS7(m_map);
    m_map->setUserTrackingMode(pf::MapView::UserTrackingMode::Follow);
    m_map->setShowsCompass(false);
    m_map->setShowsScale(false);
    // Keeps the current centre and sets a small span. `addPoint` then moves the centre to the
    // contact.
    m_map->setRegion({m_map->centerCoordinate(), {0.004913, 0.013695}});
    view()->addSubview(m_map);
    if (pf::StandInDevices *devices = AppContext::devices())
        m_map->setLocationManager(&devices->location);
    m_map->setShowsUserLocation(true);
    addPoint();
}

void ContactController::addPoint()
{
    // The annotation is made only once. A second call adds the same object again and re-centres on
    // it.
    if (!m_userAnnotation) {
        m_userAnnotation = std::make_shared<pf::PointAnnotation>();
        m_userAnnotation->setCoordinate({m_lat, m_lon});
        m_userAnnotation->setTitle(replyrecord::text(m_data.value(QLatin1String("name"))));
        m_userAnnotation->setSubtitle(replyrecord::text(m_data.value(QLatin1String("addr"))));
    }
    m_map->addAnnotation(m_userAnnotation);
    m_map->setCenterCoordinate(m_userAnnotation->coordinate(), false);
}

pf::AnnotationView *ContactController::viewForAnnotation(pf::MapView *map, pf::Annotation *annotation)
{
    // Only point annotations get a red pin with a callout. Views are reused through one
    // identifier, so a dequeued pin comes back already styled.
    if (!dynamic_cast<pf::PointAnnotation *>(annotation))
        return nullptr;
    auto *pin = qobject_cast<pf::PinAnnotationView *>(
        map->dequeueReusableAnnotationViewWithIdentifier(kContactPinIdentifier));
    if (!pin)
        pin = new pf::PinAnnotationView(annotation, kContactPinIdentifier);
    pin->setCanShowCallout(true);
    pin->setAnimatesDrop(true);
    pin->setPinColor(pf::PinAnnotationView::PinColor::Red);
    return pin;
}

// One fix is enough.
void ContactController::didUpdateUserLocation(pf::MapView *map, pf::UserLocation *location,
                                              bool updatingLocation)
{
    // Updates that are not location updates are ignored. The first real fix is stored, and the
    // user-location display is then turned off.
    if (!updatingLocation)
        return;
    m_latLct = location->coordinate().latitude;
    m_lonLct = location->coordinate().longitude;
    map->setShowsUserLocation(false);
}

void ContactController::backPressed(pf::Control *)
{
    backClicked();
}

void ContactController::rightButtonPressed(pf::Control *)
{
    locationWithGPS();
}

void ContactController::backClicked()
{
    leave(true);
}

void ContactController::locationWithGPS()
{
    onClickReverseGeocode();
}

void ContactController::onClickReverseGeocode()
{
    // Without a fix, the user-location display is turned back on so a later tap can include a
    // start point. This tap still builds the route without one.
    if (m_latLct == 0 || m_lonLct == 0)
        m_map->setShowsUserLocation(true);
    callMapShowPathFromCurrentLocation();
}

// The route goes to the maps application's web address over HTTPS by default. Without a fix the start is
// left out, so the application starts from the device's own position rather than from 0,0.
void ContactController::callMapShowPathFromCurrentLocation()
{
    const bool legacy = pf::Screen::systemVersionNumber() < 6.0f;
    // System versions below 6.0 read another service key and default address. The trailing slash
    // is removed because the path below begins with one.
    const QString base = AppEnvironment::withoutTrailingSlash(AppEnvironment::serviceAddress(
        legacy ? kLegacyMapsUrlKey : kMapsUrlKey, legacy ? kContactLegacyMapsDefault : kContactMapsDefault));
    const bool located = m_latLct != 0 && m_lonLct != 0;
    // `%f` writes six decimals. A fix of 31,121 and a contact at 31.2,121.4 give
    // "/maps?saddr=31.000000,121.000000&daddr=31.200000,121.400000".
    const QString path =
        located ? QString::asprintf("/maps?saddr=%f,%f&daddr=%f,%f", m_latLct, m_lonLct, m_lat, m_lon)
                : QString::asprintf("/maps?daddr=%f,%f", m_lat, m_lon);
    // The listed characters stay as they are, so the scheme, path and query keep their structure.
    // Any other character is percent-encoded.
    const QUrl url = QUrl::fromEncoded(QUrl::toPercentEncoding(base + path, ":/?&=,.-_~"));
    pf::StandInDevices *devices = AppContext::devices();
    pf::DeviceInfo *device = devices ? &devices->device : nullptr;
    if (device && url.isValid() && device->canOpenUrl(url)) {
        device->openUrl(url);
        return;
    }
    // Also shown when there are no devices or the device cannot open the address. The message
    // stays up for two seconds.
    hud::showErrMsg(QStringLiteral("不能打开该地址,打开的位置可能有误!"), 2.0);
}
