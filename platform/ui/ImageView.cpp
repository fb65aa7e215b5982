/*
 * Draws one picture into a rectangle chosen by the content mode: the current animation frame while
 * animating, otherwise the highlighted image when highlighted and set, otherwise the image.
 * Animation runs on a repeating timer; each tick advances the frame and counts the frames shown,
 * and the animation stops once the repeat count's cycles have all been shown.
 */
#include "platform/ui/ImageView.h"

#include <QPainter>

namespace pf {

ImageView::ImageView(const QRectF &frame) : View(frame)
{
    // Taps pass through an image view unless interaction is turned back on.
    setUserInteractionEnabled(false);
}

// The frame takes the picture's size in points, at the origin.
ImageView::ImageView(const Image &image) : ImageView(QRectF(QPointF(), image.size()))
{
    m_image = image;
}

void ImageView::setImage(const Image &image)
{
    m_image = image;
    update();
}

void ImageView::setHighlightedImage(const Image &image)
{
    m_highlightedImage = image;
    update();
}

void ImageView::setHighlighted(bool highlighted)
{
    m_highlighted = highlighted;
    update();
}

void ImageView::setContentMode(ContentMode mode)
{
    m_mode = mode;
    update();
}

QSizeF ImageView::sizeThatFits(const QSizeF &) const
{
    return m_image.size();
}

QRectF ImageView::imageRectForBounds(const QRectF &rect) const
{
    const Image &image = m_highlighted && !m_highlightedImage.isNull() ? m_highlightedImage : m_image;
    const QSizeF size = image.size();
    // A null or empty picture gives an empty rectangle.
    if (size.isEmpty())
        return {};
    QRectF target(QPointF(), size);
    switch (m_mode) {
    case ContentMode::ScaleToFill:
        return rect;
    case ContentMode::ScaleAspectFit:
    case ContentMode::ScaleAspectFill: {
        // A picture of 100 by 50 in 200 by 200 gives 2 across and 4 down: fitting uses 2 (200 by
        // 100, centred), filling uses 4 (400 by 200, overflowing the bounds).
        const qreal sx = rect.width() / size.width();
        const qreal sy = rect.height() / size.height();
        const qreal s = m_mode == ContentMode::ScaleAspectFit ? std::min(sx, sy) : std::max(sx, sy);
        target.setSize(size * s);
        target.moveCenter(rect.center());
        return target;
    }
    case ContentMode::Center:
        target.moveCenter(rect.center());
        return target;
    case ContentMode::Top:
        // Centring first and then moving one edge keeps the picture centred along the other axis.
        target.moveCenter(rect.center());
        target.moveTop(rect.top());
        return target;
    case ContentMode::Bottom:
        target.moveCenter(rect.center());
        target.moveBottom(rect.bottom());
        return target;
    case ContentMode::Left:
        target.moveCenter(rect.center());
        target.moveLeft(rect.left());
        return target;
    case ContentMode::Right:
        target.moveCenter(rect.center());
        target.moveRight(rect.right());
        return target;
    }
    return rect;
}

void ImageView::setAnimationImages(const QList<Image> &images)
{
    // A running animation restarts with the new frames, from the first.
    const bool running = isAnimating();
    stopAnimating();
    m_animationImages = images;
    if (running)
        startAnimating();
}

void ImageView::startAnimating()
{
    if (isAnimating() || m_animationImages.isEmpty())
        return;
    m_frame = 0;
    m_framesShown = 1;
    // A duration of 1 second over 4 frames gives each frame 0.25 s.
    const double perFrame =
        m_animationDuration > 0 ? m_animationDuration / m_animationImages.size() : 1.0 / 30;
    m_animationTimer = Timer::every(perFrame, this, [this] { nextFrame(); });
    update();
}

void ImageView::stopAnimating()
{
    if (!isAnimating())
        return;
    m_animationTimer.cancel();
    m_frame = 0;
    update();
}

void ImageView::nextFrame()
{
    const qsizetype frames = m_animationImages.size();
    // The first frame counts as shown, so 3 frames repeated twice stop on the tick after the sixth
    // frame.
    if (m_animationRepeatCount > 0 && m_framesShown >= frames * m_animationRepeatCount) {
        stopAnimating();
        return;
    }
    m_frame = int((m_frame + 1) % frames);
    ++m_framesShown;
    update();
}

void ImageView::draw(QPainter &painter, const QRectF &rect)
{
    const Image &image = isAnimating()                                   ? m_animationImages.at(m_frame)
                         : m_highlighted && !m_highlightedImage.isNull() ? m_highlightedImage
                                                                         : m_image;
    if (image.isNull())
        return;
    image.draw(painter, imageRectForBounds(rect));
}

} // namespace pf
