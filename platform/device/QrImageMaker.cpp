/*
 * Renders text as a QR code image through libqrencode, whose library is opened only when the first
 * code is made. The QString form encodes the text to UTF-8 and passes it to the byte form. The
 * byte form looks up the encode and free functions, encodes, and paints each dark module as a
 * black square on a white grayscale picture.
 */
#include "platform/device/QrImageMaker.h"

#include "platform/foundation/LazyLibrary.h"

#include <QPainter>
#include <memory>
#include <qrencode.h>

namespace pf {

namespace {

// libqrencode, opened when the first code is made: most starts make none.
LazyLibrary &qrencodeLibrary()
{
    // A static local, so the library is opened once and then shared by every later call.
    static LazyLibrary library(HALVIO_QRENCODE_LIBRARY);
    return library;
}

} // namespace

QImage QrImageMaker::make(const QString &text, int modulePixels, int marginModules)
{
    return make(text.toUtf8(), modulePixels, marginModules);
}

QImage QrImageMaker::make(const QByteArray &bytes, int modulePixels, int marginModules)
{
    if (bytes.isEmpty() || modulePixels <= 0 || marginModules < 0)
        return {};
    auto *encode = qrencodeLibrary().function<decltype(QRcode_encodeData)>("QRcode_encodeData");
    auto *release = qrencodeLibrary().function<decltype(QRcode_free)>("QRcode_free");
    // A library that cannot be loaded, or that lacks either function, yields a null image.
    if (!encode || !release)
        return {};
    // Version 0 asks libqrencode for the smallest version that fits. The unique_ptr frees the code
    // through the library's QRcode_free on every return.
    std::unique_ptr<QRcode, decltype(release)> code(
        encode(int(bytes.size()), reinterpret_cast<const unsigned char *>(bytes.constData()), 0,
               QR_ECLEVEL_L),
        release);
    if (!code)
        return {};

    const int modules = code->width;
    // The side is in pixels. A version-1 code has 21 modules, so the defaults give (21 + 2×4) × 8
    // = 232.
    const int side = (modules + 2 * marginModules) * modulePixels;
    QImage picture(side, side, QImage::Format_Grayscale8);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    for (int y = 0; y < modules; ++y) {
        for (int x = 0; x < modules; ++x) {
            // In libqrencode's output, the lowest bit of each byte marks a dark module.
            if (code->data[y * modules + x] & 1)
                painter.drawRect((x + marginModules) * modulePixels, (y + marginModules) * modulePixels,
                                 modulePixels, modulePixels);
        }
    }
    return picture;
}

} // namespace pf
