/*
 * Draws and measures a label's text in one of two ways. Plain text is measured by the shared
 * TextMeasurer and drawn with QPainter, or with QTextLayout when it wraps. Attributed text goes
 * through AttributedLayout, which cuts the string into format ranges at every run boundary.
 * Setters only store a value and call update(); every measure and draw lays the text out again, so
 * nothing is cached. textRectForBounds centres the needed height in the bounds, and draw passes
 * that rectangle to the overridable drawText. Wrapping is on only when m_wrap is set and m_lines
 * is not 1.
 */
#include "platform/ui/Label.h"

#include "platform/ui/TextMeasurer.h"

#include <QPainter>
#include <QTextLayout>
#include <algorithm>

namespace pf {

// A label takes no touches, so taps reach what lies beneath it.
Label::Label(const QRectF &frame, const QString &text) : View(frame), m_text(text)
{
    setUserInteractionEnabled(false);
}

namespace {

// The line width used when not wrapping, so a line never breaks.
constexpr qreal kUnlimitedWidth = 1e6;

// The attributed text laid out at a width (none when `wrap` is off), at most `maxLines` lines (0: all).
class AttributedLayout {
public:
    // Each '\n' becomes one LineSeparator, which keeps the string's length, so run offsets still
    // index the same characters.
    AttributedLayout(const AttributedString &text, const Font &base, const Color &baseColor, qreal width,
                     bool wrap, int maxLines)
        : m_layout(QString(text.string()).replace(u'\n', QChar::LineSeparator), base.toQFont())
    {
        // Every run start and end, plus 0 and the length, is a cut. Cuts are sorted and
        // deduplicated, and each adjacent pair becomes a range styled from its start. Example:
        // length 10 and one run at 3 of length 4 give cuts {0,3,7,10} and ranges [0,3), [3,7),
        // [7,10).
        QList<int> cuts{0, text.length()};
        for (const AttributedString::Run &run : text.runs())
            cuts << run.start << run.start + run.length;
        std::sort(cuts.begin(), cuts.end());
        cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
        QList<QTextLayout::FormatRange> formats;
        for (qsizetype i = 0; i + 1 < cuts.size(); ++i) {
            QTextLayout::FormatRange range;
            range.start = cuts.at(i);
            range.length = cuts.at(i + 1) - cuts.at(i);
            range.format.setFont(text.fontAt(range.start, base).toQFont());
            range.format.setForeground(text.colorAt(range.start, baseColor).toQColor());
            formats.append(range);
        }
        m_layout.setFormats(formats);
        QTextOption option;
        option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
        m_layout.setTextOption(option);
        m_layout.beginLayout();
        qreal y = 0;
        // A positive maxLines stops the layout at that count; 0 or less lays out every line.
        while (maxLines <= 0 || m_layout.lineCount() < maxLines) {
            QTextLine line = m_layout.createLine();
            if (!line.isValid())
                break;
            // Without wrapping the line takes the whole text; alignment is applied when drawing.
            line.setLineWidth(wrap && width > 0 ? width : kUnlimitedWidth);
            line.setPosition(QPointF(0, y));
            m_size.setWidth(std::max(m_size.width(), line.naturalTextWidth()));
            // The height ends at the last line's bottom, so no spacing trails it. Example: two
            // 20-point lines with spacing 4 put the second at y 24, for a height of 44.
            m_size.setHeight(y + line.height());
            y += line.height() + text.lineSpacing();
        }
        m_layout.endLayout();
    }

    QSizeF size() const { return m_size; }

    void draw(QPainter &painter, const QRectF &rect, Qt::Alignment alignment)
    {
        for (int i = 0; i < m_layout.lineCount(); ++i) {
            const QTextLine line = m_layout.lineAt(i);
            // Lines after the first stop once a line's bottom passes the rectangle's height by
            // more than a point; the first is always drawn.
            if (i > 0 && line.y() + line.height() > rect.height() + 1)
                return;
            qreal x = rect.left();
            if (alignment & Qt::AlignHCenter)
                x += (rect.width() - line.naturalTextWidth()) / 2;
            else if (alignment & Qt::AlignRight)
                x += rect.width() - line.naturalTextWidth();
            // Subtracting line.x() cancels the line's own offset, so it starts at the aligned x;
            // its y position is added to rect.top().
            line.draw(&painter, QPointF(x - line.x(), rect.top()));
        }
    }

private:
    QTextLayout m_layout;
    QSizeF m_size;
};

} // namespace

void Label::setText(const QString &text)
{
    m_text = text;
    // Dropping the attributed text makes every later measure and draw take the plain path.
    m_attributed.reset();
    update();
}

void Label::setAttributedText(const AttributedString &text)
{
    // m_text mirrors the string, so text(), shownText() and the empty check in draw hold for
    // attributed text too.
    m_text = text.string();
    m_attributed = text;
    update();
}

QSizeF Label::attributedSize(const QSizeF &limit) const
{
    // A one-line label never wraps, whatever m_wrap says.
    const bool wrap = m_lines != 1 && m_wrap;
    AttributedLayout layout(*m_attributed, m_font, m_textColor, limit.width(), wrap, m_lines);
    QSizeF size = layout.size();
    // A zero limit is unlimited, so only positive extents clamp; a zero width also lays out at
    // kUnlimitedWidth.
    if (limit.width() > 0)
        size.setWidth(std::min(size.width(), limit.width()));
    if (limit.height() > 0)
        size.setHeight(std::min(size.height(), limit.height()));
    return size;
}

void Label::drawAttributed(QPainter &painter, const QRectF &rect)
{
    AttributedLayout layout(*m_attributed, m_font, m_textColor, rect.width(), m_lines != 1 && m_wrap,
                            m_lines);
    layout.draw(painter, rect, m_alignment);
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
    // Vertical bits are dropped, since textRectForBounds always centres vertically.
    m_alignment = alignment & Qt::AlignHorizontal_Mask;
    update();
}

void Label::setNumberOfLines(int lines)
{
    // A negative count becomes 0, which means as many lines as needed.
    m_lines = qMax(0, lines);
    update();
}

void Label::setWordWrap(bool wrap)
{
    m_wrap = wrap;
    update();
}

void Label::setMinimumFontSize(qreal size)
{
    m_minimumFontSize = qMax<qreal>(0, size);
    update();
}

Font Label::fittedFont(qreal width) const
{
    // Shrinking applies only to plain text that does not wrap, with a positive minimum and width.
    if (m_minimumFontSize <= 0 || m_attributed || (m_lines != 1 && m_wrap) || width <= 0)
        return m_font;
    const TextMeasurer &measurer = TextMeasurer::shared();
    Font font = m_font;
    // The size steps down a point at a time, and std::max makes the last step land on the minimum.
    // Example: 17 points with a minimum of 12.5 tries 16, 15, 14, 13, then 12.5. The 0.5 slack
    // keeps a sub-half-point overflow from shrinking the text.
    while (font.pointSize() > m_minimumFontSize && measurer.width(m_text, font) > width + 0.5)
        font = font.withSize(std::max(m_minimumFontSize, font.pointSize() - 1));
    return font;
}

QSizeF Label::sizeThatFits(const QSizeF &size) const
{
    if (m_attributed)
        return attributedSize(size);
    return TextMeasurer::shared().measure(m_text, m_font, size, m_lines != 1 && m_wrap, m_lines);
}

QRectF Label::textRectForBounds(const QRectF &bounds) const
{
    // Plain text is measured in the fitted font, so the rectangle's height matches the font
    // drawText uses.
    const QSizeF needed = m_attributed ? attributedSize(bounds.size())
                                       : TextMeasurer::shared().measure(m_text, fittedFont(bounds.width()),
                                                                        {bounds.width(), bounds.height()},
                                                                        m_lines != 1 && m_wrap, m_lines);
    // The text rectangle is centred vertically: bounds 44 high and text needing 20 put its top 12
    // points down.
    QRectF rect(bounds.left(), bounds.top() + (bounds.height() - needed.height()) / 2, bounds.width(),
                needed.height());
    return rect;
}

void Label::draw(QPainter &painter, const QRectF &rect)
{
    // Nothing is drawn for empty text or a clear colour.
    if (m_text.isEmpty() || m_textColor.isClear())
        return;
    drawText(painter, textRectForBounds(rect));
}

void Label::drawText(QPainter &painter, const QRectF &rect)
{
    if (m_attributed) {
        drawAttributed(painter, rect);
        return;
    }
    const QFont font = fittedFont(rect.width()).toQFont();
    painter.setFont(font);
    painter.setPen(m_textColor.toQColor());
    if (m_lines == 1 || !m_wrap) {
        // Eliding uses the same 0.5 slack as fittedFont, so text that fitted there is not cut.
        // AlignTop is used because the rectangle is already centred.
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
            // Layout stops once the lines drawn plus those laid out reach the limit. Example: with
            // 3 lines allowed and 2 used by the first paragraph, the second lays out one.
            if (m_lines > 0 && lines + int(laid.size()) >= m_lines)
                break;
        }
        layout.endLayout();
        for (QTextLine &line : laid) {
            // As on the phone, the first line shows even when the label is lower than a line.
            if (lines > 0 && y + lineSpacing > rect.bottom() + 1)
                return;
            qreal x = rect.left();
            if (m_alignment & Qt::AlignHCenter)
                x += (rect.width() - line.naturalTextWidth()) / 2;
            else if (m_alignment & Qt::AlignRight)
                x += rect.width() - line.naturalTextWidth();
            // Subtracting line.y() puts the line's top at y.
            line.draw(&painter, QPointF(x - line.x(), y - line.y()));
            y += lineSpacing;
            ++lines;
        }
        // Once the limit is reached, later paragraphs are skipped.
        if (m_lines > 0 && lines >= m_lines)
            return;
    }
}

} // namespace pf
