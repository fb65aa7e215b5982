// A transparent layer whose delegate decides which view receives a touch; without a delegate every
// touch passes through to the views below.
#pragma once

#include "app/views/WeakDelegate.h"
#include "platform/ui/View.h"

class QEvent;
class PVOverlayView;

class PVOverlayViewDelegate {
public:
    virtual ~PVOverlayViewDelegate() = default;
    // The view that is to receive a touch at `point` (the overlay's coordinates), or null to let it through.
    virtual pf::View *overlayView(PVOverlayView *overlay, const QPointF &point, const QEvent *event) = 0;
};

class PVOverlayView : public pf::View {
    Q_OBJECT
public:
    explicit PVOverlayView(const QRectF &frame = {});

    // Held weakly.
    PVOverlayViewDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(PVOverlayViewDelegate *delegate) { m_delegate = delegate; }

    pf::View *hitTest(const QPointF &point) override;

private:
    WeakDelegate<PVOverlayViewDelegate> m_delegate;
};
