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
    return ResizableImage{image, insets, true};
}

ResizableImage UIImageCustomUIImage::stretchableImage(const pf::Image &image, int leftCapWidth,
                                                      int topCapHeight)
{
    const QSizeF size = image.size();
    // A stretchable image keeps its left and top caps and a one-point middle; the rest is the far caps.
    const qreal right = leftCapWidth > 0 ? std::max<qreal>(0, size.width() - leftCapWidth - 1) : 0;
    const qreal bottom = topCapHeight > 0 ? std::max<qreal>(0, size.height() - topCapHeight - 1) : 0;
    return ResizableImage{image, pf::EdgeInsets{qreal(topCapHeight), qreal(leftCapWidth), bottom, right},
                          false};
}

pf::Image ImageHelper::ImageFromApp(const QString &name)
{
    const pf::Image named = pf::Image::named(name);
    if (!named.isNull())
        return named;
    return pf::Image::fromFile(name);
}
