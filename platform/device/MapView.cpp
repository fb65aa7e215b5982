/*
 * Draws the map locally: a land fill with a graticule and an optional scale bar, under a layer
 * that holds one view per annotation. The centre coordinate and the zoom define the picture.
 * worldCenter projects the centre, and every conversion, placement and drawing step shifts
 * projected points by it and by the bounds centre. Panning, wheel zoom and timed recentring change
 * the centre or zoom and mark layout and display for an update. An attached LocationManager feeds
 * a separate user-location entry. Removed views wait in per-identifier reuse queues.
 */
#include "platform/device/MapView.h"

#include "platform/device/AnnotationView.h"
#include "platform/device/LocationManager.h"
#include "platform/device/MapServices.h"
#include "platform/device/MapViewDelegate.h"
#include "platform/device/PinAnnotationView.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/Animation.h"
#include "platform/ui/GestureRecognizer.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace pf {

namespace {

// Length of an animated recentre; its frames are stepped 60 times a second.
constexpr double kMapCenterAnimationSeconds = 0.3;
constexpr double kMapFrameSeconds = 1.0 / 60;
// The range setZoomLevel allows; a zoom from zoomForSpan below 3 is raised to 3.
constexpr double kMapMinZoom = 3;
constexpr double kMapMaxZoom = 20;
// Equatorial circumference in metres, used for metres per point in the scale bar.
constexpr double kMapEarthCircumference = 40075016.686;
constexpr qreal kMapScaleBarWidth = 80;
const QColor kMapLand(242, 239, 233);
const QColor kMapGraticule(214, 210, 202);

// The blue dot of the user's location.
class UserLocationDot : public AnnotationView {
public:
    explicit UserLocationDot(Annotation *annotation)
        : AnnotationView(annotation, QStringLiteral("userLocation"))
    {
        // 18 points square; placeView centres it on the coordinate.
        setFrame(QRectF(0, 0, 18, 18));
    }

protected:
    void draw(QPainter &painter, const QRectF &rect) override
    {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::white, 3));
        painter.setBrush(QColor(40, 120, 240));
        // Inset by 2, so the 3-point white ring stays inside the frame.
        painter.drawEllipse(rect.adjusted(2, 2, -2, -2));
        painter.restore();
    }
};

double mapEaseInOut(double t)
{
    // Quadratic ease in and out: 0.25 gives 0.125, 0.5 gives 0.5 and 0.75 gives 0.875.
    return t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2;
}

// 1, 2 or 5 times a power of ten, at most `limit`.
double mapRoundDown125(double limit)
{
    // For a positive limit, takes the largest power of ten not above it, then the largest of 5, 2
    // or 1 times that power: 340 gives 200 and 0.07 gives 0.05.
    const double power = std::pow(10.0, std::floor(std::log10(limit)));
    for (double step : {5.0, 2.0, 1.0}) {
        if (step * power <= limit)
            return step * power;
    }
    return power;
}

} // namespace

// The key is read once, here, so a key set later does not reach a map that already exists.
MapView::MapView(const QRectF &frame) : View(frame), m_apiKey(MapServices::shared().apiKey())
{
    setClipsToBounds(true);
    // The layer has the map's own bounds, so annotation coordinates match the map's;
    // layoutSubviews keeps it sized.
    m_layer = new View(bounds());
    addSubview(m_layer);
    addGestureRecognizer(std::make_unique<PanGestureRecognizer>([this](PanGestureRecognizer &pan) {
        if (pan.state() == GestureRecognizer::State::Began)
            m_panStartCenter = worldCenter();
        const QPointF moved = pan.translationInView(this);
        // A drag stops any running recentre, so the timer does not pull the map back.
        m_centerAnimation.cancel();
        m_center = mercator::unproject(m_panStartCenter - moved, m_zoom);
        setNeedsLayout();
        setNeedsDisplay();
    }));
}

MapView::~MapView()
{
    if (m_locationManager)
        disconnect(m_locationManager, nullptr, this, nullptr);
}

void MapView::setShowsScale(bool shows)
{
    m_showsScale = shows;
    setNeedsDisplay();
}

void MapView::setScaleOrigin(const QPointF &origin)
{
    m_scaleOrigin = origin;
    setNeedsDisplay();
}

QPointF MapView::worldCenter() const
{
    return mercator::project(m_center, m_zoom);
}

void MapView::setCenterCoordinate(const Coordinate &center, bool animated)
{
    // A running animation stops first, so a new target starts from wherever the last one stopped.
    m_centerAnimation.cancel();
    if (!animated) {
        m_center = center;
        setNeedsLayout();
        setNeedsDisplay();
        return;
    }
    // Latitude and longitude are interpolated from the current centre, timed from the scheduler's
    // current time.
    m_animationFrom = m_center;
    m_animationTo = center;
    m_animationStart = Scheduler::shared().now();
    // The timer handle is kept in m_centerAnimation so that cancel can stop it.
    m_centerAnimation = Timer::every(kMapFrameSeconds, this, [this] { stepCenterAnimation(); });
}

void MapView::stepCenterAnimation()
{
    // Progress comes from elapsed time, not frame count, capped at 1: 0.15 s into the 0.3 s gives
    // t = 0.5.
    const double t =
        std::min(1.0, (Scheduler::shared().now() - m_animationStart) / kMapCenterAnimationSeconds);
    const double eased = mapEaseInOut(t);
    m_center = {m_animationFrom.latitude + (m_animationTo.latitude - m_animationFrom.latitude) * eased,
                m_animationFrom.longitude + (m_animationTo.longitude - m_animationFrom.longitude) * eased};
    // On the last frame the centre snaps exactly to the target and the timer stops.
    if (t >= 1) {
        m_center = m_animationTo;
        m_centerAnimation.cancel();
    }
    setNeedsLayout();
    setNeedsDisplay();
}

void MapView::setZoomLevel(double zoom, bool)
{
    // The animated flag is unused, so zoom changes are immediate. Clamped: 25 becomes 20 and 1
    // becomes 3.
    m_zoom = std::clamp(zoom, kMapMinZoom, kMapMaxZoom);
    setNeedsLayout();
    setNeedsDisplay();
}

CoordinateRegion MapView::region() const
{
    // The span comes from unprojecting the view's corners, half the bounds away from the projected
    // centre. In Mercator the latitude span is not even about the centre.
    const QPointF half(bounds().width() / 2, bounds().height() / 2);
    const Coordinate topLeft = mercator::unproject(worldCenter() - half, m_zoom);
    const Coordinate bottomRight = mercator::unproject(worldCenter() + half, m_zoom);
    return {m_center,
            {std::abs(topLeft.latitude - bottomRight.latitude),
             std::abs(bottomRight.longitude - topLeft.longitude)}};
}

void MapView::setRegion(const CoordinateRegion &region, bool animated)
{
    const double zoom =
        mercator::zoomForSpan(region.center, region.span, bounds().width(), bounds().height());
    // zoomForSpan returns 0 for a span with no positive side, which keeps the current zoom; only
    // the centre moves.
    if (zoom > 0)
        setZoomLevel(zoom);
    setCenterCoordinate(region.center, animated);
}

QPointF MapView::convertCoordinate(const Coordinate &coordinate, const View *toView) const
{
    // Subtracting the projected centre makes the point relative to the centre, and adding the
    // bounds centre puts it in this view's coordinates before conversion to toView.
    const QPointF local = mercator::project(coordinate, m_zoom) - worldCenter() + bounds().center();
    return convertPointTo(local, toView);
}

Coordinate MapView::convertPoint(const QPointF &point, const View *fromView) const
{
    const QPointF local = convertPointFrom(point, fromView);
    // Inverse of convertCoordinate: the point is brought into this view, then shifted back into
    // world points and unprojected.
    return mercator::unproject(local - bounds().center() + worldCenter(), m_zoom);
}

// The user's location

void MapView::setLocationManager(LocationManager *manager)
{
    // Setting the same manager again does nothing. A different one first drops every connection to
    // the old one.
    if (m_locationManager == manager)
        return;
    if (m_locationManager)
        disconnect(m_locationManager, nullptr, this, nullptr);
    m_locationManager = manager;
    if (!manager)
        return;
    connect(manager, &LocationManager::didUpdateLocation, this,
            [this](const LocationFix &fix, const LocationFix &) { locationUpdated(fix); });
    connect(manager, &LocationManager::didFail, this,
            [this](const QString &error) { locationFailed(error); });
    connect(manager, &LocationManager::didChangeAuthorization, this,
            [this](LocationManager::Authorization status) {
                // Denied or restricted access reaches the delegate only while the user location is
                // shown.
                if (!m_showsUserLocation)
                    return;
                if (status == LocationManager::Authorization::Denied ||
                    status == LocationManager::Authorization::Restricted)
                    locationFailed(QStringLiteral("location access denied"));
            });
}

void MapView::setShowsUserLocation(bool shows)
{
    // A repeated call returns here, so the saved filter is not overwritten by the 0 the map set
    // itself.
    if (m_showsUserLocation == shows)
        return;
    m_showsUserLocation = shows;
    if (!shows) {
        if (m_locationManager) {
            m_locationManager->stopUpdatingLocation();
            // Restores the filter saved when showing began.
            m_locationManager->setDistanceFilter(m_savedDistanceFilter);
        }
        // The user view goes to the reuse queue and the location object is dropped; the next show
        // makes new ones on its first fix.
        if (m_user.annotation)
            recycle(m_user);
        m_user = {};
        m_userLocation.reset();
        return;
    }
    if (!m_locationManager) {
        // The flag is already true here, so locationFailed passes this failure to the delegate.
        locationFailed(QStringLiteral("no location manager"));
        return;
    }
    // The map reports every fix while it shows the user, whatever filter the manager's other users set.
    m_savedDistanceFilter = m_locationManager->distanceFilter();
    m_locationManager->setDistanceFilter(0);
    // Permission is asked for only while undetermined; updates start in every case.
    if (m_locationManager->authorizationStatus() == LocationManager::Authorization::NotDetermined)
        m_locationManager->requestWhenInUseAuthorization();
    m_locationManager->startUpdatingLocation();
}

UserLocation *MapView::userLocation() const
{
    return m_userLocation.get();
}

void MapView::locationUpdated(const LocationFix &fix)
{
    // Fixes arriving after showing was switched off are ignored.
    if (!m_showsUserLocation)
        return;
    if (!m_userLocation)
        m_userLocation = std::make_shared<UserLocation>();
    m_userLocation->m_coordinate = {fix.latitude, fix.longitude};
    m_userLocation->m_updating = m_locationManager && m_locationManager->isUpdating();
    // The view is made on the first fix only, so no dot appears before a position is known; the
    // delegate hears of it as an added annotation view.
    if (!m_user.annotation) {
        m_user.annotation = m_userLocation;
        m_user.view = makeView(m_userLocation.get());
        m_layer->addSubview(m_user.view);
        placeView(m_user.view);
        if (m_delegate)
            m_delegate->didAddAnnotationViews(this, {m_user.view});
    }
    // Follow mode recentres the map on every fix.
    if (m_tracking == UserTrackingMode::Follow)
        setCenterCoordinate(m_userLocation->coordinate());
    setNeedsLayout();
    // Keep the annotation alive while the delegate may switch the display off.
    const std::shared_ptr<UserLocation> location = m_userLocation;
    if (m_delegate)
        m_delegate->didUpdateUserLocation(this, location.get(), location->isUpdating());
}

void MapView::locationFailed(const QString &error)
{
    if (m_showsUserLocation && m_delegate)
        m_delegate->didFailToLocateUserWithError(this, error);
}

// Annotations

void MapView::addAnnotation(const std::shared_ptr<Annotation> &annotation)
{
    addEntries({annotation});
}

void MapView::addAnnotations(const std::vector<std::shared_ptr<Annotation>> &annotations)
{
    addEntries(annotations);
}

void MapView::addEntries(const std::vector<std::shared_ptr<Annotation>> &annotations)
{
    std::vector<AnnotationView *> added;
    for (const std::shared_ptr<Annotation> &annotation : annotations) {
        // Null and already shown annotations are skipped, including the user location, so adding
        // the same annotation twice makes one view.
        if (!annotation || viewForAnnotation(annotation.get()))
            continue;
        Entry entry{annotation, makeView(annotation.get())};
        m_layer->addSubview(entry.view);
        // Placed before the delegate sees it, so the frames it gets are the landing frames.
        placeView(entry.view);
        m_entries.push_back(entry);
        added.push_back(entry.view);
    }
    if (added.empty())
        return;
    if (m_delegate)
        m_delegate->didAddAnnotationViews(this, added);
    for (AnnotationView *view : added) {
        auto *pin = qobject_cast<PinAnnotationView *>(view);
        if (!pin || !pin->animatesDrop())
            continue;
        const QRectF landed = pin->frame();
        // Shifted up by its bottom, so the pin starts just above the layer's top edge, then falls
        // to its landing frame over 0.3 s.
        pin->setFrame(landed.translated(0, -landed.bottom()));
        Animation::animate(
            0.3, [pin, landed] { pin->setFrame(landed); }, {}, 0, Animation::Curve::EaseIn);
    }
}

AnnotationView *MapView::makeView(Annotation *annotation)
{
    // The delegate's view comes first and may be a dequeued one. Otherwise the user location gets
    // the blue dot and anything else a pin that can show a callout. setAnnotation runs in every
    // case, so a reused view points at the new annotation.
    AnnotationView *view = m_delegate ? m_delegate->viewForAnnotation(this, annotation) : nullptr;
    if (!view) {
        if (dynamic_cast<UserLocation *>(annotation)) {
            view = new UserLocationDot(annotation);
        } else {
            auto *pin = new PinAnnotationView(annotation, QStringLiteral("pin"));
            pin->setCanShowCallout(true);
            view = pin;
        }
    }
    view->setAnnotation(annotation);
    return view;
}

void MapView::placeView(AnnotationView *view) const
{
    // A view without an annotation is left where it is.
    if (!view->annotation())
        return;
    const QPointF point = mercator::project(view->annotation()->coordinate(), m_zoom) - worldCenter() +
                          bounds().center() + view->centerOffset();
    view->setCenter(point);
}

void MapView::recycle(Entry &entry)
{
    AnnotationView *view = entry.view;
    if (!view)
        return;
    const bool wasSelected = view->isSelected();
    // Deselected without animation, with the delegate told, so a recycled view never comes back
    // selected. It then leaves the layer and its annotation and waits under its reuse identifier.
    view->setSelected(false, false);
    if (wasSelected && m_delegate)
        m_delegate->didDeselectAnnotationView(this, view);
    view->removeFromSuperview();
    view->setAnnotation(nullptr);
    m_reusable[view->reuseIdentifier()].push_back(view);
    entry.view = nullptr;
}

void MapView::removeAnnotation(const Annotation *annotation)
{
    auto found = std::find_if(m_entries.begin(), m_entries.end(),
                              [annotation](const Entry &e) { return e.annotation.get() == annotation; });
    if (found == m_entries.end())
        return;
    // Copied before erasing, because the iterator's element is gone afterwards. The user location
    // is never in m_entries, so it cannot be removed here.
    Entry entry = *found;
    m_entries.erase(found);
    recycle(entry);
}

void MapView::removeAnnotations(const std::vector<std::shared_ptr<Annotation>> &annotations)
{
    for (const std::shared_ptr<Annotation> &annotation : annotations)
        removeAnnotation(annotation.get());
}

std::vector<std::shared_ptr<Annotation>> MapView::annotations() const
{
    std::vector<std::shared_ptr<Annotation>> all;
    for (const Entry &entry : m_entries)
        all.push_back(entry.annotation);
    return all;
}

AnnotationView *MapView::dequeueReusableAnnotationViewWithIdentifier(const QString &identifier)
{
    // Returns null when the queue is empty; otherwise the view queued last, reset by
    // prepareForReuse.
    auto found = m_reusable.find(identifier);
    if (found == m_reusable.end() || found->second.empty())
        return nullptr;
    AnnotationView *view = found->second.back();
    found->second.pop_back();
    view->prepareForReuse();
    return view;
}

AnnotationView *MapView::viewForAnnotation(const Annotation *annotation) const
{
    // The user location is checked first because it is kept apart from m_entries.
    if (annotation && m_user.annotation.get() == annotation)
        return m_user.view;
    for (const Entry &entry : m_entries) {
        if (entry.annotation.get() == annotation)
            return entry.view;
    }
    return nullptr;
}

void MapView::selectAnnotation(const Annotation *annotation, bool animated)
{
    AnnotationView *view = viewForAnnotation(annotation);
    if (!view || view->isSelected())
        return;
    // Only one view is selected at a time: any other selected view is deselected first, and the
    // delegate hears of each.
    for (Annotation *other : selectedAnnotations())
        deselectAnnotation(other, animated);
    // The selected view is drawn above the others, with its callout.
    m_layer->bringSubviewToFront(view);
    view->setSelected(true, animated);
    if (m_delegate)
        m_delegate->didSelectAnnotationView(this, view);
}

void MapView::deselectAnnotation(const Annotation *annotation, bool animated)
{
    AnnotationView *view = viewForAnnotation(annotation);
    if (!view || !view->isSelected())
        return;
    view->setSelected(false, animated);
    if (m_delegate)
        m_delegate->didDeselectAnnotationView(this, view);
}

std::vector<Annotation *> MapView::selectedAnnotations() const
{
    std::vector<Annotation *> selected;
    for (const Entry &entry : m_entries) {
        if (entry.view && entry.view->isSelected())
            selected.push_back(entry.annotation.get());
    }
    if (m_user.view && m_user.view->isSelected())
        selected.push_back(m_user.annotation.get());
    return selected;
}

// Layout and input

void MapView::layoutSubviews()
{
    // The layer is resized, then every view is placed again from its coordinate; this is how pans,
    // zooms and animations move annotations.
    m_layer->setFrame(bounds());
    for (const Entry &entry : m_entries)
        placeView(entry.view);
    if (m_user.view)
        placeView(m_user.view);
}

bool MapView::wheelScrolled(const QPointF &delta)
{
    if (delta.y() == 0)
        return false;
    // Half-level steps whatever the size of delta; positive y zooms in. A purely horizontal scroll
    // returns false.
    setZoomLevel(m_zoom + (delta.y() > 0 ? 0.5 : -0.5));
    return true;
}

// A tap selects the annotation view under it (the topmost; a selected view's callout counts as its own)
// and anywhere else deselects.
void MapView::touchesEnded(const QPointF &point)
{
    const std::vector<View *> &views = m_layer->subviews();
    // Walks back to front, so the topmost view wins. The point is converted into each view, so
    // pointInside works in that view's own coordinates.
    for (auto it = views.rbegin(); it != views.rend(); ++it) {
        auto *view = qobject_cast<AnnotationView *>(*it);
        if (!view || view->isHidden() || !view->annotation())
            continue;
        if (view->pointInside(view->convertPointFrom(point, this))) {
            selectAnnotation(view->annotation(), true);
            return;
        }
    }
    // A tap on no annotation view deselects every selected one.
    for (Annotation *selected : selectedAnnotations())
        deselectAnnotation(selected, true);
}

// Drawing

void MapView::draw(QPainter &painter, const QRectF &rect)
{
    painter.fillRect(rect, kMapLand);
    drawGraticule(painter, rect);
    if (m_showsScale)
        drawScaleBar(painter);
}

// Lines of equal longitude and latitude about 100 points apart, on round degree steps.
void MapView::drawGraticule(QPainter &painter, const QRectF &rect) const
{
    // Degrees per 100 points: at zoom 3 the world is 2048 points, so 100 points span about 17.6°,
    // which rounds down to 10°.
    const double degreesPer100 = 100 * 360 / mercator::worldSize(m_zoom);
    const double step = mapRoundDown125(degreesPer100);
    const Coordinate topLeft = mercator::unproject(worldCenter() - rect.center(), m_zoom);
    const Coordinate bottomRight = mercator::unproject(worldCenter() + rect.center(), m_zoom);
    painter.save();
    painter.setPen(QPen(kMapGraticule, 1));
    // The first longitude is the multiple of step at or west of the left edge, and the first
    // latitude the multiple at or south of the bottom edge, so the first line may fall just
    // outside.
    for (double lon = std::floor(topLeft.longitude / step) * step; lon <= bottomRight.longitude;
         lon += step) {
        // Each line's position comes from convertCoordinate, so latitude lines spread apart
        // towards the poles as Mercator requires.
        const qreal x = convertCoordinate({m_center.latitude, lon}, this).x();
        painter.drawLine(QPointF(x, rect.top()), QPointF(x, rect.bottom()));
    }
    for (double lat = std::floor(bottomRight.latitude / step) * step; lat <= topLeft.latitude; lat += step) {
        const qreal y = convertCoordinate({lat, m_center.longitude}, this).y();
        painter.drawLine(QPointF(rect.left(), y), QPointF(rect.right(), y));
    }
    painter.restore();
}

// A bar of a round length up to 80 points wide, with its length written above it.
void MapView::drawScaleBar(QPainter &painter) const
{
    // Metres per point shrink with cos(latitude). At zoom 10 on the equator one point is about
    // 152.9 m, so 80 points is about 12 230 m. That rounds down to 10 000 m, which is a bar about
    // 65.4 points wide labelled in kilometres.
    const double metresPerPoint =
        kMapEarthCircumference * std::cos(m_center.latitude * M_PI / 180) / mercator::worldSize(m_zoom);
    const double metres = mapRoundDown125(kMapScaleBarWidth * metresPerPoint);
    const qreal width = metres / metresPerPoint;
    const QString text =
        metres >= 1000 ? QStringLiteral("%1 公里").arg(metres / 1000) : QStringLiteral("%1 米").arg(metres);
    const QPointF origin = m_scaleOrigin;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = painter.font();
    font.setPixelSize(10);
    painter.setFont(font);
    painter.setPen(QColor(60, 60, 60));
    painter.drawText(QRectF(origin.x(), origin.y(), 120, 12), Qt::AlignLeft | Qt::AlignVCenter, text);
    painter.setPen(QPen(QColor(60, 60, 60), 2));
    // The label sits in a 12-point band at the origin, and the bar 16 points below it, with
    // 4-point ticks rising at both ends.
    const qreal y = origin.y() + 16;
    painter.drawLine(QPointF(origin.x(), y), QPointF(origin.x() + width, y));
    painter.drawLine(QPointF(origin.x(), y - 4), QPointF(origin.x(), y));
    painter.drawLine(QPointF(origin.x() + width, y - 4), QPointF(origin.x() + width, y));
    painter.restore();
}

} // namespace pf
