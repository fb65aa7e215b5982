/*
 * Draws a button and sizes it from per-state titles, title colours, images and background images
 * held in maps keyed by state. Each getter resolves the button's current state through one
 * fallback chain. The same image and title rectangles serve both measuring and drawing: the
 * background fills the whole rectangle, the image sits before the title, and both are placed
 * together by the horizontal alignment. Every setter ends with update() so the next draw picks up
 * the change.
 */
#include "platform/ui/Button.h"

#include "platform/ui/TextMeasurer.h"

#include <QPainter>

namespace pf {

Button::Button(const QRectF &frame) : Control(frame) {}

template <class T> T Button::lookup(const std::map<int, T> &values, int state, const T &fallback)
{
    // An exact entry for the combined state wins. For example, with titles only for Normal and
    // Selected, state Selected|Highlighted has no entry of its own, so it takes the Selected
    // title, while plain Highlighted takes the Normal one.
    if (auto it = values.find(state); it != values.end())
        return it->second;
    // A selected button that is pressed shows its selected look; otherwise the normal one.
    if ((state & Selected) && (state & Highlighted)) {
        if (auto it = values.find(Selected); it != values.end())
            return it->second;
    }
    if (auto it = values.find(Normal); it != values.end())
        return it->second;
    // Reached when not even Normal has an entry, so an unset title gives an empty string and an
    // unset image gives a null image.
    return fallback;
}

void Button::setTitle(const QString &title, int state)
{
    m_titles[state] = title;
    update();
}

QString Button::titleForState(int state) const
{
    return lookup(m_titles, state, QString());
}

void Button::setTitleColor(const Color &color, int state)
{
    m_titleColors[state] = color;
    update();
}

Color Button::titleColorForState(int state) const
{
    return lookup(m_titleColors, state, Color::whiteColor());
}

void Button::setImage(const Image &image, int state)
{
    m_images[state] = image;
    update();
}

Image Button::imageForState(int state) const
{
    return lookup(m_images, state, Image());
}

void Button::setBackgroundImage(const Image &image, int state)
{
    m_backgrounds[state] = image;
    update();
}

Image Button::backgroundImageForState(int state) const
{
    return lookup(m_backgrounds, state, Image());
}

void Button::setFont(const Font &font)
{
    m_font = font;
    update();
}

void Button::setContentHorizontalAlignment(Qt::Alignment alignment)
{
    // Vertical flags are dropped; the content is always centred vertically by the rectangle
    // methods below.
    m_alignment = alignment & Qt::AlignHorizontal_Mask;
    update();
}

QSizeF Button::titleSize() const
{
    return TextMeasurer::shared().measure(currentTitle(), m_font, {}, false, 1);
}

// The size offered is ignored: image and title sit side by side at their natural size, and the
// result is then grown to at least the background image's size.
QSizeF Button::sizeThatFits(const QSizeF &) const
{
    const QSizeF image = currentImage().size();
    const QSizeF title = titleSize();
    QSizeF size(image.width() + title.width(), std::max(image.height(), title.height()));
    return size.expandedTo(currentBackgroundImage().size());
}

QRectF Button::imageRectForContentRect(const QRectF &contentRect) const
{
    const QSizeF image = currentImage().size();
    // The image and title are placed as one block. For example, with a content width of 100, an
    // image 20 wide and a title 40 wide, centring adds (100 - 60) / 2 = 20 to the left edge; right
    // alignment adds 40; any other alignment adds nothing.
    const qreal total = image.width() + titleSize().width();
    qreal x = contentRect.left();
    if (m_alignment & Qt::AlignHCenter)
        x += (contentRect.width() - total) / 2;
    else if (m_alignment & Qt::AlignRight)
        x += contentRect.width() - total;
    return {x, contentRect.top() + (contentRect.height() - image.height()) / 2, image.width(),
            image.height()};
}

QRectF Button::titleRectForContentRect(const QRectF &contentRect) const
{
    const QRectF image = imageRectForContentRect(contentRect);
    const QSizeF title = titleSize();
    // The title starts at the image's right edge and is cut to the content that remains. With the
    // numbers above and centring, it starts at left + 40 and keeps its 40 width, since 60 remains;
    // the max with 0 keeps the width from going negative when the image overflows.
    const qreal width = std::min(title.width(), contentRect.right() - image.right());
    return {image.right(), contentRect.top() + (contentRect.height() - title.height()) / 2,
            std::max(0.0, width), title.height()};
}

void Button::draw(QPainter &painter, const QRectF &rect)
{
    const Image background = currentBackgroundImage();
    if (!background.isNull())
        background.draw(painter, rect);
    const Image image = currentImage();
    if (!image.isNull()) {
        const QRectF target = imageRectForContentRect(rect);
        image.draw(painter, target);
        if (isHighlighted() && m_adjustsHighlighted) {
            painter.save();
            // SourceAtop keeps the dark fill to pixels already painted inside the target, so
            // transparent parts of the image's area stay clear; save and restore put the normal
            // composition mode back before the title is drawn.
            painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
            painter.fillRect(target, QColor(0, 0, 0, 85));
            painter.restore();
        }
    }
    const QString title = currentTitle();
    if (!title.isEmpty()) {
        const QFont font = m_font.toQFont();
        painter.setFont(font);
        painter.setPen(currentTitleColor().toQColor());
        const QRectF target = titleRectForContentRect(rect);
        // Half a point of slack stops rounding in the measured width from eliding a title that
        // fits.
        const QString shown = QFontMetricsF(font).elidedText(title, Qt::ElideMiddle, target.width() + 0.5);
        painter.drawText(target, Qt::AlignCenter | Qt::TextSingleLine, shown);
    }
}

} // namespace pf
