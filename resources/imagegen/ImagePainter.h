// Draws placeholder art for an image list entry: flat shapes in the brand purple and greys, with a glyph
// or the image's initials.
#pragma once

#include "resources/imagegen/ImageEntry.h"

#include <QImage>

class ImagePainter {
public:
    // The image at `scale` pixels per point.
    static QImage paint(const ImageEntry &spec, int scale);
};
