/*
 * Draws a label as a rounded count badge. The view's own background is the fill, and the corner
 * radius is kept at half the height. The size is worked out from the text plus border and side
 * padding. setText resizes the badge after each change, the style setters only switch border
 * width, shadow clipping and a gradient view made on first use, and frameChanged keeps the radius
 * and gloss matched to new bounds.
 */
#include "app/merchants/BadgeLabel.h"

#include "app/views/GradientLayer.h"

BadgeLabel::BadgeLabel(const QRectF &frame) : pf::Label(frame)
{
    // With a zero-height frame the radius starts at 0; frameChanged sets it again once the frame
    // has a height.
    initBadge();
    setTextColor(pf::Color::whiteColor());
    setFont(pf::Font::boldSystemFont(17));
    setTextAlignment(Qt::AlignCenter);
    setBackgroundColor(pf::Color::blueColor());
}

void BadgeLabel::initBadge()
{
    setCornerRadius(bounds().height() / 2);
    setBorderColor(pf::Color::whiteColor());
}

void BadgeLabel::setStyle(int style)
{
    // Any style other than 0 or 1 changes only the text colour. A border change alters the
    // computed size, but the frame follows only at the next setText.
    if (style == 0) {
        setBackgroundColor(pf::Color::hex("#D60000"));
        setHasBorder(true);
        setHasShadow(true);
        setHasGloss(true);
        m_minWidth = 0;
    } else if (style == 1) {
        setBackgroundColor(pf::Color::hex("#8E9CB7"));
        setHasBorder(false);
        setHasShadow(false);
        setHasGloss(false);
        m_minWidth = 30;
    }
    setTextColor(pf::Color::whiteColor());
}

void BadgeLabel::setText(const QString &text)
{
    pf::Label::setText(text);
    sizeToFit();
}

void BadgeLabel::setHasBorder(bool border)
{
    setBorderWidth(border ? 2 : 0);
}

void BadgeLabel::setHasShadow(bool shadow)
{
    // Turning the shadow off only clips it away; the shadow settings stay on the view, and
    // hasShadow reads the clipping as well as the opacity.
    if (shadow) {
        pf::View::Shadow drop;
        drop.color = pf::Color::black();
        drop.offset = QPointF(1, 2);
        drop.opacity = 0.5;
        setShadow(drop);
        setClipsToBounds(false);
    } else {
        setClipsToBounds(true);
    }
}

bool BadgeLabel::hasGloss() const
{
    return m_gloss && !m_gloss->isHidden();
}

void BadgeLabel::setHasGloss(bool gloss)
{
    if (gloss) {
        if (!m_gloss) {
            m_gloss = new GradientLayer(bounds());
            m_gloss->setCornerRadius(cornerRadius());
            m_gloss->setColors({pf::Color::white(1, 1), pf::Color::white(1, 0)});
            m_gloss->setPoints(QPointF(0.5, -0.15), QPointF(0.5, 0.65));
            addSubview(m_gloss);
        }
        m_gloss->setHidden(false);
    } else if (m_gloss) {
        m_gloss->setHidden(true);
    }
}

void BadgeLabel::setBackgroundColor(const pf::Color &color)
{
    if (color.isClear())
        return;
    pf::View::setBackgroundColor(color);
}

// The base sizing measures the text in the text rectangle; the border is added on both sides and the
// badge is never narrower than its minimum width or its height.
QSizeF BadgeLabel::sizeThatFits(const QSizeF &) const
{
    const QRectF text = textRectForBounds(QRectF(0, 0, 0, 0));
    // Example: measured text 10 by 20 gives a text rectangle 20 wide and 20 high; with a border of
    // 2 that becomes 24 by 24, and style 1's minimum raises the width to 30.
    qreal width = text.width() + 2 * borderWidth();
    const qreal height = text.height() + 2 * borderWidth();
    width = std::max({width, m_minWidth, height});
    return {width, height};
}

QRectF BadgeLabel::textRectForBounds(const QRectF &bounds) const
{
    const qreal inset = borderWidth();
    const QSizeF space(std::max<qreal>(0, bounds.width() - 2 * inset),
                       std::max<qreal>(0, bounds.height() - 2 * inset));
    const QSizeF measured = pf::Label::sizeThatFits(space);
    // Half the measured height is added to the width as side padding; draw takes the same amount
    // back off.
    return {bounds.x() + inset, bounds.y() + inset, measured.width() + measured.height() / 2,
            measured.height()};
}

void BadgeLabel::draw(QPainter &painter, const QRectF &rect)
{
    if (text().isEmpty())
        return;
    const qreal inset = borderWidth();
    QRectF inner = rect.adjusted(inset, inset, -inset, -inset);
    // Shifting by a quarter of the height and narrowing by a half leaves a quarter-height margin
    // on each side. The base class's text rectangle is used here so the inset and padding are not
    // added twice.
    inner.translate(inner.height() / 4, 0);
    inner.setWidth(inner.width() - inner.height() / 2);
    drawText(painter, pf::Label::textRectForBounds(inner));
}

void BadgeLabel::frameChanged()
{
    pf::Label::frameChanged();
    // The radius is recomputed on every frame change so the ends stay round after resizing, and
    // the gloss view follows the same bounds.
    setCornerRadius(bounds().height() / 2);
    if (m_gloss) {
        m_gloss->setFrame(bounds());
        m_gloss->setCornerRadius(cornerRadius());
    }
}
