/*
 * Draws the label's text and then fills a one-point rectangle from lineRect, in the colour from
 * lineFillColor. Both setters call update so the next draw uses the new value.
 */
#include "app/views/UICustomLineLabel.h"

#include "platform/ui/TextMeasurer.h"

#include <QPainter>

UICustomLineLabel::UICustomLineLabel(const QRectF &frame, const QString &text) : pf::Label(frame, text) {}

void UICustomLineLabel::setLineType(int type)
{
    m_lineType = type;
    update();
}

void UICustomLineLabel::setLineColor(const pf::Color &color)
{
    m_lineColor = color;
    update();
}

// Example: in a 100×20 label with centred text 60 pt wide and LineTypeMiddle, x is 20 and y is 10,
// giving (20, 10, 60, 1). Left alignment puts x at 0, and empty text makes the rectangle empty.
QRectF UICustomLineLabel::lineRect(QSizeF size) const
{
    if (m_lineType == LineTypeNone)
        return {};
    const qreal textWidth = text().isEmpty() ? 0 : pf::TextMeasurer::shared().width(text(), font());
    const qreal w = size.width(), h = size.height();
    qreal x = 0;
    if (textAlignment() & Qt::AlignRight)
        x = w - textWidth;
    else if (textAlignment() & Qt::AlignHCenter)
        x = (w - textWidth) / 2;
    const qreal y = m_lineType == LineTypeMiddle ? h / 2 : m_lineType == LineTypeDown ? h - 2 : 2;
    return {x, y, textWidth, 1};
}

pf::Color UICustomLineLabel::lineFillColor() const
{
    // An RGB colour is used with its alpha forced to 1. A grey, pattern or clear colour falls back
    // to the text colour.
    if (!m_lineColor.isGray() && !m_lineColor.isPattern() && !m_lineColor.isClear())
        return pf::Color::rgba(m_lineColor.red(), m_lineColor.green(), m_lineColor.blue(), 1);
    return textColor();
}

void UICustomLineLabel::draw(QPainter &painter, const QRectF &rect)
{
    pf::Label::draw(painter, rect);
    const QRectF line = lineRect(rect.size());
    if (line.isEmpty())
        return;
    painter.fillRect(line.translated(rect.topLeft()), lineFillColor().toQColor());
}
