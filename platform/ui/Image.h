// A picture with its scale: a "@2x" file is twice as many pixels as points. A picture with cap insets is
// stretchable: drawn into a rectangle, its corners keep their size, its edges stretch along one way and
// its middle both ways (or, tiling, the edges and middle repeat). A named picture (of the bundle) is
// decoded when it is first drawn or its pixels are asked for; until then only the file's header is read,
// for its size, so a picture that is never shown costs no pixels.
#pragma once

#include "platform/ui/EdgeInsets.h"

#include <QImage>
#include <QSizeF>
#include <QString>
#include <memory>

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

    bool isNull() const { return !m_file && m_image.isNull(); }
    // In points.
    QSizeF size() const;
    qreal scale() const { return m_scale; }
    // The pixels (decoding the file the first time); null when the file cannot be decoded.
    const QImage &qimage() const;

    enum class ResizingMode { Stretch, Tile };
    // The same picture with cap insets in points. Insets that meet or cross leave the picture plain.
    Image resizable(const EdgeInsets &capInsets, ResizingMode mode = ResizingMode::Stretch) const;
    // The older form: a left cap and a top cap, a one-point middle, and the rest the far caps; a cap of 0
    // stretches that way whole.
    Image stretchable(int leftCapWidth, int topCapHeight) const;
    EdgeInsets capInsets() const { return m_caps; }
    ResizingMode resizingMode() const { return m_mode; }
    bool hasCaps() const { return !(m_caps == EdgeInsets()); }
    // Draws the picture into `target` (points): nine parts when it has caps, scaled whole otherwise.
    void draw(QPainter &painter, const QRectF &target) const;

    bool operator==(const Image &other) const
    {
        const bool same =
            m_file ? m_file == other.m_file : !other.m_file && m_image.cacheKey() == other.m_image.cacheKey();
        return same && m_scale == other.m_scale && m_caps == other.m_caps && m_mode == other.m_mode;
    }

private:
    struct File;

    // A file's picture, its scale from a "@2x" or "@3x" in the name; `deferred` decodes it when first used.
    static Image load(const QString &path, bool deferred);

    // Set for a picture made from a file; every copy shares the one decoding.
    std::shared_ptr<File> m_file;
    QImage m_image;
    qreal m_scale = 1;
    EdgeInsets m_caps;
    ResizingMode m_mode = ResizingMode::Stretch;
};

} // namespace pf
