/*
 * Converts pictures to and from Base64 text and makes scaled, centre-cut or rounded copies of
 * them, each a static helper that checks its input and hands the pixel work to pf::ImageOps.
 * scaleImage picks one of the two fit helpers in the anonymous namespace, redraws at the size it
 * gives, then cuts the requested rectangle at its offset; scaleData decodes bytes first and
 * re-encodes the cut as JPEG.
 */
#include "app/webcontainer/Photo.h"

#include "platform/device/ImageOps.h"

namespace {

constexpr double kUploadQuality = 0.3;

// The scaled size and where the cut starts, fitting the width.
void fitWidth(int iw, int ih, int width, int height, QSize &scaled, QPoint &offset)
{
    // Height follows the width's scale factor, truncated. Example: 50×80 into 100×100 gives a
    // factor of 2, so nh = 160, the scaled size is 100×160 and the cut starts at y = (160 − 100) /
    // 2 = 30.
    const int nh = int(float(ih) * (float(width) / float(iw)));
    scaled = QSize(width, nh);
    offset = QPoint(0, (nh - height) / 2);
}

void fitHeight(int iw, int ih, int width, int height, QSize &scaled, QPoint &offset)
{
    const int nw = int(float(iw) * (float(height) / float(ih)));
    scaled = QSize(nw, height);
    offset = QPoint((nw - width) / 2, 0);
}

} // namespace

QString Photo::image2String(const QImage &image)
{
    return pf::ImageOps::base64(pf::ImageOps::jpeg(image, kUploadQuality));
}

QImage Photo::string2Image(const QString &string)
{
    return pf::ImageOps::fromBase64(string);
}

QImage Photo::createRoundedRectImage(const QImage &image, const QSizeF &size)
{
    const QSize whole(int(size.width()), int(size.height()));
    if (image.isNull() || whole.isEmpty())
        return {};
    return pf::ImageOps::roundedClip(image, whole, 10);
}

QImage Photo::scaleImage(const QImage &image, int width, int height)
{
    if (image.isNull() || width <= 0 || height <= 0)
        return {};
    const int iw = image.width();
    const int ih = image.height();
    QSize scaled(width, height);
    QPoint offset(0, 0);
    // Branch order matters: a side smaller than the target wins before a larger one. When the
    // picture already equals width × height, no branch runs, and it is redrawn at its own size
    // with offset (0, 0).
    if (iw < width)
        fitWidth(iw, ih, width, height, scaled, offset);
    else if (ih < height)
        fitHeight(iw, ih, width, height, scaled, offset);
    else if (iw > width)
        fitWidth(iw, ih, width, height, scaled, offset);
    else if (ih > height)
        fitHeight(iw, ih, width, height, scaled, offset);
    // A very flat or tall picture can scale to zero on one side. Example: 1000×1 fitted to width
    // 100 gives nh = int(0.1) = 0.
    if (scaled.isEmpty())
        return {};
    const QImage redrawn = pf::ImageOps::redrawn(image, scaled);
    return pf::ImageOps::cropped(redrawn, QRect(offset, QSize(width, height)));
}

QByteArray Photo::scaleData(const QByteArray &data, int width, int height)
{
    QImage decoded;
    if (!decoded.loadFromData(data))
        return {};
    return pf::ImageOps::jpeg(scaleImage(decoded, width, height), 1.0);
}
