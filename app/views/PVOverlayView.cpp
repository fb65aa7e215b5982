/*
 * Hit testing is left entirely to the delegate; with none, every touch falls through.
 */
#include "app/views/PVOverlayView.h"

PVOverlayView::PVOverlayView(const QRectF &frame) : pf::View(frame) {}

pf::View *PVOverlayView::hitTest(const QPointF &point)
{
    PVOverlayViewDelegate *target = m_delegate.get();
    return target ? target->overlayView(this, point, nullptr) : nullptr;
}
