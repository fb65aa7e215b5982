// Draws a view and its subviews into an image, without a display.
#pragma once

#include <QImage>

namespace pf {

class View;

class ViewRenderer {
public:
    // The view's bounds at `scale` pixels per point, on a transparent background.
    static QImage render(View *view, qreal scale = 2.0);
};

} // namespace pf
