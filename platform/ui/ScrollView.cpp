/*
 * Implements a scroll view whose content offset is the origin of its bounds. A pan gesture drags
 * the content, and a per-frame ticker runs either a timed animation (scrolling, settling on a
 * page, zooming) or a deceleration with friction and spring. Every offset change goes through
 * applyOffset, which moves the bounds, places the indicators and notifies the delegate. m_motion,
 * m_dragging, m_pinching and m_settling together say what is moving the content. Insets widen the
 * offset range at each edge and animate on a timer of their own.
 */
#include "platform/ui/ScrollView.h"

#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ScrollViewDelegate.h"

#include <algorithm>
#include <cmath>

namespace pf {

namespace {

// One frame at 60 per second; the ticker, the inset animation and the release check in endDrag all
// use it.
constexpr double kFrame = 1.0 / 60.0;
// Below this speed (points per second) a deceleration ends.
constexpr double kRestSpeed = 12;
// A flick faster than this turns the page even when less than half of it was dragged.
constexpr double kPageFlickSpeed = 250;
// Stiffness of the spring that pulls an overshooting edge back (radians per second).
constexpr double kSpring = 14;
constexpr double kIndicatorWidth = 2.5;
constexpr double kIndicatorMargin = 1.5;
// An indicator bar is never shorter than this, and it is not shown when its track is no longer
// than this.
constexpr double kIndicatorMinLength = 8;
// Seconds the indicators stay visible after motion ends, before their alpha is set to 0.
constexpr double kIndicatorLinger = 0.5;

double easeInOut(double t)
{
    t = std::clamp(t, 0.0, 1.0);
    // Quadratic ease-in-out: t = 0.25 gives 0.125, t = 0.5 gives 0.5 and t = 0.75 gives 0.875.
    return t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2;
}

double easeOut(double t)
{
    t = std::clamp(t, 0.0, 1.0);
    // Cubic ease-out: t = 0.5 already gives 0.875.
    return 1 - std::pow(1 - t, 3);
}

// How far content follows a finger that pulls it beyond an edge: less and less the further it goes.
double rubberBand(double overshoot, double dimension)
{
    if (dimension <= 0)
        return 0;
    const double sign = overshoot < 0 ? -1 : 1;
    const double d = std::abs(overshoot);
    // For example, with 568-point bounds an overshoot of 100 gives (1 - 1/(0.0968 + 1)) * 568 ≈ 50
    // points; the result stays below the full dimension however far the finger goes.
    return sign * (1 - 1 / (d * 0.55 / dimension + 1)) * dimension;
}

} // namespace

ScrollView::ScrollView(const QRectF &frame) : View(frame)
{
    // Clipping hides the content that lies outside the bounds, which act as the window onto the
    // content.
    setClipsToBounds(true);
    auto pan = std::make_unique<PanGestureRecognizer>([this](PanGestureRecognizer &p) { handlePan(p); });
    pan->setCancelsTouchesInView(true);
    // A drag along an axis this view cannot scroll goes to an enclosing scroll view, unless a subclass
    // takes it for itself.
    pan->setShouldBegin([this](const PanGestureRecognizer &p) {
        const QPointF moved = p.translationInView(this);
        const bool horizontal = std::abs(moved.x()) > std::abs(moved.y());
        if (horizontal ? scrollsHorizontally() : scrollsVertically())
            return true;
        // Otherwise the subclass decides; the second argument is where the pan started, the
        // current location minus the translation.
        return takesPan(moved, p.locationInView(this) - moved);
    });
    // Keeps a raw pointer for setScrollEnabled, because the recognizer is moved into the view's
    // own list.
    m_pan = pan.get();
    addGestureRecognizer(std::move(pan));

    // Both indicators start with alpha 0 as ordinary subviews; updateIndicators keeps them above
    // the content.
    for (View **indicator : {&m_verticalIndicator, &m_horizontalIndicator}) {
        *indicator = new View;
        (*indicator)->setBackgroundColor(Color::white(0, 0.35f));
        (*indicator)->setCornerRadius(kIndicatorWidth / 2);
        (*indicator)->setUserInteractionEnabled(false);
        (*indicator)->setAlpha(0);
        addSubview(*indicator);
    }
}

ScrollView::~ScrollView()
{
    stopTicker();
    // A pending indicator-hide callback captures this, so it is cancelled along with the view.
    Scheduler::shared().cancel(m_indicatorHide);
}

// Geometry

void ScrollView::setContentSize(const QSizeF &size)
{
    // An equal size returns early and skips the indicator update.
    if (size == m_contentSize)
        return;
    m_contentSize = size;
    updateIndicators();
}

void ScrollView::setContentInset(const EdgeInsets &inset)
{
    m_inset = inset;
    updateIndicators();
    // Content at rest moves into the new range; moving content settles there by itself.
    if (!m_dragging && m_motion == Motion::None && !m_pinching) {
        const QPointF offset = contentOffset();
        const QPointF inside = clamped(offset);
        if (inside != offset)
            applyOffset(inside);
    }
}

void ScrollView::animateContentInset(const EdgeInsets &inset, double duration)
{
    // A new inset animation replaces any one still running.
    m_insetTimer.cancel();
    if (duration <= 0) {
        setContentInset(inset);
        return;
    }
    // Interpolates from the inset at the time of the call, which may be partway through a
    // cancelled animation.
    const EdgeInsets from = m_inset;
    // m_insetTarget holds the final inset while the frames pass through the values in between.
    m_insetTarget = inset;
    const double start = Scheduler::shared().now();
    m_insetTimer = Timer::every(kFrame, this, [this, from, inset, start, duration] {
        const double t = std::clamp((Scheduler::shared().now() - start) / duration, 0.0, 1.0);
        const double f = easeInOut(t);
        auto mix = [f](qreal a, qreal b) { return a + (b - a) * f; };
        // Content resting on an edge rides along with it, as a header opening or closing carries it.
        const bool resting = !m_dragging && m_motion == Motion::None && !m_pinching;
        const QPointF offset = contentOffset();
        // Checked against the old range before the inset is set, so content flush with the top
        // edge follows that edge as it grows or shrinks.
        const bool atTop = resting && offset.y() == minimumContentOffset().y();
        // Following the bottom edge needs a real range; when min and max are equal, the top case
        // already applies.
        const bool atBottom = resting && !atTop && offset.y() == maximumContentOffset().y() &&
                              maximumContentOffset().y() > minimumContentOffset().y();
        // The last frame sets the exact target inset instead of a mixed value.
        setContentInset(t >= 1 ? inset
                               : EdgeInsets{mix(from.top, inset.top), mix(from.left, inset.left),
                                            mix(from.bottom, inset.bottom), mix(from.right, inset.right)});
        if (atTop)
            applyOffset({contentOffset().x(), minimumContentOffset().y()});
        else if (atBottom)
            applyOffset({contentOffset().x(), maximumContentOffset().y()});
        if (t >= 1)
            m_insetTimer.cancel();
    });
}

QPointF ScrollView::minimumContentOffset() const
{
    // The top and left insets let the offset go negative: a top inset of 60 allows y = -60.
    return {-m_inset.left, -m_inset.top};
}

QPointF ScrollView::maximumContentOffset() const
{
    const QSizeF size = bounds().size();
    const QPointF min = minimumContentOffset();
    // For example, content 320 × 1000 with no bottom inset in 320 × 568 bounds gives a maximum y
    // of 432; content shorter than the bounds makes the maximum equal the minimum.
    return {std::max(min.x(), m_contentSize.width() + m_inset.right - size.width()),
            std::max(min.y(), m_contentSize.height() + m_inset.bottom - size.height())};
}

QPointF ScrollView::clamped(const QPointF &offset) const
{
    const QPointF min = minimumContentOffset();
    const QPointF max = maximumContentOffset();
    return {std::clamp(offset.x(), min.x(), max.x()), std::clamp(offset.y(), min.y(), max.y())};
}

bool ScrollView::scrollsHorizontally() const
{
    // alwaysBounce lets an axis be dragged even when the content fits.
    return m_alwaysBounceHorizontal || maximumContentOffset().x() > minimumContentOffset().x();
}

bool ScrollView::scrollsVertically() const
{
    return m_alwaysBounceVertical || maximumContentOffset().y() > minimumContentOffset().y();
}

void ScrollView::setContentOffset(const QPointF &offset, bool animated)
{
    if (!animated) {
        // An offset set without animation first ends any motion, so no deceleration tick
        // overwrites it on the next frame.
        stopScrolling();
        applyOffset(offset);
        return;
    }
    // Animating to the current offset does nothing and sends no end-of-animation callback.
    if (offset == contentOffset())
        return;
    stopTicker();
    m_motion = Motion::Animating;
    // Clearing m_settling makes tick use easeInOut, and makes finishMotion report the end of a
    // scrolling animation.
    m_settling = false;
    m_from = contentOffset();
    m_to = offset;
    m_animationStart = Scheduler::shared().now();
    m_duration = kAnimationDuration;
    showIndicators();
    startTicker();
}

void ScrollView::scrollRectToVisible(const QRectF &rect, bool animated)
{
    const QRectF visible = bounds();
    QPointF target = visible.topLeft();
    // A rect wider than the bounds, or one that starts left of them, aligns its left edge; a rect
    // that only runs past the right edge scrolls just far enough to show that edge.
    if (rect.width() >= visible.width() || rect.left() < visible.left())
        target.setX(rect.left());
    else if (rect.right() > visible.right())
        target.setX(rect.right() - visible.width());
    if (rect.height() >= visible.height() || rect.top() < visible.top())
        target.setY(rect.top());
    else if (rect.bottom() > visible.bottom())
        target.setY(rect.bottom() - visible.height());
    // The target is clamped, so scrolling to a rect near an edge keeps the offset in range.
    setContentOffset(clamped(target), animated);
}

void ScrollView::applyOffset(const QPointF &offset)
{
    // An unchanged offset returns without calling the delegate, so scrollViewDidScroll follows
    // only real moves.
    if (offset == contentOffset())
        return;
    // The bounds origin is the content offset; subviews appear shifted by it.
    setBoundsOrigin(offset);
    updateIndicators();
    contentOffsetChanged();
    if (m_delegate)
        m_delegate->scrollViewDidScroll(this);
}

void ScrollView::frameChanged()
{
    updateIndicators();
    // The offset stays the same, but what is visible changes with the frame, so both hooks run.
    contentOffsetChanged();
}

void ScrollView::layoutSubviews()
{
    updateIndicators();
}

void ScrollView::setScrollEnabled(bool enabled)
{
    m_scrollEnabled = enabled;
    m_pan->setEnabled(enabled);
    // Disabling during a drag drops it without endDrag, so no end-of-drag callback or deceleration
    // follows.
    if (!enabled && m_dragging) {
        m_dragging = false;
        hideIndicatorsSoon();
    }
}

// Motion

void ScrollView::stopScrolling()
{
    if (m_motion == Motion::None)
        return;
    stopTicker();
    m_motion = Motion::None;
    m_velocity = {};
    // An interrupted zoom animation jumps to its end scale at the current offset instead of
    // stopping partway.
    if (m_zoomAnimating) {
        m_zoomAnimating = false;
        applyZoom(m_zoomTo, contentOffset());
    }
    hideIndicatorsSoon();
}

void ScrollView::startTicker()
{
    // Resetting m_lastTick keeps the first dt from spanning the time the ticker was off.
    m_lastTick = Scheduler::shared().now();
    // One ticker serves every kind of motion; starting it while it runs only resets the clock.
    if (!m_ticker)
        m_ticker = Scheduler::shared().every(kFrame, this, [this] { tick(); });
}

void ScrollView::stopTicker()
{
    if (m_ticker)
        Scheduler::shared().cancel(m_ticker);
    m_ticker = 0;
}

void ScrollView::tick()
{
    const double now = Scheduler::shared().now();
    const double dt = std::max(0.0, now - m_lastTick);
    m_lastTick = now;

    if (m_motion == Motion::Animating || m_settling) {
        // A zero duration counts as finished on the first tick.
        const double t = m_duration > 0 ? (now - m_animationStart) / m_duration : 1;
        const double f = m_settling ? easeOut(t) : easeInOut(t);
        const QPointF offset = m_from + (m_to - m_from) * f;
        if (m_zoomAnimating) {
            applyZoom(m_zoomFrom + (m_zoomTo - m_zoomFrom) * f, offset);
        } else {
            // The last frame lands exactly on m_to, so easing leaves no rounding drift.
            applyOffset(t >= 1 ? m_to : offset);
        }
        if (t >= 1)
            finishMotion();
        return;
    }

    // Deceleration, axis by axis: friction inside the range, a damped spring beyond an edge.
    const QPointF min = minimumContentOffset();
    const QPointF max = maximumContentOffset();
    QPointF offset = contentOffset();
    // m_decelerationRate is the share of speed kept per millisecond; at 0.998, one 60 Hz frame
    // keeps 0.998^16.7 ≈ 0.967.
    const double keep = std::pow(m_decelerationRate, dt * 1000);
    bool moving = false;
    auto step = [&](double &x, double &v, double lo, double hi) {
        // Without bouncing, the offset stops at the edge and its speed there is set to zero.
        if (!m_bounces) {
            x = std::clamp(x + v * dt, lo, hi);
            v = (x == lo || x == hi) ? 0 : v * keep;
            if (std::abs(v) < kRestSpeed)
                v = 0;
            moving = moving || v != 0;
            return;
        }
        const double edge = std::clamp(x, lo, hi);
        const double over = x - edge;
        if (over == 0) {
            x += v * dt;
            v *= keep;
            // Inside the range, slow content stops; if a step carried it past an edge, it keeps
            // counting as moving so the spring branch takes over on the next frame.
            if (std::abs(v) < kRestSpeed && x >= lo && x <= hi)
                v = 0;
            moving = moving || v != 0 || x < lo || x > hi;
            return;
        }
        // Beyond an edge: a critically damped spring pulls the content back.
        v += (-kSpring * kSpring * over - 2 * kSpring * v) * dt;
        x += v * dt;
        const double after = x - edge;
        // Snaps to the edge once within half a point and slower than 20 points/s, or as soon as a
        // step crosses the edge.
        if ((std::abs(after) < 0.5 && std::abs(v) < 20) || (after != 0 && (after > 0) != (over > 0))) {
            x = edge;
            v = 0;
        } else {
            moving = true;
        }
    };
    double x = offset.x(), y = offset.y();
    double vx = m_velocity.x(), vy = m_velocity.y();
    step(x, vx, min.x(), max.x());
    step(y, vy, min.y(), max.y());
    m_velocity = {vx, vy};
    applyOffset({x, y});
    // Ends once neither axis is moving or lying beyond its edge.
    if (!moving)
        finishMotion();
}

void ScrollView::finishMotion()
{
    // The state is captured before it is reset, because it decides which delegate callback
    // follows.
    const Motion motion = m_motion;
    const bool settling = m_settling;
    const bool zoomed = m_zoomAnimating;
    stopTicker();
    m_motion = Motion::None;
    m_settling = false;
    m_zoomAnimating = false;
    m_velocity = {};
    hideIndicatorsSoon();
    if (!m_delegate)
        return;
    // Zoom ends come first; a paging settle has m_motion set to Decelerating, so it, like a real
    // deceleration, reports scrollViewDidEndDecelerating.
    if (zoomed) {
        m_delegate->scrollViewDidEndZooming(this, zoomView(), m_zoom);
    } else if (motion == Motion::Animating && !settling) {
        m_delegate->scrollViewDidEndScrollingAnimation(this);
    } else {
        m_delegate->scrollViewDidEndDecelerating(this);
    }
}

// Dragging

void ScrollView::handlePan(PanGestureRecognizer &pan)
{
    switch (pan.state()) {
    case GestureRecognizer::State::Began:
        // Decides once per gesture whether the subclass takes the pan; the choice holds until the
        // gesture ends or is cancelled.
        m_customPan =
            takesPan(pan.translationInView(this), pan.locationInView(this) - pan.translationInView(this));
        if (!m_customPan)
            beginDrag();
        // Began also applies its first translation, as Changed does.
        [[fallthrough]];
    case GestureRecognizer::State::Changed:
        if (m_customPan)
            panMoved(pan.translationInView(this));
        else if (m_dragging)
            dragTo(pan.translationInView(this));
        break;
    case GestureRecognizer::State::Ended:
    case GestureRecognizer::State::Recognized:
        if (m_customPan)
            panEnded(pan.velocityInView(this));
        else if (m_dragging)
            endDrag(pan.velocityInView(this));
        m_customPan = false;
        break;
    case GestureRecognizer::State::Cancelled:
        // A cancelled pan ends with zero velocity, so the content only settles back into range.
        if (m_customPan)
            panEnded({});
        else if (m_dragging)
            endDrag({});
        m_customPan = false;
        break;
    case GestureRecognizer::State::Possible:
        break;
    }
}

void ScrollView::beginDrag()
{
    // Touching moving content stops it, and the drag starts from where it stopped.
    stopScrolling();
    m_dragging = true;
    m_dragStartOffset = contentOffset();
    showIndicators();
    if (m_delegate)
        m_delegate->scrollViewWillBeginDragging(this);
}

void ScrollView::dragTo(const QPointF &translation)
{
    QPointF target = m_dragStartOffset;
    // An axis that cannot scroll ignores the finger's movement along it.
    if (scrollsHorizontally())
        target.setX(target.x() - translation.x());
    if (scrollsVertically())
        target.setY(target.y() - translation.y());
    // With bouncing, an offset beyond an edge is rubber-banded instead of clamped.
    applyOffset(m_bounces ? rubberBanded(target) : clamped(target));
}

QPointF ScrollView::rubberBanded(const QPointF &offset) const
{
    const QPointF edge = clamped(offset);
    const QSizeF size = bounds().size();
    return {edge.x() + rubberBand(offset.x() - edge.x(), size.width()),
            edge.y() + rubberBand(offset.y() - edge.y(), size.height())};
}

QPointF ScrollView::pageTarget(const QPointF &velocity) const
{
    const QSizeF page = bounds().size();
    auto axis = [](double offset, double start, double v, double size, double lo, double hi) {
        if (size <= 0)
            return offset;
        // For example, with 320-point pages, a drag that started at 640 allows pages 1 to 3;
        // released at 700 with content speed +300 it gives floor(2.19) + 1 = 3, so the target is
        // 960.
        const double startPage = std::round(start / size);
        double target = std::round(offset / size);
        if (v > kPageFlickSpeed)
            target = std::floor(offset / size) + 1;
        else if (v < -kPageFlickSpeed)
            target = std::ceil(offset / size) - 1;
        target = std::clamp(target, startPage - 1, startPage + 1);
        return std::clamp(target * size, lo, hi);
    };
    const QPointF min = minimumContentOffset();
    const QPointF max = maximumContentOffset();
    const QPointF offset = contentOffset();
    // Velocity is the finger's; content moves the other way.
    return {axis(offset.x(), m_dragStartOffset.x(), -velocity.x(), page.width(), min.x(), max.x()),
            axis(offset.y(), m_dragStartOffset.y(), -velocity.y(), page.height(), min.y(), max.y())};
}

void ScrollView::endDrag(const QPointF &velocity)
{
    m_dragging = false;
    // Flips the finger's velocity into the content's velocity; an axis that cannot scroll gets
    // none.
    QPointF v(scrollsHorizontally() ? -velocity.x() : 0, scrollsVertically() ? -velocity.y() : 0);
    const QPointF offset = contentOffset();
    bool decelerate = false;
    if (m_paging) {
        m_to = pageTarget(velocity);
        decelerate = m_to != offset;
        if (decelerate) {
            m_from = offset;
            // Paging reuses the timed path in tick through m_settling, with ease-out.
            m_settling = true;
            m_animationStart = Scheduler::shared().now();
            m_duration = kAnimationDuration;
        }
    } else {
        const bool outside = clamped(offset) != offset;
        if (!m_bounces) {
            // Without bouncing, any velocity that would push into an edge on the next frame is
            // dropped.
            const QPointF next = clamped(offset + v * kFrame);
            if (next.x() == offset.x())
                v.setX(0);
            if (next.y() == offset.y())
                v.setY(0);
        }
        if (std::abs(v.x()) < kRestSpeed)
            v.setX(0);
        if (std::abs(v.y()) < kRestSpeed)
            v.setY(0);
        m_velocity = v;
        // Content left outside the range decelerates even with no speed, so the spring brings it
        // back.
        decelerate = outside || !v.isNull();
    }
    if (m_delegate)
        m_delegate->scrollViewDidEndDragging(this, decelerate);
    // m_dragging is checked again in case scrollViewDidEndDragging started a new drag.
    if (!decelerate || m_dragging) {
        if (!m_dragging)
            hideIndicatorsSoon();
        return;
    }
    m_motion = Motion::Decelerating;
    if (m_delegate)
        m_delegate->scrollViewWillBeginDecelerating(this);
    // Checked again because scrollViewWillBeginDecelerating may have stopped or changed the
    // motion.
    if (m_motion == Motion::Decelerating)
        startTicker();
}

void ScrollView::touchesBegan(const QPointF &)
{
    // A touch catches moving content where it is.
    stopScrolling();
}

void ScrollView::touchesMoved(const QPointF &) {}
void ScrollView::touchesEnded(const QPointF &) {}
void ScrollView::touchesCancelled() {}

bool ScrollView::wheelScrolled(const QPointF &delta)
{
    // With scrolling disabled, the wheel is not taken and the method returns false.
    if (!m_scrollEnabled)
        return false;
    const QPointF before = contentOffset();
    stopScrolling();
    QPointF target = before;
    if (scrollsVertically())
        target.setY(target.y() - delta.y());
    if (scrollsHorizontally())
        target.setX(target.x() - delta.x());
    target = clamped(target);
    // Returns false when the clamped target equals the current offset, as it does at an edge.
    if (target == before)
        return false;
    showIndicators();
    applyOffset(target);
    hideIndicatorsSoon();
    return true;
}

// Zooming

View *ScrollView::zoomView() const
{
    if (!m_delegate)
        return nullptr;
    View *view = m_delegate->viewForZoomingInScrollView(const_cast<ScrollView *>(this));
    // A view from the delegate that is not a direct subview is treated as no zoom view.
    return view && view->superview() == this ? view : nullptr;
}

void ScrollView::applyZoom(double scale, const QPointF &offset)
{
    View *view = zoomView();
    if (!view)
        return;
    m_zoom = scale;
    // Scaling about the top-left keeps the frame origin fixed, so the content size is simply the
    // frame size times the scale.
    view->setTransformOriginPoint(0, 0);
    view->setScale(scale);
    m_contentSize = view->frame().size() * scale;
    QPointF target = offset;
    // During a pinch the offset may leave the range; endPinch settles it afterwards.
    if (!m_pinching)
        target = clamped(offset);
    setBoundsOrigin(target);
    updateIndicators();
    contentOffsetChanged();
    if (m_delegate) {
        m_delegate->scrollViewDidScroll(this);
        m_delegate->scrollViewDidZoom(this);
    }
}

void ScrollView::setZoomScale(double scale, bool animated)
{
    View *view = zoomView();
    if (!view)
        return;
    // std::max keeps the range valid when m_maxZoom is below m_minZoom; every scale then becomes
    // m_minZoom.
    scale = std::clamp(scale, m_minZoom, std::max(m_minZoom, m_maxZoom));
    const QSizeF size = bounds().size();
    // Keep the content point in the middle of the bounds where it is.
    const QPointF middle =
        (contentOffset() + QPointF(size.width(), size.height()) / 2 - view->frame().topLeft()) / m_zoom;
    const QPointF target =
        middle * scale + view->frame().topLeft() - QPointF(size.width(), size.height()) / 2;
    if (!animated) {
        stopScrolling();
        applyZoom(scale, target);
        return;
    }
    // An animated call at the current scale does nothing, even if the offset would change.
    if (scale == m_zoom)
        return;
    animateZoom(view, scale, target);
}

void ScrollView::zoomToRect(const QRectF &rect, bool animated)
{
    View *view = zoomView();
    if (!view || rect.width() <= 0 || rect.height() <= 0)
        return;
    const QSizeF size = bounds().size();
    // Uses the scale at which the rect fills the bounds along its tighter side: a 160 × 100 rect
    // in 320 × 568 bounds gives min(2, 5.68) = 2, then clamped to the zoom range.
    const double scale = std::clamp(std::min(size.width() / rect.width(), size.height() / rect.height()),
                                    m_minZoom, std::max(m_minZoom, m_maxZoom));
    const QPointF target =
        rect.center() * scale + view->frame().topLeft() - QPointF(size.width(), size.height()) / 2;
    if (!animated) {
        stopScrolling();
        applyZoom(scale, target);
        return;
    }
    animateZoom(view, scale, target);
}

void ScrollView::animateZoom(View *view, double scale, const QPointF &target)
{
    stopScrolling();
    if (m_delegate)
        m_delegate->scrollViewWillBeginZooming(this, view);
    m_motion = Motion::Animating;
    m_zoomAnimating = true;
    m_zoomFrom = m_zoom;
    m_zoomTo = scale;
    m_from = contentOffset();
    // Clamp against the content size the end scale gives.
    const QSizeF oldSize = m_contentSize;
    m_contentSize = view->frame().size() * scale;
    m_to = clamped(target);
    m_contentSize = oldSize;
    m_animationStart = Scheduler::shared().now();
    m_duration = kAnimationDuration;
    startTicker();
}

void ScrollView::beginPinch(const QPointF &center)
{
    View *view = zoomView();
    if (!view)
        return;
    stopScrolling();
    m_pinching = true;
    m_pinchStartScale = m_zoom;
    // m_pinchCenter is the pinch point in bounds coordinates and m_pinchAnchor is the unscaled
    // content point under it; changePinch keeps the anchor under that point.
    m_pinchCenter = center - contentOffset();
    m_pinchAnchor = (center - view->frame().topLeft()) / m_zoom;
    if (m_delegate)
        m_delegate->scrollViewWillBeginZooming(this, view);
}

void ScrollView::changePinch(double scaleFromStart)
{
    View *view = zoomView();
    if (!m_pinching || !view || scaleFromStart <= 0)
        return;
    double scale = m_pinchStartScale * scaleFromStart;
    // Beyond the range the scale follows the fingers less and less.
    if (scale > m_maxZoom)
        scale = m_maxZoom * (1 + 0.5 * std::log(scale / m_maxZoom));
    else if (scale < m_minZoom)
        scale = m_minZoom / (1 + 0.5 * std::log(m_minZoom / scale));
    applyZoom(scale, m_pinchAnchor * scale + view->frame().topLeft() - m_pinchCenter);
}

void ScrollView::endPinch()
{
    View *view = zoomView();
    if (!m_pinching)
        return;
    m_pinching = false;
    if (!view)
        return;
    const double settled = std::clamp(m_zoom, m_minZoom, std::max(m_minZoom, m_maxZoom));
    // A pinch that ends inside both the zoom range and the offset range only reports the end of
    // zooming; otherwise it animates back, and finishMotion reports the end.
    if (settled == m_zoom && clamped(contentOffset()) == contentOffset()) {
        if (m_delegate)
            m_delegate->scrollViewDidEndZooming(this, view, m_zoom);
        return;
    }
    m_motion = Motion::Animating;
    m_zoomAnimating = true;
    m_zoomFrom = m_zoom;
    m_zoomTo = settled;
    m_from = contentOffset();
    const QSizeF oldSize = m_contentSize;
    m_contentSize = view->frame().size() * settled;
    m_to = clamped(m_pinchAnchor * settled + view->frame().topLeft() - m_pinchCenter);
    m_contentSize = oldSize;
    m_animationStart = Scheduler::shared().now();
    m_duration = kAnimationDuration;
    startTicker();
}

View *ScrollView::hitTest(const QPointF &point)
{
    // At zoom 1 the plain hit test is used.
    View *view = m_zoom != 1 ? zoomView() : nullptr;
    if (!view || isHidden() || alpha() <= 0 || !isUserInteractionEnabled() || !pointInside(point))
        return View::hitTest(point);
    // The zoomed view is scaled on screen but keeps its own frame, so map the point through the scale.
    const QRectF shown(view->frame().topLeft(), view->frame().size() * m_zoom);
    if (!view->isHidden() && shown.contains(point)) {
        // For example, at zoom 2 with the view's origin at 0,0, the point 100,40 maps to 50,20 in
        // the view, plus its bounds origin.
        const QPointF local = (point - shown.topLeft()) / m_zoom + view->boundsOrigin();
        if (View *hit = view->hitTest(local))
            return hit;
    }
    return View::hitTest(point);
}

// Indicators

void ScrollView::setShowsVerticalScrollIndicator(bool shows)
{
    m_showsVertical = shows;
    updateIndicators();
}

void ScrollView::setShowsHorizontalScrollIndicator(bool shows)
{
    m_showsHorizontal = shows;
    updateIndicators();
}

void ScrollView::updateIndicators()
{
    if (!m_verticalIndicator)
        return;
    const QRectF visible = bounds();
    const double contentH = m_contentSize.height() + m_inset.top + m_inset.bottom;
    const double contentW = m_contentSize.width() + m_inset.left + m_inset.right;
    // The track runs between the top and bottom insets, with a margin at each end.
    const double trackH = visible.height() - m_inset.top - m_inset.bottom - 2 * kIndicatorMargin;
    const double trackW = visible.width() - m_inset.left - m_inset.right - 2 * kIndicatorMargin;

    const bool vertical = m_showsVertical && contentH > visible.height() && trackH > kIndicatorMinLength;
    m_verticalIndicator->setHidden(!vertical);
    if (vertical) {
        // The length follows the visible share: 568-point bounds over 1136 points of content and
        // insets give half the track.
        const double length = std::max(kIndicatorMinLength, trackH * visible.height() / contentH);
        // std::max avoids dividing by zero when the offset range is empty.
        const double range = std::max(1.0, maximumContentOffset().y() - minimumContentOffset().y());
        const double progress = (visible.top() - minimumContentOffset().y()) / range;
        const double y = std::clamp(progress, 0.0, 1.0) * (trackH - length);
        m_verticalIndicator->setFrame({visible.right() - kIndicatorWidth - kIndicatorMargin,
                                       visible.top() + m_inset.top + kIndicatorMargin + y, kIndicatorWidth,
                                       length});
    }
    const bool horizontal = m_showsHorizontal && contentW > visible.width() && trackW > kIndicatorMinLength;
    m_horizontalIndicator->setHidden(!horizontal);
    if (horizontal) {
        const double length = std::max(kIndicatorMinLength, trackW * visible.width() / contentW);
        const double range = std::max(1.0, maximumContentOffset().x() - minimumContentOffset().x());
        const double progress = (visible.left() - minimumContentOffset().x()) / range;
        const double x = std::clamp(progress, 0.0, 1.0) * (trackW - length);
        m_horizontalIndicator->setFrame({visible.left() + m_inset.left + kIndicatorMargin + x,
                                         visible.bottom() - kIndicatorWidth - kIndicatorMargin, length,
                                         kIndicatorWidth});
    }
    const auto &children = subviews();
    // Raises both indicators again only when some subview sits above the horizontal one.
    if (!children.empty() && children.back() != m_horizontalIndicator) {
        bringSubviewToFront(m_verticalIndicator);
        bringSubviewToFront(m_horizontalIndicator);
    }
}

void ScrollView::showIndicators()
{
    // Showing cancels any pending hide, so the indicators stay up while motion continues.
    Scheduler::shared().cancel(m_indicatorHide);
    m_indicatorHide = 0;
    m_verticalIndicator->setAlpha(1);
    m_horizontalIndicator->setAlpha(1);
    updateIndicators();
}

void ScrollView::hideIndicatorsSoon()
{
    Scheduler::shared().cancel(m_indicatorHide);
    m_indicatorHide = Scheduler::shared().after(kIndicatorLinger, this, [this] {
        m_indicatorHide = 0;
        // The delayed hide is skipped when a new drag or motion began in the meantime; that motion
        // schedules its own hide when it ends.
        if (m_dragging || m_motion != Motion::None)
            return;
        m_verticalIndicator->setAlpha(0);
        m_horizontalIndicator->setAlpha(0);
    });
}

void ScrollView::flashScrollIndicators()
{
    // Shows the indicators now and schedules their hide kIndicatorLinger seconds later.
    showIndicators();
    hideIndicatorsSoon();
}

} // namespace pf
