#include "platform/ui/Label.h"

#include "platform/ui/TextMeasurer.h"

#include <QPainter>
#include <QTextLayout>

namespace pf {

Label::Label(const QRectF &frame, const QString &text) : View(frame), m_text(text)
{
    setUserInteractionEnabled(false);
}

void Label::setText(const QString &text)
{
    m_text = text;
    update();
}

void Label::setFont(const Font &font)
{
    m_font = font;
    update();
}

void Label::setTextColor(const Color &color)
{
    m_textColor = color;
    update();
}

void Label::setTextAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment & Qt::AlignHorizontal_Mask;
    update();
}

void Label::setNumberOfLines(int lines)
{
    m_lines = qMax(0, lines);
    update();
}

void Label::setWordWrap(bool wrap)
{
    m_wrap = wrap;
    update();
}

QSizeF Label::sizeThatFits(const QSizeF &size) const
{
    return TextMeasurer::shared().measure(m_text, m_font, size, m_lines != 1 && m_wrap, m_lines);
}

QRectF Label::textRectForBounds(const QRectF &bounds) const
{
    const QSizeF needed = TextMeasurer::shared().measure(m_text, m_font, {bounds.width(), bounds.height()},
                                                         m_lines != 1 && m_wrap, m_lines);
    QRectF rect(bounds.left(), bounds.top() + (bounds.height() - needed.height()) / 2, bounds.width(),
                needed.height());
    return rect;
}

void Label::draw(QPainter &painter, const QRectF &rect)
{
    if (m_text.isEmpty() || m_textColor.isClear())
        return;
    drawText(painter, textRectForBounds(rect));
}

void Label::drawText(QPainter &painter, const QRectF &rect)
{
    const QFont font = m_font.toQFont();
    painter.setFont(font);
    painter.setPen(m_textColor.toQColor());
    if (m_lines == 1 || !m_wrap) {
        const QString shown = QFontMetricsF(font).elidedText(m_text, Qt::ElideRight, rect.width() + 0.5);
        painter.drawText(rect, int(m_alignment) | Qt::AlignTop | Qt::TextSingleLine, shown);
        return;
    }
    // Laid out as the measurer lays it out, so the drawn lines are the measured ones.
    const qreal lineSpacing = QFontMetricsF(font).lineSpacing();
    qreal y = rect.top();
    int lines = 0;
    for (const QString &paragraph :
         QString(m_text).replace(QLatin1String("\r\n"), QLatin1String("\n")).split(u'\n')) {
        QTextLayout layout(paragraph, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        std::vector<QTextLine> laid;
        while (true) {
            QTextLine line = layout.createLine();
            if (!line.isValid())
                break;
            line.setLineWidth(rect.width());
            laid.push_back(line);
            if (m_lines > 0 && lines + int(laid.size()) >= m_lines)
                break;
        }
        layout.endLayout();
        for (QTextLine &line : laid) {
            if (y + lineSpacing > rect.bottom() + 1)
                return;
            qreal x = rect.left();
            if (m_alignment & Qt::AlignHCenter)
                x += (rect.width() - line.naturalTextWidth()) / 2;
            else if (m_alignment & Qt::AlignRight)
                x += rect.width() - line.naturalTextWidth();
            line.draw(&painter, QPointF(x - line.x(), y - line.y()));
            y += lineSpacing;
            ++lines;
        }
        if (m_lines > 0 && lines >= m_lines)
            return;
    }
}

} // namespace pf
