// Pictures to and from Base64 text, and scaled, cut or rounded copies of them.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSizeF>
#include <QString>

class Photo {
public:
    // JPEG at quality 0.3 in standard Base64; empty for a null picture.
    static QString image2String(const QImage &image);
    // A null picture when the text is not Base64 of a picture.
    static QImage string2Image(const QString &string);
    // Drawn at the size (fractions cut off) inside a rectangle with corners of 10 pixels.
    static QImage createRoundedRectImage(const QImage &image, const QSizeF &size);
    // Scaled to fit one side (width first when the picture is narrower than `width`, then height when it
    // is lower than `height`, then whichever side is larger) and cut to width × height around the centre;
    // smaller than that where the scaled picture does not cover the cut.
    static QImage scaleImage(const QImage &image, int width, int height);
    // The same cut of the decoded data, as JPEG at quality 1.0; empty when the data is no picture.
    static QByteArray scaleData(const QByteArray &data, int width, int height);
};
