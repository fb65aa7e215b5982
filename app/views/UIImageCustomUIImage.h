// Named images made resizable: the cap insets stay fixed and only the middle stretches (or tiles).
#pragma once

#include "platform/ui/EdgeInsets.h"
#include "platform/ui/Image.h"

#include <QString>

struct ResizableImage {
    pf::Image image;
    // The insets asked for; the picture's own caps (`image.capInsets()`) are those it is drawn with.
    pf::EdgeInsets capInsets;
    bool tile = false;

    bool isNull() const { return image.isNull(); }
};

class UIImageCustomUIImage {
public:
    // Insets of half the height at top and bottom and half the width at left and right; drawn, the
    // picture keeps its corners and edges and stretches only its middle line of pixels.
    static ResizableImage image9Named(const QString &name);
    static ResizableImage imageNamed(const QString &name, const pf::EdgeInsets &capInsetsCustom);
    // The tiling form with the insets (the systems this app runs on all offer it).
    static ResizableImage resizableImageWithCapInsetsCustom(const pf::Image &image,
                                                            const pf::EdgeInsets &insets);
    // The older form: left cap and top cap, cut to whole points, stretched.
    static ResizableImage stretchableImage(const pf::Image &image, int leftCapWidth, int topCapHeight);
};

class ImageHelper {
public:
    // The app's image resource of that name, else the picture in the file at that path, else null.
    static pf::Image ImageFromApp(const QString &name);
};
