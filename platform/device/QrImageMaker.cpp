#include "platform/device/QrImageMaker.h"

#include <QPainter>
#include <memory>
#include <qrencode.h>

namespace pf {

QImage QrImageMaker::make(const QString &text, int modulePixels, int marginModules)
{
    return make(text.toUtf8(), modulePixels, marginModules);
}

QImage QrImageMaker::make(const QByteArray &bytes, int modulePixels, int marginModules)
{
    if (bytes.isEmpty() || modulePixels <= 0 || marginModules < 0)
        return {};
    std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeData(int(bytes.size()), reinterpret_cast<const unsigned char *>(bytes.constData()), 0,
                          QR_ECLEVEL_L),
        &QRcode_free);
    if (!code)
        return {};

    const int modules = code->width;
    const int side = (modules + 2 * marginModules) * modulePixels;
    QImage picture(side, side, QImage::Format_Grayscale8);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    for (int y = 0; y < modules; ++y) {
        for (int x = 0; x < modules; ++x) {
            if (code->data[y * modules + x] & 1)
                painter.drawRect((x + marginModules) * modulePixels, (y + marginModules) * modulePixels,
                                 modulePixels, modulePixels);
        }
    }
    return picture;
}

} // namespace pf
