/*
 * Draws the view's picture, keeps the view centred where it was when the picture changes, and
 * builds or removes the title bubble as the selection changes. setSelected is the only path that
 * shows the bubble. Deselecting, turning callouts off and prepareForReuse all remove it through
 * hideBubble. showBubble also calls hideBubble first, so at most one bubble exists. pointInside
 * counts taps on the bubble as taps on the view.
 */
#include "platform/device/AnnotationView.h"

#include "platform/device/Annotation.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMeasurer.h"

#include <QPainter>
#include <algorithm>

namespace pf {

namespace {

constexpr qreal kBubbleMinWidth = 60;
constexpr qreal kBubbleMaxWidth = 240;
constexpr qreal kBubblePadding = 10;

} // namespace

// The view starts at 20 by 20 at the origin until a picture gives it a size.
AnnotationView::AnnotationView(Annotation *annotation, const QString &reuseIdentifier)
    : View(QRectF(0, 0, 20, 20)), m_annotation(annotation), m_reuseIdentifier(reuseIdentifier)
{}

void AnnotationView::setAnnotation(Annotation *annotation)
{
    m_annotation = annotation;
}

void AnnotationView::setImage(const Image &image)
{
    m_image = image;
    if (!image.isNull()) {
        // The old centre is kept so the view grows or shrinks in place: a 40 by 30 picture on a
        // view centred at (100, 100) gives the frame (80, 85, 40, 30). A null picture leaves the
        // frame as it is.
        const QPointF centre = center();
        setFrame(QRectF(QPointF(), image.size())
                     .translated(centre - QPointF(image.size().width() / 2, image.size().height() / 2)));
    }
    setNeedsDisplay();
}

void AnnotationView::setCenterOffset(const QPointF &offset)
{
    m_centerOffset = offset;
}

// The animated flag is not used here. Repeating the current state returns early, so selecting
// twice does not rebuild the bubble.
void AnnotationView::setSelected(bool selected, bool)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    if (selected && m_canShowCallout)
        showBubble();
    else
        hideBubble();
}

void AnnotationView::prepareForReuse()
{
    // Deselects so that a reused view carries no bubble over from its previous annotation.
    setSelected(false, false);
}

bool AnnotationView::pointInside(const QPointF &point) const
{
    if (View::pointInside(point))
        return true;
    // The bubble lies above the view's own bounds, so its frame, in this view's coordinates, is
    // checked separately.
    return m_bubble && m_bubble->frame().contains(point);
}

void AnnotationView::draw(QPainter &painter, const QRectF &rect)
{
    if (!m_image.isNull())
        m_image.draw(painter, rect);
}

// A white rounded bubble with the title in bold and the subtitle below it.
void AnnotationView::showBubble()
{
    hideBubble();
    // There is no bubble without an annotation or with an empty title.
    if (!m_annotation || m_annotation->title().isEmpty())
        return;
    const QString title = m_annotation->title();
    const QString subtitle = m_annotation->subtitle();
    const Font titleFont = Font::boldSystemFont(15);
    const Font subtitleFont = Font::systemFont(12);
    const TextMeasurer &measurer = TextMeasurer::shared();
    // Each text is measured on one line against a very wide limit, so the width is its natural
    // single-line width.
    qreal width = measurer.measure(title, titleFont, QSizeF(1e6, 20), false).width();
    if (!subtitle.isEmpty())
        width = std::max(width, measurer.measure(subtitle, subtitleFont, QSizeF(1e6, 16), false).width());
    // Padding is added on both sides, then the width is kept between 60 and 240: a 30-wide title
    // gives 50, which is raised to 60.
    width = std::clamp(width + 2 * kBubblePadding, kBubbleMinWidth, kBubbleMaxWidth);
    const qreal height = subtitle.isEmpty() ? 32 : 46;
    // The bubble is centred over the view, and its bottom edge meets the view's top (centre y at
    // minus half the height) before the callout offset moves it.
    const QPointF centre(bounds().width() / 2 + m_calloutOffset.x(), -height / 2 + m_calloutOffset.y());
    m_bubble = new View(QRectF(centre.x() - width / 2, centre.y() - height / 2, width, height));
    m_bubble->setBackgroundColor(Color::whiteColor());
    m_bubble->setCornerRadius(6);
    m_bubble->setBorderWidth(0.5);
    m_bubble->setBorderColor(Color::lightGray());
    auto *titleLabel = new Label(QRectF(kBubblePadding, 6, width - 2 * kBubblePadding, 20), title);
    titleLabel->setFont(titleFont);
    titleLabel->setTextAlignment(Qt::AlignCenter);
    m_bubble->addSubview(titleLabel);
    if (!subtitle.isEmpty()) {
        auto *subtitleLabel = new Label(QRectF(kBubblePadding, 26, width - 2 * kBubblePadding, 16), subtitle);
        subtitleLabel->setFont(subtitleFont);
        subtitleLabel->setTextColor(Color::darkGray());
        subtitleLabel->setTextAlignment(Qt::AlignCenter);
        m_bubble->addSubview(subtitleLabel);
    }
    addSubview(m_bubble);
}

void AnnotationView::hideBubble()
{
    if (!m_bubble)
        return;
    m_bubble->removeFromSuperview();
    // Deletion waits for the event loop. The pointer is cleared at once, so later calls see no
    // bubble.
    m_bubble->deleteLater();
    m_bubble = nullptr;
}

} // namespace pf
