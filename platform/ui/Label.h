// Text in one font and colour: aligned, on a number of lines (0 for as many as needed), word-wrapped.
// Given attributed text, it draws and measures that instead, each run in its own font and colour.
#pragma once

#include "platform/ui/AttributedString.h"
#include "platform/ui/Font.h"
#include "platform/ui/View.h"

#include <optional>

namespace pf {

class Label : public View {
    Q_OBJECT
public:
    explicit Label(const QRectF &frame = {}, const QString &text = {});

    QString text() const { return m_text; }
    // Also drops any attributed text.
    void setText(const QString &text);
    const std::optional<AttributedString> &attributedText() const { return m_attributed; }
    // Sets the text to the attributed text's string; a line spacing and runs of font and colour apply.
    void setAttributedText(const AttributedString &text);
    Font font() const { return m_font; }
    void setFont(const Font &font);
    Color textColor() const { return m_textColor; }
    void setTextColor(const Color &color);
    Qt::Alignment textAlignment() const { return m_alignment; }
    // Left, centre or right; the text is always centred vertically.
    void setTextAlignment(Qt::Alignment alignment);
    int numberOfLines() const { return m_lines; }
    void setNumberOfLines(int lines);
    bool wordWrap() const { return m_wrap; }
    void setWordWrap(bool wrap);
    // Above 0, a one-line text too wide for the label is drawn in a smaller font: the size steps down a
    // point at a time until the text fits the width, never below this size (then it is cut as usual).
    qreal minimumFontSize() const { return m_minimumFontSize; }
    void setMinimumFontSize(qreal size);
    // The font the text is drawn in at `width`: the label's font, or the smaller one that fits.
    Font fittedFont(qreal width) const;

    // The size the text needs within `size` (a zero extent is unlimited), measured by the shared measurer.
    QSizeF sizeThatFits(const QSizeF &size) const override;
    QString shownText() const override { return m_text; }
    // The rectangle the text is drawn in, within `bounds`.
    virtual QRectF textRectForBounds(const QRectF &bounds) const;

protected:
    void draw(QPainter &painter, const QRectF &rect) override;
    // Draws the text in `rect`; screens may draw it otherwise.
    virtual void drawText(QPainter &painter, const QRectF &rect);

private:
    QSizeF attributedSize(const QSizeF &limit) const;
    void drawAttributed(QPainter &painter, const QRectF &rect);

    QString m_text;
    std::optional<AttributedString> m_attributed;
    Font m_font = Font::systemFont(17);
    Color m_textColor = Color::black();
    Qt::Alignment m_alignment = Qt::AlignLeft;
    int m_lines = 1;
    qreal m_minimumFontSize = 0;
    bool m_wrap = true;
};

} // namespace pf
