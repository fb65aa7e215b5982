/*
 * Bitmap helpers built on QImage and QPainter. redrawn is the single scaling step, and limitedTo
 * reuses it after working out a proportional size. The clips paint onto a transparent
 * premultiplied canvas through a clip path. jpeg flattens the picture onto white before encoding,
 * and base64 and fromBase64 carry the bytes to and from text.
 */
#include "platform/device/ImageOps.h"

#include <QBuffer>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace pf {
namespace {

QImage transparentCanvas(QSize size)
{
    // Premultiplied ARGB filled with transparency, so pixels outside a clip path stay fully clear.
    QImage canvas(size, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    return canvas;
}

} // namespace

QImage ImageOps::redrawn(const QImage &picture, QSize size)
{
    if (picture.isNull() || size.isEmpty())
        return {};
    QImage result = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Resets the ratio, so the result's logical size equals its pixel size whatever the source
    // carried.
    result.setDevicePixelRatio(1);
    return result;
}

QImage ImageOps::limitedTo(const QImage &picture, int longerSide)
{
    const int w = picture.width();
    const int h = picture.height();
    // A null picture, or one already within the limit, is returned as it is, without a redraw.
    if (picture.isNull() || (w <= longerSide && h <= longerSide))
        return picture;
    // The longer side becomes longerSide and the other keeps the proportion, rounded: 4000 × 3000
    // limited to 1000 gives 1000 × 750. A square takes the second branch.
    const QSize size = w > h ? QSize(longerSide, int(std::lround(double(h) * longerSide / w)))
                             : QSize(int(std::lround(double(w) * longerSide / h)), longerSide);
    // A very thin picture can round its short side to 0, which redrawn would reject as empty;
    // raising it to 1 keeps a result.
    return redrawn(picture, size.expandedTo(QSize(1, 1)));
}

QImage ImageOps::cropped(const QImage &picture, const QRect &rect)
{
    // A rect partly outside is cut to the picture: (−10, −10, 50, 50) on a 100 × 100 picture gives
    // the 40 × 40 part at the origin. A rect wholly outside gives a null image.
    const QRect inside = rect.intersected(picture.rect());
    if (inside.isEmpty())
        return {};
    return picture.copy(inside);
}

QImage ImageOps::roundedClip(const QImage &picture, QSize size, qreal radius)
{
    if (picture.isNull() || size.isEmpty())
        return {};
    QImage canvas = transparentCanvas(size);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(QPointF(0, 0), size), radius, radius);
    painter.setClipPath(clip);
    // The picture is stretched to the whole size, and the clip path then cuts off the corners.
    painter.drawImage(QRect(QPoint(0, 0), size), picture);
    return canvas;
}

QImage ImageOps::ellipseClip(const QImage &picture, qreal strokeWidth, const QColor &stroke)
{
    if (picture.isNull())
        return {};
    QImage canvas = transparentCanvas(picture.size());
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds(QPointF(0, 0), picture.size());
    QPainterPath clip;
    clip.addEllipse(bounds);
    painter.setClipPath(clip);
    painter.drawImage(QPoint(0, 0), picture);
    if (strokeWidth > 0) {
        painter.setPen(QPen(stroke, strokeWidth));
        painter.setBrush(Qt::NoBrush);
        // Inset by half the pen width, so the whole stroke lies inside the canvas instead of being
        // half clipped at its edges.
        painter.drawEllipse(
            bounds.adjusted(strokeWidth / 2, strokeWidth / 2, -strokeWidth / 2, -strokeWidth / 2));
    }
    return canvas;
}

QSize ImageOps::clampedEachSide(QSize size, QSize box)
{
    return QSize(qMin(size.width(), box.width()), qMin(size.height(), box.height()));
}

QByteArray ImageOps::jpeg(const QImage &picture, double quality)
{
    if (picture.isNull())
        return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // JPEG has no alpha: transparent parts become white.
    QImage opaque(picture.size(), QImage::Format_RGB32);
    opaque.fill(Qt::white);
    // The temporary painter ends with this statement, so drawing is finished before the image is
    // saved.
    QPainter(&opaque).drawImage(QPoint(0, 0), picture);
    // Quality 0.0–1.0 maps to 0–100 and is bounded: 0.85 gives 85 and 1.7 gives 100.
    opaque.save(&buffer, "JPEG", qBound(0, int(std::lround(quality * 100)), 100));
    return bytes;
}

QString ImageOps::base64(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toBase64());
}

QImage ImageOps::fromBase64(const QString &text)
{
    const auto decoded =
        QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return {};
    return QImage::fromData(*decoded);
}

} // namespace pf
