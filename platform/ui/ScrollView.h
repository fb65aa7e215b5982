// A view whose bounds origin is its content offset: the content (its subviews) moves under a fixed frame.
// Drags come from a pan recogniser on the view, the wheel through wheelScrolled; flicks decelerate, edges
// bounce, pages settle and zooming scales one subview, all timed through the scheduler.
#pragma once

#include "platform/foundation/Scheduler.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/EdgeInsets.h"
#include "platform/ui/View.h"

#include <QPointer>

namespace pf {

class PanGestureRecognizer;
class ScrollViewDelegate;

class ScrollView : public View {
    Q_OBJECT
public:
    explicit ScrollView(const QRectF &frame = {});
    ~ScrollView() override;

    // Not owned; it must outlive the view or be cleared first.
    ScrollViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(ScrollViewDelegate *delegate) { m_delegate = delegate; }

    QSizeF contentSize() const { return m_contentSize; }
    void setContentSize(const QSizeF &size);
    QPointF contentOffset() const { return boundsOrigin(); }
    void setContentOffset(const QPointF &offset, bool animated = false);
    EdgeInsets contentInset() const { return m_inset; }
    void setContentInset(const EdgeInsets &inset);
    // Moves the insets to `inset` over `duration` seconds; content at rest follows into the new range.
    void animateContentInset(const EdgeInsets &inset, double duration);
    // Where the insets are going: the end of a running inset animation, else the insets.
    EdgeInsets targetContentInset() const { return m_insetTimer.isSet() ? m_insetTarget : m_inset; }
    // Scrolls the least distance that shows `rect` (content coordinates), within the resting range.
    void scrollRectToVisible(const QRectF &rect, bool animated);

    // The range the content rests in: from minus the top-left insets to the content size plus the
    // bottom-right insets less the bounds, never below the minimum.
    QPointF minimumContentOffset() const;
    QPointF maximumContentOffset() const;

    bool isScrollEnabled() const { return m_scrollEnabled; }
    void setScrollEnabled(bool enabled);
    bool isPagingEnabled() const { return m_paging; }
    void setPagingEnabled(bool paging) { m_paging = paging; }
    bool bounces() const { return m_bounces; }
    void setBounces(bool bounces) { m_bounces = bounces; }
    bool alwaysBounceVertical() const { return m_alwaysBounceVertical; }
    void setAlwaysBounceVertical(bool bounce) { m_alwaysBounceVertical = bounce; }
    bool alwaysBounceHorizontal() const { return m_alwaysBounceHorizontal; }
    void setAlwaysBounceHorizontal(bool bounce) { m_alwaysBounceHorizontal = bounce; }
    bool showsVerticalScrollIndicator() const { return m_showsVertical; }
    void setShowsVerticalScrollIndicator(bool shows);
    bool showsHorizontalScrollIndicator() const { return m_showsHorizontal; }
    void setShowsHorizontalScrollIndicator(bool shows);
    // Shows the indicators for a moment.
    void flashScrollIndicators();
    // Share of the speed kept per millisecond of a deceleration (0.998 normal, 0.99 fast).
    double decelerationRate() const { return m_decelerationRate; }
    void setDecelerationRate(double rate) { m_decelerationRate = rate; }

    bool isDragging() const { return m_dragging; }
    bool isDecelerating() const { return m_motion == Motion::Decelerating; }
    bool isScrollAnimating() const { return m_motion == Motion::Animating; }
    // Stops a deceleration or an animated scroll where the content is now, with no end event.
    void stopScrolling();

    // Zooming scales the delegate's view for zooming about its top-left corner; the content size
    // follows its scaled size.
    double minimumZoomScale() const { return m_minZoom; }
    void setMinimumZoomScale(double scale) { m_minZoom = scale; }
    double maximumZoomScale() const { return m_maxZoom; }
    void setMaximumZoomScale(double scale) { m_maxZoom = scale; }
    double zoomScale() const { return m_zoom; }
    // Clamped to the range; keeps the middle of the visible content in the middle.
    void setZoomScale(double scale, bool animated = false);
    // Zooms so that `rect` (in the zoomed view's own coordinates) fills the bounds as far as the
    // range allows.
    void zoomToRect(const QRectF &rect, bool animated);
    bool isZooming() const { return m_pinching; }
    // A pinch from the host: it starts around `center` (bounds coordinates), follows the fingers' scale
    // relative to the start, and settles back inside the range when it ends.
    void beginPinch(const QPointF &center);
    void changePinch(double scaleFromStart);
    void endPinch();

    View *hitTest(const QPointF &point) override;
    bool wheelScrolled(const QPointF &delta) override;
    void touchesBegan(const QPointF &point) override;
    void touchesMoved(const QPointF &point) override;
    void touchesEnded(const QPointF &point) override;
    void touchesCancelled() override;

    static constexpr double kAnimationDuration = 0.3;

protected:
    // Runs on every change of the offset or the bounds size, before the delegate hears of it; subclasses
    // place their content here.
    virtual void contentOffsetChanged() {}
    void layoutSubviews() override;
    void frameChanged() override;

    // A drag that a subclass takes for itself instead of scrolling (asked when the drag begins, with the
    // movement so far and the start point in bounds coordinates). The subclass then gets its moves.
    virtual bool takesPan(const QPointF & /*translation*/, const QPointF & /*start*/) { return false; }
    virtual void panMoved(const QPointF & /*translation*/) {}
    virtual void panEnded(const QPointF & /*velocity*/) {}

private:
    enum class Motion { None, Decelerating, Animating };
    void handlePan(PanGestureRecognizer &pan);
    void beginDrag();
    void dragTo(const QPointF &translation);
    void endDrag(const QPointF &velocity);
    void applyOffset(const QPointF &offset);
    void startTicker();
    void stopTicker();
    void tick();
    void finishMotion();
    bool scrollsHorizontally() const;
    bool scrollsVertically() const;
    QPointF clamped(const QPointF &offset) const;
    QPointF rubberBanded(const QPointF &offset) const;
    QPointF pageTarget(const QPointF &velocity) const;
    View *zoomView() const;
    void applyZoom(double scale, const QPointF &offset);
    void animateZoom(View *view, double scale, const QPointF &target);
    void updateIndicators();
    void showIndicators();
    void hideIndicatorsSoon();

    ScrollViewDelegate *m_delegate = nullptr;
    PanGestureRecognizer *m_pan = nullptr;
    View *m_verticalIndicator = nullptr;
    View *m_horizontalIndicator = nullptr;
    QSizeF m_contentSize;
    EdgeInsets m_inset;
    bool m_scrollEnabled = true;
    bool m_paging = false;
    bool m_bounces = true;
    bool m_alwaysBounceVertical = false;
    bool m_alwaysBounceHorizontal = false;
    bool m_showsVertical = true;
    bool m_showsHorizontal = true;
    double m_decelerationRate = 0.998;

    bool m_dragging = false;
    bool m_customPan = false;
    QPointF m_dragStartOffset;
    Motion m_motion = Motion::None;
    TimerId m_ticker = 0;
    TimerId m_indicatorHide = 0;
    Timer m_insetTimer;
    EdgeInsets m_insetTarget;
    double m_lastTick = 0;
    QPointF m_velocity;
    // Animated scrolls and page settling move from m_from to m_to over m_duration.
    QPointF m_from, m_to;
    double m_animationStart = 0;
    double m_duration = 0;
    bool m_settling = false; // a page settles as a deceleration, not as an animation

    double m_minZoom = 1;
    double m_maxZoom = 1;
    double m_zoom = 1;
    double m_zoomFrom = 1, m_zoomTo = 1;
    bool m_zoomAnimating = false;
    bool m_pinching = false;
    double m_pinchStartScale = 1;
    QPointF m_pinchAnchor; // content point under the pinch centre, in unzoomed coordinates
    QPointF m_pinchCenter;
};

} // namespace pf
