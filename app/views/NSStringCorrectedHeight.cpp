/*
 * Measures word-wrapped text with the shared text measurer at the width minus the margin, then
 * adds the margin back. A width of 300 is measured as 284.
 */
#include "app/views/NSStringCorrectedHeight.h"

#include "platform/ui/TextMeasurer.h"

float NSStringCorrectedHeight::heightForFontSize(float width, const pf::Font &font, const QString &text)
{
    if (text.isNull())
        return float(kTextViewMargin);
    const QSizeF size =
        pf::TextMeasurer::shared().measure(text, font, QSizeF(width - kTextViewMargin, 0), true);
    return float(size.height() + kTextViewMargin);
}
