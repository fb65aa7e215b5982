#include "app/views/UIImageCustomUIImage.h"

ResizableImage UIImageCustomUIImage::image9Named(const QString &name)
{
    const pf::Image image = pf::Image::named(name);
    const QSizeF size = image.size();
    const qreal v = size.height() / 2, h = size.width() / 2;
    return resizableImageWithCapInsetsCustom(image, pf::EdgeInsets{v, h, v, h});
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
