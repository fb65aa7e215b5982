/*
 * Turns a view's transform into a matrix that pivots about the view's centre, and blends two
 * transforms field by field.
 */
#include "platform/ui/ViewTransform.h"

namespace pf {

QTransform ViewTransform::matrix(const QSizeF &size) const
{
    const QPointF centre(size.width() / 2, size.height() / 2);
    QTransform m;
    // QTransform applies the last call to a point first: the centre moves to the origin, then
    // scale, rotation, and the move back plus translation. For a 100×50 view at scale 2, (0,0)
    // lands on (-50,-25).
    m.translate(centre.x() + translation.x(), centre.y() + translation.y());
    m.rotate(rotation);
    m.scale(scaleX, scaleY);
    m.translate(-centre.x(), -centre.y());
    return m;
}

ViewTransform ViewTransform::mix(const ViewTransform &from, const ViewTransform &to, qreal t)
{
    const auto between = [t](qreal a, qreal b) { return a + (b - a) * t; };
    return {QPointF(between(from.translation.x(), to.translation.x()),
                    between(from.translation.y(), to.translation.y())),
            between(from.scaleX, to.scaleX), between(from.scaleY, to.scaleY),
            between(from.rotation, to.rotation)};
}

} // namespace pf
