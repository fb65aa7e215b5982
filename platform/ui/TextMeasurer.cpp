/*
 * Measures text with QTextLayout. The text is split into paragraphs at line breaks and each
 * paragraph is laid out line by line. Every line adds one fixed line spacing to the height, and
 * the widest line gives the width. width and heightForWidth call measure with fixed arguments. A
 * function-local static holds the shared measurer; setShared replaces it.
 */
#include "platform/ui/TextMeasurer.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <cmath>

namespace pf {

namespace {

std::unique_ptr<TextMeasurer> &installed()
{
    static std::unique_ptr<TextMeasurer> measurer = std::make_unique<TextMeasurer>();
    return measurer;
}

// Used for any extent that the limit leaves unset.
constexpr qreal kUnlimited = 1e7;

} // namespace

QSizeF TextMeasurer::measure(const QString &text, const Font &font, QSizeF limit, bool wrap,
                             int maxLines) const
{
    if (text.isEmpty())
        return {0, 0};
    const qreal maxWidth = limit.width() > 0 ? limit.width() : kUnlimited;
    const qreal maxHeight = limit.height() > 0 ? limit.height() : kUnlimited;
    const QFont qfont = font.toQFont();
    const QFontMetricsF metrics(qfont);

    qreal width = 0;
    qreal height = 0;
    int lines = 0;
    // "\r\n" is folded to "\n" first, so a Windows line end counts as one break and not two.
    const QStringList paragraphs =
        QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")).split(u'\n');
    for (const QString &paragraph : paragraphs) {
        QTextLayout layout(paragraph, qfont);
        QTextOption option;
        option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        while (true) {
            QTextLine line = layout.createLine();
            if (!line.isValid())
                break;
            line.setLineWidth(wrap ? maxWidth : kUnlimited);
            width = std::max(width, line.naturalTextWidth());
            // Each line adds the font's line spacing, whatever its glyphs. With a spacing of 15,
            // three lines give 45.
            height += metrics.lineSpacing();
            ++lines;
            // The line count runs across paragraphs: the inner break stops this paragraph and the
            // check after endLayout stops the rest.
            if (maxLines > 0 && lines >= maxLines)
                break;
        }
        layout.endLayout();
        if (maxLines > 0 && lines >= maxLines)
            break;
    }
    // Rounds up, then clamps: a width of 100.2 becomes 101, and 80 when the limit is 80.
    return {std::min(std::ceil(width), maxWidth), std::min(std::ceil(height), maxHeight)};
}

qreal TextMeasurer::width(const QString &text, const Font &font) const
{
    // One line only, so "ab\ncd" measures as "ab".
    return measure(text, font, {}, false, 1).width();
}

qreal TextMeasurer::heightForWidth(const QString &text, const Font &font, qreal width) const
{
    // A width of zero or less means unlimited, so the text is not wrapped at any limit.
    return measure(text, font, {width, 0}, true, 0).height();
}

const TextMeasurer &TextMeasurer::shared()
{
    return *installed();
}

void TextMeasurer::setShared(std::unique_ptr<TextMeasurer> measurer)
{
    // A null argument puts back a default measurer.
    installed() = measurer ? std::move(measurer) : std::make_unique<TextMeasurer>();
}

} // namespace pf
