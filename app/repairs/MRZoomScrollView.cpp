/*
 * Builds the photo viewer's zoomable view. The scroll view fills the application frame, acts as
 * its own delegate and holds a remote image view kImageFactor times its size. The constructor
 * fixes the zoom range and starts fully zoomed out. A double tap on the image zooms in by kTapZoom
 * around the tapped point.
 */
#include "app/repairs/MRZoomScrollView.h"

#include "app/views/NetImageView.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Screen.h"

namespace {

// The screen less the status bar.
QSizeF applicationFrame()
{
    const QSizeF screen = pf::Screen::bounds().size();
    return {screen.width(), screen.height() - pf::Screen::statusBarHeight()};
}

} // namespace

MRZoomScrollView::MRZoomScrollView() : pf::ScrollView(QRectF(QPointF(0, 0), applicationFrame()))
{
    setDelegate(this);
    const QSizeF app = applicationFrame();
    m_imageView = new NetImageView(QRectF(0, 0, app.width() * kImageFactor, app.height() * kImageFactor));
    m_imageView->setUserInteractionEnabled(true);
    addSubview(m_imageView);
    auto doubleTap = std::make_unique<pf::TapGestureRecognizer>(
        [this](pf::TapGestureRecognizer &tap) { handleDoubleTap(tap.locationInView(m_imageView)); });
    doubleTap->setNumberOfTapsRequired(2);
    m_imageView->addGestureRecognizer(std::move(doubleTap));
    // The minimum scale is the one at which the image is exactly as wide as the view; with an
    // image 2.5 times the frame, that is always 1 / 2.5 = 0.4.
    setMinimumZoomScale(frame().width() / m_imageView->frame().width());
    setMaximumZoomScale(1.0);
    setZoomScale(minimumZoomScale());
}

void MRZoomScrollView::handleDoubleTap(const QPointF &point)
{
    // The new scale is capped at the maximum, so a tap at 0.4 goes to 0.6, and a tap at 0.8 goes
    // to 1.0 rather than 1.2.
    const double scale = qMin(zoomScale() * kTapZoom, maximumZoomScale());
    // This is the region of image coordinates that fills the view's bounds at the new scale,
    // centred on the tapped point.
    const QSizeF size(bounds().width() / scale, bounds().height() / scale);
    zoomToRect(
        QRectF(point.x() - size.width() / 2, point.y() - size.height() / 2, size.width(), size.height()),
        true);
}

// Naming the image view makes it the one the scroll view scales while zooming.
pf::View *MRZoomScrollView::viewForZoomingInScrollView(pf::ScrollView *)
{
    return m_imageView;
}

void MRZoomScrollView::scrollViewDidEndZooming(pf::ScrollView *, pf::View *, double scale)
{
    // Re-applies the scale the zoom ended at, without animation.
    setZoomScale(scale, false);
}
