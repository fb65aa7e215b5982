// Distances from the four edges of a rectangle, in points.
#pragma once

#include <QRectF>

namespace pf {

struct EdgeInsets {
    qreal top = 0;
    qreal left = 0;
    qreal bottom = 0;
    qreal right = 0;

    bool operator==(const EdgeInsets &other) const = default;
    // The rectangle shrunk by the insets (grown by negative ones).
    QRectF inset(const QRectF &rect) const { return rect.adjusted(left, top, -right, -bottom); }
};

} // namespace pf
