#include "platform/ui/ViewRenderer.h"

#include "platform/ui/Color.h"
#include "platform/ui/View.h"

#include <QGraphicsItem>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <algorithm>
#include <cmath>

namespace pf {

namespace {

// Whether `child`, drawn next with the painter as it stands, fills every pixel the painter's clip lets
// through with an opaque colour, so that what its earlier siblings would draw cannot show.
bool coversTheClip(const QPainter &painter, const QGraphicsItem *child)
{
    const auto *view = dynamic_cast<const View *>(child);
    if (!view || !child->isVisible() || child->opacity() < 1 || painter.opacity() < 1 ||
        !painter.hasClipping())
        return false;
    const Color background = view->backgroundColor();
    if (background.isPattern() || background.alpha() < 1 || view->cornerRadius() > 0)
        return false;
    const QTransform toDevice = child->transform() *
                                QTransform::fromTranslate(child->pos().x(), child->pos().y()) *
                                painter.transform();
    if (toDevice.type() > QTransform::TxScale)
        return false;
    // Without rounded corners the shape is the rectangle the background fills.
    const QRectF fill = toDevice.mapRect(child->shape().boundingRect() & child->boundingRect());
    // Whole pixels: an edge through a pixel would let the pixel's other part show.
    const QRect clip = painter.transform().mapRect(painter.clipBoundingRect()).toAlignedRect();
    return fill.contains(QRectF(clip));
}

void paintItem(QPainter &painter, QGraphicsItem *item, bool isRoot)
{
    if (!item->isVisible() || item->opacity() <= 0)
        return;
    painter.save();
    if (!isRoot) {
        painter.translate(item->pos());
        painter.setTransform(item->transform(), true);
        painter.setOpacity(painter.opacity() * item->opacity());
    }
    // An item wholly outside what its ancestors' clips leave (a scroll view's pages off screen) draws
    // nothing, so it is not asked to: its pictures need not be decoded for it.
    const QRectF bounds = item->boundingRect();
    if (!painter.hasClipping() || painter.clipBoundingRect().intersects(bounds)) {
        QStyleOptionGraphicsItem option;
        option.exposedRect = bounds;
        option.rect = bounds.toAlignedRect();
        item->paint(&painter, &option, nullptr);
    }
    if (item->flags() & QGraphicsItem::ItemClipsChildrenToShape)
        painter.setClipPath(item->shape(), Qt::IntersectClip);
    // Children come in stacking order; those beneath one that covers the clip (the intro's pages over
    // the tab frame and the log-in) are not drawn, so their pictures are not decoded for it either.
    const QList<QGraphicsItem *> children = item->childItems();
    qsizetype first = children.size() - 1;
    while (first > 0 && !coversTheClip(painter, children.at(first)))
        --first;
    for (qsizetype i = std::max<qsizetype>(first, 0); i < children.size(); ++i)
        paintItem(painter, children.at(i), false);
    painter.restore();
}

} // namespace

QImage ViewRenderer::render(View *view, qreal scale)
{
    if (!view)
        return {};
    view->layoutIfNeeded();
    const QSizeF size = view->frame().size();
    QImage image(QSize(int(std::ceil(size.width() * scale)), int(std::ceil(size.height() * scale))),
                 QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return image;
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(scale, scale);
    // The picture's own edges, so that views outside it are known to draw nothing.
    painter.setClipRect(QRectF(QPointF(), size));
    painter.setOpacity(view->alpha());
    paintItem(painter, view, true);
    return image;
}

} // namespace pf
