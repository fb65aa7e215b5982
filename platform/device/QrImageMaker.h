// Draws QR codes: 8-bit mode, error correction level L, the smallest version that holds the text.
#pragma once

#include <QImage>
#include <QString>

namespace pf {

class QrImageMaker {
public:
    // Black modules of `modulePixels` on white, with a quiet zone of `marginModules` modules. A null
    // image when the text is empty or too long for any version.
    static QImage make(const QString &text, int modulePixels = 8, int marginModules = 4);
    static QImage make(const QByteArray &bytes, int modulePixels = 8, int marginModules = 4);
};

} // namespace pf
