// Small pictures for tests: solid colours, and a resource folder holding the named images the views use.
#pragma once

#include "platform/ui/Image.h"
#include "tests/support/TestSupport.h"

#include <QBuffer>
#include <QDir>
#include <QImage>

inline QImage solidImage(int width, int height, QColor color = Qt::blue)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

inline QByteArray pngBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// "ico_arrow" 8 × 13 pt and "close.png" 27 × 27 pt, as @2x files, in the test's data folder.
inline void installTestResources()
{
    const QString folder = testsupport::dataFolder() + QStringLiteral("/resources");
    QDir().mkpath(folder);
    solidImage(16, 26, Qt::gray).save(folder + QStringLiteral("/ico_arrow@2x.png"));
    solidImage(54, 54, Qt::darkGray).save(folder + QStringLiteral("/close@2x.png"));
    solidImage(42, 60, QColor(84, 27, 134)).save(folder + QStringLiteral("/btnTimeChooseNormal@2x.png"));
    solidImage(20, 30, Qt::green).save(folder + QStringLiteral("/nine.png"));
    pf::Image::setResourceFolder(folder);
}
