// The map view: Web-Mercator placement of annotation views, reuse by identifier, selection by tap with
// one callout, a subclass whose callout above the pin takes taps, and the user's location from a location
// manager (fixes and failures reach the delegate).
#include "platform/device/MapView.h"

#include "platform/device/AnnotationView.h"
#include "platform/device/MapServices.h"
#include "platform/device/MapViewDelegate.h"
#include "platform/device/PinAnnotationView.h"
#include "platform/device/StandInLocationManager.h"
#include "platform/foundation/VirtualScheduler.h"
#include "platform/ui/Button.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

using namespace pf;

namespace {

// A 20 × 25 pin carrying a 200 × 90 callout with a button, centred above it; the callout takes taps.
class MapViewTestPin : public AnnotationView {
public:
    // The pin is 20 × 25 and the 200 × 90 callout is centred at (10, −50), so the callout spans x
    // −90 to 110 and y −95 to −5, its bottom 5 points above the pin's top. The button at (127, 0)
    // in the callout lies at x 37 to 97 and y −95 to −65 in pin coordinates, wholly outside the
    // pin's bounds. The callout is a subview of the pin only while the pin is selected.
    explicit MapViewTestPin(Annotation *annotation) : AnnotationView(annotation, QStringLiteral("test"))
    {
        setFrame(QRectF(0, 0, 20, 25));
        callout = new View(QRectF(0, 0, 200, 90));
        callout->setCenter(QPointF(10, -45 - 5));
        button = new Button(QRectF(127, 0, 60, 30));
        button->setTitle(QStringLiteral("详情"));
        button->addTarget(Control::TouchUpInside, [this](Control *) { ++taps; });
        callout->addSubview(button);
    }
    void setSelected(bool selected, bool animated) override
    {
        // The callout is added or removed only when the selection changes, and isSelected is read
        // before the base call updates it, so selecting an already selected pin adds no second
        // callout.
        if (selected != isSelected()) {
            if (selected)
                addSubview(callout);
            else
                callout->removeFromSuperview();
        }
        AnnotationView::setSelected(selected, animated);
    }
    bool pointInside(const QPointF &point) const override
    {
        // While the pin is selected, its hit area includes the callout, tested in the callout's
        // own coordinates, so taps on the button outside the pin still reach this view.
        return AnnotationView::pointInside(point) ||
               (isSelected() && callout->pointInside(callout->convertPointFrom(point, this)));
    }

    View *callout;
    Button *button;
    // Counts taps on the callout's button.
    int taps = 0;
};

struct MapViewTestDelegate : MapViewDelegate {
    AnnotationView *viewForAnnotation(MapView *map, Annotation *annotation) override
    {
        // Returning null for the user's location, and whenever test pins are off, leaves the map
        // to make its own view, which is the red pin checked later.
        if (!useTestPins || dynamic_cast<UserLocation *>(annotation))
            return nullptr;
        // asked counts requests for test pins; made counts only those not met from the reuse queue
        // for "test".
        ++asked;
        if (AnnotationView *reused = map->dequeueReusableAnnotationViewWithIdentifier(QStringLiteral("test")))
            return reused;
        ++made;
        return new MapViewTestPin(annotation);
    }
    void didAddAnnotationViews(MapView *, const std::vector<AnnotationView *> &views) override
    {
        // added totals the views the map reports adding, which shows that a repeated annotation
        // adds none.
        added += int(views.size());
    }
    void didUpdateUserLocation(MapView *, UserLocation *location, bool updating) override
    {
        // Each fix keeps the coordinate and the updating flag the map passed.
        fixes.push_back({location->coordinate(), updating});
    }
    void didFailToLocateUserWithError(MapView *, const QString &error) override { failures << error; }

    bool useTestPins = true;
    int asked = 0;
    int made = 0;
    int added = 0;
    std::vector<std::pair<Coordinate, bool>> fixes;
    QStringList failures;
};

// A point with a title and a subtitle; the subtitle is the text the default pin's callout shows.
std::shared_ptr<PointAnnotation> mapViewTestPoint(double latitude, double longitude)
{
    auto point = std::make_shared<PointAnnotation>();
    point->setCoordinate({latitude, longitude});
    point->setTitle(QStringLiteral("翠湖花园"));
    point->setSubtitle(QStringLiteral("天河路 1 号"));
    return point;
}

// A fix with only its coordinate set; every other field keeps its default.
LocationFix mapViewTestFix(double latitude, double longitude)
{
    LocationFix fix;
    fix.latitude = latitude;
    fix.longitude = longitude;
    return fix;
}

class MapViewTest : public ::testing::Test {
protected:
    MapViewTest()
    {
        // The key is set on the shared services before the map is made; the map reports it back in
        // the first test.
        MapServices::shared().setApiKey(QStringLiteral("0123456789abcdef0123456789abcdef"));
        map = new MapView(QRectF(0, 0, 320, 480));
        map->setDelegate(&delegate);
        window.addSubview(map);
        // Zoom 17, centred on the given point, puts that point at the middle of the 320 × 480
        // view, (160, 240).
        map->setZoomLevel(17);
        map->setCenterCoordinate({23.13, 113.33});
        map->layoutIfNeeded();
    }

    // The virtual scheduler is the first member, so it exists before the window and map are made;
    // animated moves then advance only when a test advances it.
    ScopedVirtualScheduler scheduler;
    Window window;
    TestDriver driver{&window};
    MapViewTestDelegate delegate;
    MapView *map;
};

} // namespace

TEST_F(MapViewTest, ProjectsCoordinatesBothWaysAroundTheCentre)
{
    EXPECT_EQ(map->apiKey(), QStringLiteral("0123456789abcdef0123456789abcdef"));
    EXPECT_EQ(map->convertCoordinate({23.13, 113.33}, map), QPointF(160, 240));
    // East is right and north is up; at zoom 17 one degree of longitude is 256·2^17/360 points.
    const QPointF east = map->convertCoordinate({23.13, 113.3301}, map);
    // That is about 93206.8 points per degree, so 0.0001° east moves the point about 9.32 points
    // right.
    EXPECT_NEAR(east.x() - 160, 256 * 131072 / 360.0 * 0.0001, 1e-6);
    EXPECT_LT(map->convertCoordinate({23.1301, 113.33}, map).y(), 240);
    for (const Coordinate c : {Coordinate{23.1312, 113.3288}, Coordinate{-33.9, 151.2}, Coordinate{0, 0}}) {
        // Coordinates go to window coordinates and back within 1e-9, both south of the equator and
        // at the origin.
        const Coordinate back = map->convertPoint(map->convertCoordinate(c, nullptr), nullptr);
        EXPECT_NEAR(back.latitude, c.latitude, 1e-9);
        EXPECT_NEAR(back.longitude, c.longitude, 1e-9);
    }
    // A region's span chooses the zoom that shows it.
    map->setRegion({{23.13, 113.33}, {0.004913, 0.013695}});
    const CoordinateRegion shown = map->region();
    // The zoom is chosen so the whole region shows: the latitude span is at least what was asked,
    // and the longitude span is within 0.0005. At zoom 15, for example, the 320-point width would
    // span 320 × 360 / (256 × 32768) ≈ 0.01373°.
    EXPECT_NEAR(shown.span.longitudeDelta, 0.013695, 0.0005);
    EXPECT_GE(shown.span.latitudeDelta, 0.004913 - 1e-6);

    map->setCenterCoordinate({23.14, 113.34}, true); // animated through the scheduler
    // An animated move leaves the centre in place until the scheduler runs; after 0.15 s the
    // centre is between the two points, and after 0.45 s in all it has arrived exactly.
    EXPECT_NEAR(map->centerCoordinate().latitude, 23.13, 1e-9);
    scheduler->advance(0.15);
    EXPECT_GT(map->centerCoordinate().latitude, 23.13);
    EXPECT_LT(map->centerCoordinate().latitude, 23.14);
    scheduler->advance(0.3);
    EXPECT_EQ(map->centerCoordinate(), (Coordinate{23.14, 113.34}));
}

TEST_F(MapViewTest, PlacesViewsAtTheirPointsAndReusesThemByIdentifier)
{
    const auto a = mapViewTestPoint(23.13, 113.33);
    const auto b = mapViewTestPoint(23.1305, 113.3305);
    map->addAnnotations({a, b});
    // Adding an annotation already on the map is ignored: there are still two views made, two
    // reported added and two annotations.
    map->addAnnotation(a); // already there
    EXPECT_EQ(delegate.made, 2);
    EXPECT_EQ(delegate.added, 2);
    ASSERT_EQ(map->annotations().size(), 2u);
    AnnotationView *viewA = map->viewForAnnotation(a.get());
    ASSERT_TRUE(viewA);
    EXPECT_EQ(viewA->annotation(), a.get());
    // Each view's centre is its projected point, so a's view sits at the map's centre.
    EXPECT_EQ(viewA->center(), QPointF(160, 240));
    EXPECT_EQ(map->viewForAnnotation(b.get())->center(), map->convertCoordinate(b->coordinate(), map));

    map->removeAnnotations(map->annotations());
    EXPECT_TRUE(map->annotations().empty());
    map->addAnnotation(mapViewTestPoint(23.131, 113.331));
    // After both are removed, the delegate is asked a third time, but the view comes from the
    // reuse queue, so made stays at 2.
    EXPECT_EQ(delegate.made, 2); // a kept view came back
    EXPECT_EQ(delegate.asked, 3);

    // Without a view of the delegate's, a point gets the red pin, its tip on the point.
    delegate.useTestPins = false;
    const auto plain = mapViewTestPoint(23.129, 113.329);
    map->addAnnotation(plain);
    auto *pin = qobject_cast<PinAnnotationView *>(map->viewForAnnotation(plain.get()));
    ASSERT_TRUE(pin);
    EXPECT_EQ(pin->pinColor(), PinAnnotationView::PinColor::Red);
    // The default pin is placed with its bottom edge, its tip, on the projected point rather than
    // with its centre there.
    EXPECT_NEAR(pin->frame().bottom(), map->convertCoordinate(plain->coordinate(), map).y(), 1e-6);
    driver.tap(pin);
    ASSERT_TRUE(pin->calloutBubble());
    EXPECT_TRUE(driver.visibleTexts().contains(QStringLiteral("天河路 1 号")));
}

TEST_F(MapViewTest, ATapSelectsOneViewAndItsCalloutTakesTapsOutsideThePin)
{
    const auto a = mapViewTestPoint(23.13, 113.33);
    const auto b = mapViewTestPoint(23.1295, 113.3315);
    map->addAnnotations({a, b});
    // The delegate made these views, so they are MapViewTestPin, and the casts reach the callout
    // and the button.
    auto *pinA = static_cast<MapViewTestPin *>(map->viewForAnnotation(a.get()));
    auto *pinB = static_cast<MapViewTestPin *>(map->viewForAnnotation(b.get()));

    driver.tap(pinA);
    EXPECT_TRUE(pinA->isSelected());
    EXPECT_EQ(pinA->callout->superview(), pinA);
    driver.tap(pinA); // selecting it again neither adds nor removes the callout
    EXPECT_EQ(pinA->subviewsOfType<Button>().size(), 1u);
    EXPECT_TRUE(pinA->isSelected());

    // The button lies outside the pin's 20 × 25 bounds.
    EXPECT_FALSE(pinA->bounds().contains(pinA->button->convertRectTo(pinA->button->bounds(), pinA)));
    // The tap reaches the button only through the pointInside override, and it does not deselect
    // the pin.
    EXPECT_TRUE(driver.tap(pinA->button));
    EXPECT_EQ(pinA->taps, 1);
    EXPECT_TRUE(pinA->isSelected());

    driver.tap(pinB);
    // Selecting b deselects a, so only one annotation is selected at a time.
    EXPECT_FALSE(pinA->isSelected());
    EXPECT_EQ(map->selectedAnnotations(), std::vector<Annotation *>{b.get()});
    // The point (20, 460) in map coordinates is converted to window coordinates for the tap; a tap
    // that hits no view clears the selection and removes b's callout.
    driver.tapAt(map->convertPointTo(QPointF(20, 460), nullptr)); // empty map
    EXPECT_TRUE(map->selectedAnnotations().empty());
    EXPECT_FALSE(pinB->callout->superview());
}

TEST_F(MapViewTest, ShowingTheUserStartsTheLocationManagerAndReportsFixesAndFailures)
{
    StandInLocationManager location;
    map->setLocationManager(&location);
    map->setUserTrackingMode(MapView::UserTrackingMode::Follow);
    map->setShowsUserLocation(true);
    // Showing the user with a manager set starts updates and asks for authorisation once.
    EXPECT_TRUE(location.isUpdating());
    EXPECT_EQ(location.authorizationRequestCount(), 1);

    ASSERT_TRUE(location.deliverFix(mapViewTestFix(23.125, 113.32)));
    ASSERT_EQ(delegate.fixes.size(), 1u);
    EXPECT_EQ(delegate.fixes[0].first, (Coordinate{23.125, 113.32}));
    // The flag is true for a fix while updating; in Follow mode the map also recentres on the fix.
    EXPECT_TRUE(delegate.fixes[0].second);
    EXPECT_EQ(map->centerCoordinate(), (Coordinate{23.125, 113.32})); // follow
    ASSERT_TRUE(map->userLocation());
    EXPECT_TRUE(map->viewForAnnotation(map->userLocation()));
    EXPECT_TRUE(map->annotations().empty()); // the user's location is the map's own

    map->setShowsUserLocation(false);
    EXPECT_FALSE(location.isUpdating());
    // Hiding the user stops the manager and drops the user location, so the fixes the test then
    // forces through reach no delegate.
    EXPECT_FALSE(map->userLocation());
    location.startUpdatingLocation();
    location.deliverFix(mapViewTestFix(23.2, 113.4));
    EXPECT_EQ(delegate.fixes.size(), 1u); // not shown: not reported

    location.stopUpdatingLocation();
    // Showing the user again under Denied reports exactly one failure to the delegate.
    location.setAuthorizationStatus(LocationManager::Authorization::Denied);
    map->setShowsUserLocation(true);
    EXPECT_EQ(delegate.failures.size(), 1);
}
