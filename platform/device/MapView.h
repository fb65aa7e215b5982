// A map drawn by the app itself: a plain land background with a light graticule (no tiles, no network),
// Web-Mercator projection at a zoom level, annotations marked by annotation views (from the delegate or
// the default pin), selection by tap, the user's location from a location manager, and the scale bar.
// A drag pans, the wheel zooms. Every coordinate is taken and given as it is (GCJ-02 here).
#pragma once

#include "platform/device/Annotation.h"
#include "platform/device/MapTypes.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/View.h"

#include <QPointer>
#include <map>
#include <memory>
#include <vector>

namespace pf {

class AnnotationView;
class LocationManager;
class MapViewDelegate;
struct LocationFix;

class MapView : public View {
    Q_OBJECT
public:
    enum class UserTrackingMode { None, Follow };

    // Made with the key the map services hold now.
    explicit MapView(const QRectF &frame = {});
    ~MapView() override;

    QString apiKey() const { return m_apiKey; }
    MapViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(MapViewDelegate *delegate) { m_delegate = delegate; }

    UserTrackingMode userTrackingMode() const { return m_tracking; }
    void setUserTrackingMode(UserTrackingMode mode) { m_tracking = mode; }
    bool showsCompass() const { return m_showsCompass; }
    void setShowsCompass(bool shows) { m_showsCompass = shows; }
    bool showsScale() const { return m_showsScale; }
    void setShowsScale(bool shows);
    // Where the scale bar's top-left corner sits, in the map's coordinates.
    QPointF scaleOrigin() const { return m_scaleOrigin; }
    void setScaleOrigin(const QPointF &origin);

    Coordinate centerCoordinate() const { return m_center; }
    // Animated, the centre moves there in 0.3 s through the scheduler.
    void setCenterCoordinate(const Coordinate &center, bool animated = false);
    double zoomLevel() const { return m_zoom; }
    void setZoomLevel(double zoom, bool animated = false);
    CoordinateRegion region() const;
    // Centres on the region's centre at the zoom that shows its span.
    void setRegion(const CoordinateRegion &region, bool animated = false);

    // Between a coordinate and a point of `view` (null: the window's).
    QPointF convertCoordinate(const Coordinate &coordinate, const View *toView) const;
    Coordinate convertPoint(const QPointF &point, const View *fromView) const;

    // The user's location. Showing it starts the location manager (asking permission first when
    // nobody has answered yet); each fix then moves the user's location annotation and is reported to
    // the delegate, and with tracking mode follow the map centres on it. Hiding it stops the manager and
    // takes the annotation away.
    void setLocationManager(LocationManager *manager);
    bool showsUserLocation() const { return m_showsUserLocation; }
    void setShowsUserLocation(bool shows);
    // Null until the first fix while shown.
    UserLocation *userLocation() const;

    // Point annotations and their subclasses. The map keeps each until it is removed; adding one twice
    // does nothing. The user's location is not among them.
    void addAnnotation(const std::shared_ptr<Annotation> &annotation);
    void addAnnotations(const std::vector<std::shared_ptr<Annotation>> &annotations);
    void removeAnnotation(const Annotation *annotation);
    void removeAnnotations(const std::vector<std::shared_ptr<Annotation>> &annotations);
    std::vector<std::shared_ptr<Annotation>> annotations() const;

    // A view kept from a removed annotation under that identifier, or null.
    AnnotationView *dequeueReusableAnnotationViewWithIdentifier(const QString &identifier);
    // The view marking the annotation, or null when it is not on the map.
    AnnotationView *viewForAnnotation(const Annotation *annotation) const;

    void selectAnnotation(const Annotation *annotation, bool animated = false);
    void deselectAnnotation(const Annotation *annotation, bool animated = false);
    std::vector<Annotation *> selectedAnnotations() const;

    void layoutSubviews() override;
    bool wheelScrolled(const QPointF &delta) override;
    void touchesEnded(const QPointF &point) override;

protected:
    void draw(QPainter &painter, const QRectF &rect) override;
    void frameChanged() override { setNeedsLayout(); }

private:
    struct Entry {
        std::shared_ptr<Annotation> annotation;
        AnnotationView *view = nullptr;
    };

    void addEntries(const std::vector<std::shared_ptr<Annotation>> &annotations);
    AnnotationView *makeView(Annotation *annotation);
    void placeView(AnnotationView *view) const;
    void recycle(Entry &entry);
    QPointF worldCenter() const;
    void stepCenterAnimation();
    void locationUpdated(const LocationFix &fix);
    void locationFailed(const QString &error);
    void drawGraticule(QPainter &painter, const QRectF &rect) const;
    void drawScaleBar(QPainter &painter) const;

    QString m_apiKey;
    MapViewDelegate *m_delegate = nullptr;
    UserTrackingMode m_tracking = UserTrackingMode::None;
    bool m_showsCompass = true;
    bool m_showsScale = false;
    QPointF m_scaleOrigin{10, 10};
    Coordinate m_center;
    double m_zoom = 3;
    View *m_layer = nullptr;
    std::vector<Entry> m_entries;
    std::map<QString, std::vector<AnnotationView *>> m_reusable;
    Entry m_user;
    std::shared_ptr<UserLocation> m_userLocation;
    QPointer<LocationManager> m_locationManager;
    bool m_showsUserLocation = false;
    double m_savedDistanceFilter = 0;
    Timer m_centerAnimation;
    Coordinate m_animationFrom;
    Coordinate m_animationTo;
    double m_animationStart = 0;
    QPointF m_panStartCenter;
};

} // namespace pf
