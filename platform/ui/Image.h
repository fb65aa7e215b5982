// A picture with its scale: a "@2x" file is twice as many pixels as points.
#pragma once

#include <QImage>
#include <QSizeF>
#include <QString>

namespace pf {

class Image {
public:
    Image() = default;
    explicit Image(const QImage &image, qreal scale = 1);

    // A named picture of the resources folder: "name", "name.png" or "name@2x.png"; the @2x file is
    // preferred. Named pictures are cached. A null image when there is none.
    static Image named(const QString &name);
    static Image fromFile(const QString &path);
    // The folder named pictures come from: the bundle's "images" unless another was set.
    static QString resourceFolder();
    static void setResourceFolder(const QString &folder);

    bool isNull() const { return m_image.isNull(); }
    // In points.
    QSizeF size() const;
    qreal scale() const { return m_scale; }
    const QImage &qimage() const { return m_image; }

    bool operator==(const Image &other) const
    {
        return m_image.cacheKey() == other.m_image.cacheKey() && m_scale == other.m_scale;
    }

private:
    QImage m_image;
    qreal m_scale = 1;
};

} // namespace pf
