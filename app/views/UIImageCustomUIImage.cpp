#include "app/views/UIImageCustomUIImage.h"

#include <cmath>
#include <utility>

namespace {

// The caps around the one middle line of pixels of a side `pixels` long, in points: the near cap takes
// the pixels before the middle line, the far cap those after it.
std::pair<qreal, qreal> capsAroundMiddleLine(qreal pixels, qreal scale)
{
    const qreal whole = std::floor(pixels);
    if (whole < 1)
        return {0, 0};
    const qreal near = std::floor((whole - 1) / 2);
    return {near / scale, (whole - 1 - near) / scale};
}

} // namespace

// Caps of half each side meet, which leaves nothing to stretch: the picture keeps its corners and edges and
// stretches its middle line of pixels across and down.
ResizableImage UIImageCustomUIImage::image9Named(const QString &name)
{
    const pf::Image image = pf::Image::named(name);
    const QSizeF size = image.size();
    const qreal scale = image.scale();
    const auto [left, right] = capsAroundMiddleLine(size.width() * scale, scale);
    const auto [top, bottom] = capsAroundMiddleLine(size.height() * scale, scale);
    ResizableImage nine = resizableImageWithCapInsetsCustom(image, pf::EdgeInsets{top, left, bottom, right});
    const qreal v = size.height() / 2, h = size.width() / 2;
    nine.capInsets = pf::EdgeInsets{v, h, v, h};
    return nine;
}

ResizableImage UIImageCustomUIImage::imageNamed(const QString &name, const pf::EdgeInsets &capInsetsCustom)
{
    return resizableImageWithCapInsetsCustom(pf::Image::named(name), capInsetsCustom);
}

ResizableImage UIImageCustomUIImage::resizableImageWithCapInsetsCustom(const pf::Image &image,
                                                                       const pf::EdgeInsets &insets)
{
    return ResizableImage{image.resizable(insets, pf::Image::ResizingMode::Tile), insets, true};
}

ResizableImage UIImageCustomUIImage::stretchableImage(const pf::Image &image, int leftCapWidth,
                                                      int topCapHeight)
{
    const pf::Image stretchable = image.stretchable(leftCapWidth, topCapHeight);
    return ResizableImage{stretchable, stretchable.capInsets(), false};
}

pf::Image ImageHelper::ImageFromApp(const QString &name)
{
    const pf::Image named = pf::Image::named(name);
    if (!named.isNull())
        return named;
    return pf::Image::fromFile(name);
}
