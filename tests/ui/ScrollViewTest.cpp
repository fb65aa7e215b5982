/*
 * Exercises ScrollView through ListsFixture's window and driver, with a ScrollRecorder as delegate
 * that logs callbacks by name. Each test starts from a 320 by 400 scroll view over 2000 points of
 * content at offset zero. It then drags, flicks, scrolls the wheel, zooms or pinches, and advances
 * virtual time before checking the offset and the order of callbacks. Moves made in code report
 * only didScroll; user gestures and animations add the dragging, decelerating, scrolling-animation
 * and zooming events.
 */
#include "platform/ui/ScrollView.h"

#include "ListsFixture.h"
#include "platform/ui/ScrollViewDelegate.h"

using namespace pf;

namespace {

// Records scroll events by name, with didEndDragging's flag.
class ScrollRecorder : public ScrollViewDelegate {
public:
    // Named callbacks in order; didScroll is only counted in scrolls so it cannot flood this list.
    QStringList events;
    // Returned as the view to zoom; null leaves nothing to zoom, as the last test shows.
    View *zoomView = nullptr;
    int scrolls = 0;
    // The scale last passed to didEndZooming.
    double endZoomScale = 0;

    void scrollViewDidScroll(ScrollView *) override { ++scrolls; }
    void scrollViewWillBeginDragging(ScrollView *) override { events << "willBeginDragging"; }
    void scrollViewDidEndDragging(ScrollView *, bool decelerate) override
    {
        events << (decelerate ? "didEndDragging(decelerate)" : "didEndDragging");
    }
    void scrollViewWillBeginDecelerating(ScrollView *) override { events << "willBeginDecelerating"; }
    void scrollViewDidEndDecelerating(ScrollView *) override { events << "didEndDecelerating"; }
    void scrollViewDidEndScrollingAnimation(ScrollView *) override { events << "didEndScrollingAnimation"; }
    View *viewForZoomingInScrollView(ScrollView *) override { return zoomView; }
    void scrollViewWillBeginZooming(ScrollView *, View *) override { events << "willBeginZooming"; }
    void scrollViewDidEndZooming(ScrollView *, View *, double scale) override
    {
        events << "didEndZooming";
        endZoomScale = scale;
    }
};

class ScrollViewTest : public ListsFixture {
protected:
    ScrollViewTest()
    {
        scroll = new ScrollView(QRectF(0, 0, 320, 400));
        scroll->setContentSize({320, 2000});
        scroll->setDelegate(&recorder);
        // Placed in the fixture's window so hit tests and driver touches reach it.
        window.addSubview(scroll);
    }

    ScrollRecorder recorder;
    ScrollView *scroll;
};

} // namespace

TEST_F(ScrollViewTest, BoundsOriginIsTheContentOffsetAndMovesSubviews)
{
    auto *child = new View(QRectF(10, 500, 50, 50));
    scroll->addSubview(child);
    scroll->setContentOffset({0, 450});
    EXPECT_EQ(scroll->bounds().topLeft(), QPointF(0, 450));
    // At offset (0,450), the child at content y 500 shows at window y 500 − 450 = 50.
    EXPECT_EQ(child->convertPointTo({0, 0}, nullptr), QPointF(10, 50));
    // Taps land in content coordinates.
    EXPECT_EQ(window.hitTest({20, 60}), child);
    // One setContentOffset gives exactly one didScroll.
    EXPECT_EQ(recorder.scrolls, 1);
    EXPECT_TRUE(recorder.events.isEmpty()) << "code moves tell only didScroll";
}

TEST_F(ScrollViewTest, DragThatStopsBeforeLiftingDoesNotDecelerate)
{
    // The finger stops before lifting, so there is no release velocity: the content moves the
    // dragged 100 points and no deceleration starts.
    dragAndHold(at(160, 300), at(160, 200));
    EXPECT_EQ(scroll->contentOffset(), QPointF(0, 100));
    EXPECT_EQ(recorder.events, QStringList({"willBeginDragging", "didEndDragging"}));
    EXPECT_FALSE(scroll->isDecelerating());
}

TEST_F(ScrollViewTest, FlickDeceleratesThenReportsTheEnd)
{
    // Short steps of 0.016 s leave speed at release, so deceleration begins.
    driver.drag(at(160, 300), at(160, 200), 5, 0.016);
    EXPECT_EQ(recorder.events,
              QStringList({"willBeginDragging", "didEndDragging(decelerate)", "willBeginDecelerating"}));
    EXPECT_TRUE(scroll->isDecelerating());
    const qreal released = scroll->contentOffset().y();
    advance(5);
    EXPECT_FALSE(scroll->isDecelerating());
    EXPECT_GT(scroll->contentOffset().y(), released + 100)
        << "the content keeps moving after the finger leaves";
    EXPECT_EQ(recorder.events.last(), "didEndDecelerating");
    // The end of deceleration is reported exactly once.
    EXPECT_EQ(recorder.events.count("didEndDecelerating"), 1);
}

TEST_F(ScrollViewTest, PullingPastTheTopRubberBandsAndBouncesBack)
{
    // Dragging down 200 points from offset zero pulls past the top; the offset ends between −200
    // and 0 because the content resists beyond the edge.
    driver.drag(at(160, 100), at(160, 300), 10, 0.1);
    const qreal pulled = scroll->contentOffset().y();
    EXPECT_LT(pulled, 0);
    EXPECT_GT(pulled, -200) << "content follows the finger less than one to one beyond the edge";
    EXPECT_EQ(recorder.events.last(), "willBeginDecelerating");
    advance(2);
    EXPECT_EQ(scroll->contentOffset(), QPointF(0, 0));
    EXPECT_EQ(recorder.events.last(), "didEndDecelerating");

    recorder.events.clear();
    // With bounces off, the offset stays clamped at 0 and no deceleration starts.
    scroll->setBounces(false);
    driver.drag(at(160, 100), at(160, 300), 10, 0.016);
    EXPECT_EQ(scroll->contentOffset(), QPointF(0, 0));
    EXPECT_EQ(recorder.events, QStringList({"willBeginDragging", "didEndDragging"}));
}

TEST_F(ScrollViewTest, InsetsAllowNegativeRestingOffsets)
{
    scroll->setContentInset({60, 0, 0, 0});
    // A top inset of 60 lowers the minimum to −60; the maximum stays 2000 − 400 = 1600, since the
    // bottom inset is zero.
    EXPECT_EQ(scroll->minimumContentOffset(), QPointF(0, -60));
    EXPECT_EQ(scroll->maximumContentOffset(), QPointF(0, 1600));
    scroll->setContentOffset({0, -60});
    // A small drag from a resting −60 settles back to −60, which is in range.
    driver.drag(at(160, 200), at(160, 210), 5, 0.2);
    advance(2);
    EXPECT_EQ(scroll->contentOffset(), QPointF(0, -60));
    // Dropping the inset moves content at rest back into range.
    scroll->setContentInset({});
    EXPECT_EQ(scroll->contentOffset(), QPointF(0, 0));
}

TEST_F(ScrollViewTest, PagingSettlesOnOnePageAtATime)
{
    // Four pages of 320 points side by side.
    scroll->setContentSize({320 * 4, 400});
    scroll->setPagingEnabled(true);
    // A short slow drag springs back to the page it started on.
    driver.drag(at(200, 200), at(150, 200), 5, 0.2);
    advance(1);
    // Only 50 points were dragged slowly, short of half a page (160), so it springs back to 0.
    EXPECT_EQ(scroll->contentOffset(), QPointF(0, 0));
    // A fast flick turns one page even though less than half was dragged.
    recorder.events.clear();
    // 100 points is under half a page, but fast steps give enough speed to turn one page.
    driver.drag(at(250, 200), at(150, 200), 4, 0.016);
    advance(1);
    EXPECT_EQ(scroll->contentOffset(), QPointF(320, 0));
    EXPECT_EQ(recorder.events, QStringList({"willBeginDragging", "didEndDragging(decelerate)",
                                            "willBeginDecelerating", "didEndDecelerating"}));
    // Dragging more than half a page turns it without a flick.
    driver.drag(at(300, 200), at(100, 200), 10, 0.2);
    advance(1);
    // 200 points is over half of 320, so it moves from 320 to 640.
    EXPECT_EQ(scroll->contentOffset(), QPointF(640, 0));
}

TEST_F(ScrollViewTest, AnimatedScrollReportsItsEndOnlyWhenAnimated)
{
    // The animated set leaves the offset unchanged until the scheduler runs.
    scroll->setContentOffset({0, 300}, true);
    EXPECT_EQ(scroll->contentOffset(), QPointF(0, 0)) << "the animation runs on the scheduler";
    EXPECT_TRUE(scroll->isScrollAnimating());
    advance(ScrollView::kAnimationDuration / 2);
    EXPECT_GT(scroll->contentOffset().y(), 0);
    EXPECT_LT(scroll->contentOffset().y(), 300);
    // The total advanced is 1.5 times the duration, past the end, so the offset is exactly 300.
    advance(ScrollView::kAnimationDuration);
    EXPECT_EQ(scroll->contentOffset(), QPointF(0, 300));
    EXPECT_EQ(recorder.events, QStringList({"didEndScrollingAnimation"}));

    // An animated scroll interrupted by a drag ends without the event.
    recorder.events.clear();
    scroll->setContentOffset({0, 900}, true);
    advance(0.05);
    // The drag lands 0.05 s into the animation and takes it over.
    driver.drag(at(160, 300), at(160, 250), 5, 0.2);
    advance(1);
    EXPECT_FALSE(recorder.events.contains("didEndScrollingAnimation"));
    EXPECT_FALSE(scroll->isScrollAnimating());
}

TEST_F(ScrollViewTest, WheelAndDisabledScrolling)
{
    // A wheel delta of −120 moves the content offset down by 120.
    driver.scroll(scroll, {0, -120});
    EXPECT_EQ(scroll->contentOffset(), QPointF(0, 120));
    // +500 would give −380, but the wheel clamps at the top.
    driver.scroll(scroll, {0, 500});
    EXPECT_EQ(scroll->contentOffset(), QPointF(0, 0)) << "the wheel stops at the edge";

    scroll->setScrollEnabled(false);
    // With scrolling disabled, drags and wheel are both ignored and no delegate events fire.
    driver.drag(at(160, 300), at(160, 100), 10, 0.1);
    driver.scroll(scroll, {0, -120});
    EXPECT_EQ(scroll->contentOffset(), QPointF(0, 0));
    EXPECT_TRUE(recorder.events.isEmpty());
}

TEST_F(ScrollViewTest, ContentNarrowerThanTheViewDoesNotMoveSideways)
{
    // Content is as wide as the view, so the sideways part of the drag is dropped and only the 100
    // vertical points apply.
    driver.drag(at(100, 300), at(250, 200), 10, 0.1);
    EXPECT_EQ(scroll->contentOffset().x(), 0);
    EXPECT_EQ(scroll->contentOffset().y(), 100);
}

TEST_F(ScrollViewTest, ZoomScalesTheViewWithinItsRange)
{
    auto *picture = new View(QRectF(0, 0, 320, 400));
    scroll->addSubview(picture);
    auto *corner = new View(QRectF(100, 150, 40, 40));
    picture->addSubview(corner);
    scroll->setContentSize({320, 400});
    recorder.zoomView = picture;
    scroll->setMinimumZoomScale(1);
    scroll->setMaximumZoomScale(3);

    // 5 is clamped to the maximum of 3, and the 320 by 400 content scales to 960 by 1200.
    scroll->setZoomScale(5);
    EXPECT_EQ(scroll->zoomScale(), 3);
    EXPECT_EQ(scroll->contentSize(), QSizeF(960, 1200));
    scroll->setZoomScale(2);
    EXPECT_EQ(scroll->zoomScale(), 2);
    // The middle stays in the middle.
    EXPECT_EQ(scroll->contentOffset(), QPointF(160, 200));
    // Touches reach subviews of the zoomed view at their scaled place.
    const QPointF cornerOnScreen = QPointF(120, 170) * 2 - scroll->contentOffset();
    // corner's middle (120,170) in picture points, times 2, minus the offset (160,200), lands at
    // (80,140) in the window.
    EXPECT_EQ(window.hitTest(cornerOnScreen), corner);

    // The 160 by 200 rect fills the 320 by 400 view at scale 2 with the offset at the origin; it
    // is animated, hence the advance.
    scroll->zoomToRect({0, 0, 160, 200}, true);
    advance(1);
    EXPECT_EQ(scroll->zoomScale(), 2);
    EXPECT_EQ(scroll->contentOffset(), QPointF(0, 0));
    EXPECT_EQ(recorder.events, QStringList({"willBeginZooming", "didEndZooming"}));
}

TEST_F(ScrollViewTest, PinchBeyondTheRangeSettlesBack)
{
    auto *picture = new View(QRectF(0, 0, 320, 400));
    scroll->addSubview(picture);
    scroll->setContentSize({320, 400});
    recorder.zoomView = picture;
    scroll->setMaximumZoomScale(2);
    scroll->beginPinch({160, 200});
    // A pinch factor of 4 exceeds the maximum of 2, but the scale lands strictly between them,
    // showing resistance past the range.
    scroll->changePinch(4);
    EXPECT_GT(scroll->zoomScale(), 2) << "the fingers may stretch beyond the range";
    EXPECT_LT(scroll->zoomScale(), 4);
    scroll->endPinch();
    advance(1);
    // On release it animates back to 2, and didEndZooming reports that settled scale.
    EXPECT_EQ(scroll->zoomScale(), 2);
    EXPECT_EQ(recorder.events, QStringList({"willBeginZooming", "didEndZooming"}));
    EXPECT_EQ(recorder.endZoomScale, 2);

    // Without a view for zooming nothing zooms.
    recorder.zoomView = nullptr;
    scroll->setZoomScale(1.5);
    // With no view to zoom, setZoomScale is ignored and the scale stays 2.
    EXPECT_EQ(scroll->zoomScale(), 2);
}
