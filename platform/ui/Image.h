// A picture with its scale: a "@2x" file is twice as many pixels as points.
#pragma once

#include "platform/ui/EdgeInsets.h"

#include <QImage>
#include <QSizeF>
#include <QString>

class QPainter;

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

    // How the middle of an image with cap insets fills the space between its caps.
    enum class ResizingMode { Stretch, Tile };
    // The same picture drawn nine-slice: the corners keep their size, the edges stretch (or tile) along
    // one axis and the middle along both. Insets that leave no middle are cut to the picture's size.
    Image resizableImage(const EdgeInsets &capInsets, ResizingMode mode = ResizingMode::Tile) const;
    const EdgeInsets &capInsets() const { return m_capInsets; }
    ResizingMode resizingMode() const { return m_mode; }
    bool isResizable() const { return m_capInsets != EdgeInsets{}; }
    // Draws the picture into `target`, nine-slice when it has cap insets.
    void draw(QPainter &painter, const QRectF &target) const;

    bool operator==(const Image &other) const
    {
        return m_image.cacheKey() == other.m_image.cacheKey() && m_scale == other.m_scale &&
               m_capInsets == other.m_capInsets && m_mode == other.m_mode;
    }

private:
    QImage m_image;
    qreal m_scale = 1;
    EdgeInsets m_capInsets;
    ResizingMode m_mode = ResizingMode::Tile;
};

} // namespace pf
