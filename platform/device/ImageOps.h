// Bitmap operations on pictures: redraws, crops, clips and encodings. Sizes are in pixels; results have
// a device pixel ratio of 1.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QSize>

namespace pf {

class ImageOps {
public:
    // Drawn into a bitmap of exactly this size, stretched if the proportions differ.
    static QImage redrawn(const QImage &picture, QSize size);
    // Scaled so that its longer side is `longerSide` when either side is above it; unchanged otherwise.
    static QImage limitedTo(const QImage &picture, int longerSide);
    // The part inside `rect`, intersected with the picture's bounds (smaller than `rect` at the edges).
    static QImage cropped(const QImage &picture, const QRect &rect);
    // Drawn at `size` inside a rounded rectangle of `radius` pixels; transparent outside.
    static QImage roundedClip(const QImage &picture, QSize size, qreal radius = 10);
    // Drawn inside the ellipse of its bounds, with a stroke of `strokeWidth` along it; transparent outside.
    static QImage ellipseClip(const QImage &picture, qreal strokeWidth = 0, const QColor &stroke = {});
    // Each side limited by itself: 1000 × 500 in 800 × 600 gives 800 × 500.
    static QSize clampedEachSide(QSize size, QSize box);

    // JPEG at a quality from 0.0 to 1.0; empty for a null picture.
    static QByteArray jpeg(const QImage &picture, double quality);
    static QString base64(const QByteArray &bytes);
    // The picture in Base64 text; a null picture when the text or the data is not a picture.
    static QImage fromBase64(const QString &text);
};

} // namespace pf
