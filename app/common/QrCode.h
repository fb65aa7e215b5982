// QR codes shown on screens: the text as UTF-8 in 8-bit mode, level L, the smallest version that holds
// it, drawn into a white square of `side` points. Each module is ⌊side ÷ modules per side⌋ points and
// the code sits in the middle; a code of more modules than the side has points, or an empty text, gives
// a null image.
#pragma once

#include "platform/ui/Image.h"

#include <QString>

class QrCode {
public:
    static pf::Image image(const QString &text, qreal side);
    // The modules per side the text needs; 0 when it cannot be encoded.
    static int modulesPerSide(const QString &text);
};
