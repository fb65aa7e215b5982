/*
 * Measures the code at one pixel per module, then encodes it again at the module size in pixels
 * and centres it on a white square.
 */
#include "app/common/QrCode.h"

#include "platform/device/QrImageMaker.h"
#include "platform/ui/Screen.h"

#include <QPainter>
#include <cmath>

int QrCode::modulesPerSide(const QString &text)
{
    if (text.isEmpty())
        return 0;
    return pf::QrImageMaker::make(text, 1, 0).width();
}

pf::Image QrCode::image(const QString &text, qreal side)
{
    const int modules = modulesPerSide(text);
    if (modules <= 0 || modules > side)
        return {};
    const qreal scale = pf::Screen::scale();
    // Example: side 110 with 25 modules gives 4 points per module; at scale 2 the code is 200
    // pixels, centred on 220 with 10 pixels of white on each side.
    const int modulePoints = int(std::floor(side / modules));
    const QImage code = pf::QrImageMaker::make(text, int(modulePoints * scale), 0);
    const int pixels = int(std::round(side * scale));
    QImage picture(pixels, pixels, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.drawImage((pixels - code.width()) / 2, (pixels - code.height()) / 2, code);
    painter.end();
    return pf::Image(picture, scale);
}
