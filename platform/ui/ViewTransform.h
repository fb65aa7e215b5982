// A view's transform: a translation, a scale and a rotation (degrees, clockwise on screen) about the
// centre of the view. It changes where the view is drawn and touched, never its frame.
#pragma once

#include <QPointF>
#include <QSizeF>
#include <QTransform>

namespace pf {

struct ViewTransform {
    QPointF translation;
    qreal scaleX = 1;
    qreal scaleY = 1;
    qreal rotation = 0;

    static ViewTransform scaled(qreal scale) { return {{}, scale, scale, 0}; }
    static ViewTransform rotated(qreal degrees) { return {{}, 1, 1, degrees}; }
    static ViewTransform translated(qreal x, qreal y) { return {{x, y}, 1, 1, 0}; }

    bool isIdentity() const { return *this == ViewTransform(); }
    bool operator==(const ViewTransform &other) const = default;

    // The same transform as a matrix in the coordinates of a view of that size, whose origin is its
    // top-left corner.
    QTransform matrix(const QSizeF &size) const;
    // The transform a fraction `t` of the way from `from` to `to`, each part on its own.
    static ViewTransform mix(const ViewTransform &from, const ViewTransform &to, qreal t);
};

} // namespace pf
