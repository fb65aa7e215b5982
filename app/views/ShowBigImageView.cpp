/*
 * A full-screen zoomable viewer. setImage sizes it to the screen, fits the picture inside a
 * 5-point margin on every side and sets the zoom limits, and initViews places the picture view and
 * a close button. The close button goes into the viewer's superview when there is one, so it does
 * not scroll or zoom with the picture. The destructor deletes the button only when it is not the
 * viewer's child.
 */
#include "app/views/ShowBigImageView.h"

#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"

#include <algorithm>

ShowBigImageView::ShowBigImageView()
{
    setBackgroundColor(pf::Color::white(0).withAlpha(0.7f));
    setMaximumZoomScale(2);
    setDelegate(this);
}

ShowBigImageView::ShowBigImageView(const pf::Image &image) : ShowBigImageView()
{
    setImage(image);
    setBackgroundColor(pf::Color::white(0).withAlpha(0.7f));
}

ShowBigImageView::~ShowBigImageView()
{
    setDelegate(nullptr);
    if (m_closeBtn && m_closeBtn->superview() != this)
        m_closeBtn->deleteLater();
}

void ShowBigImageView::setImage(const pf::Image &image)
{
    // A null image is ignored: frame, picture and views stay as they were.
    if (image.isNull())
        return;
    const QRectF screen = pf::Screen::bounds();
    setFrame(screen);
    m_screenWidth = float(screen.width());
    m_screenHeight = float(screen.height());
    m_image = image;
    initViews();
}

QRectF ShowBigImageView::getImgViewRect()
{
    const qreal sw = m_screenWidth, sh = m_screenHeight;
    const qreal w = m_image.size().width(), h = m_image.size().height();
    // A picture that fits within the margins keeps its natural size and is centered.
    if (w <= sw - 10 && h <= sh - 10) {
        setMaximumZoomScale(2 / minimumZoomScale());
        return {(sw - w) / 2, (sh - h) / 2, w, h};
    }
    qreal f;
    // The side that overflows more decides the fit. For example, on a 320×568 screen, a 1000×500
    // picture gives 3.125 > 0.88, so the minimum zoom is 310/1000 = 0.31, f ≈ 3.226 and the fitted
    // picture is 310×155 at (5, 206.5).
    if (w / sw > h / sh) {
        setMinimumZoomScale((sw - 10) / w);
        f = w / (sw - 10);
    } else {
        setMinimumZoomScale((sh - 10) / h);
        f = h / (sh - 10);
    }
    // The maximum is twice the inverse of the minimum; with the example's minimum of 0.31 it is
    // about 6.45.
    setMaximumZoomScale(2 / minimumZoomScale());
    const qreal fw = w / f, fh = h / f;
    return {(sw - fw) / 2, (sh - fh) / 2, fw, fh};
}

void ShowBigImageView::initViews()
{
    const QRectF rect = getImgViewRect();
    if (!m_imageView) {
        m_imageView = new pf::ImageView;
        addSubview(m_imageView);
    }
    m_imageView->setFrame(rect);
    m_imageView->setImage(m_image);
    // The scrollable area is exactly the fitted picture's size.
    setContentSize(rect.size());

    if (!m_closeBtn) {
        // A 27-point square in the screen's top-right corner.
        auto *button = new pf::Button(QRectF(m_screenWidth - 27, 0, 27, 27));
        button->setImage(pf::Image::named(QStringLiteral("close.png")));
        button->setTag(kCloseTag);
        button->addTarget(pf::Control::TouchUpInside,
                          [this](pf::Control *sender) { closeEvent(sender->tag()); });
        m_closeBtn = button;
    }
    // Without a superview the button stays inside the viewer, so it can always be closed.
    if (superview())
        superview()->addSubview(m_closeBtn);
    else
        addSubview(m_closeBtn);
}

void ShowBigImageView::showAnimationsWithOrigin(const QPointF &origin)
{
    if (m_image.isNull() || !m_imageView)
        return;
    const QRectF viewerFrame = frame();
    const QRectF imageFrame = m_imageView->frame();
    // The viewer and the picture start at zero size at origin, then grow back to the frames saved
    // above.
    setFrame(QRectF(origin, QSizeF(0, 0)));
    m_imageView->setFrame(QRectF());
    if (m_closeBtn)
        m_closeBtn->setAlpha(0);
    pf::Animation::animate(
        kOpenDuration,
        [this, viewerFrame, imageFrame] {
            setFrame(viewerFrame);
            m_imageView->setFrame(imageFrame);
            if (m_closeBtn)
                m_closeBtn->setAlpha(1);
        },
        {}, 0, pf::Animation::Curve::EaseInOut);
}

void ShowBigImageView::closeEvent(int senderTag)
{
    if (senderTag == kCloseTag) {
        if (m_closeBtn) {
            m_closeBtn->removeFromSuperview();
            m_closeBtn->deleteLater();
        }
        removeFromSuperview();
        // Deletion is deferred because this runs inside the button's own touch handler.
        deleteLater();
    } else if (senderTag == kRotateTag && m_imageView) {
        const QRectF bounds = m_imageView->bounds();
        m_imageView->setTransformOriginPoint(bounds.center());
        // The rotation is set to 90 degrees about the picture's center, not added to the current
        // angle.
        m_imageView->setRotation(90);
    }
}

pf::View *ShowBigImageView::viewForZoomingInScrollView(pf::ScrollView *)
{
    return m_imageView;
}

void ShowBigImageView::scrollViewDidZoom(pf::ScrollView *)
{
    if (!m_imageView)
        return;
    const QSizeF size = m_imageView->frame().size();
    const qreal iw = size.width() * zoomScale(), ih = size.height() * zoomScale();
    // Centers the zoomed picture while it is smaller than the screen. With iw 200 on a 320-point
    // width, x becomes 60; once it is wider than the screen, x becomes 0.
    const QPointF center(std::max<qreal>(iw, m_screenWidth) / 2, std::max<qreal>(ih, m_screenHeight) / 2);
    m_imageView->setFrame(QRectF(center - QPointF(iw / 2, ih / 2), size));
    // The close button is hidden during zooming and shown again when zooming ends.
    if (m_closeBtn)
        m_closeBtn->setHidden(true);
}

void ShowBigImageView::scrollViewDidEndZooming(pf::ScrollView *, pf::View *, double)
{
    if (m_closeBtn)
        m_closeBtn->setHidden(false);
}
