// Text heights for a width, corrected as a text view lays text out: measured 16 pt narrower, then 16 pt
// added for the view's own margins.
#pragma once

#include "platform/ui/Font.h"

#include <QString>

class NSStringCorrectedHeight {
public:
    static constexpr qreal kTextViewMargin = 16;

    // The height of `text` word-wrapped within `width` − 16, plus 16; 16 for a null text. The first
    // argument is a width in points.
    static float heightForFontSize(float width, const pf::Font &font, const QString &text);
};
