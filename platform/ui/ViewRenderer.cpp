#include "platform/ui/ViewRenderer.h"

#include "platform/ui/View.h"

#include <QGraphicsItem>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <cmath>

namespace pf {

namespace {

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
    for (QGraphicsItem *child : item->childItems())
        paintItem(painter, child, false);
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
    painter.setOpacity(view->alpha());
    paintItem(painter, view, true);
    return image;
}

} // namespace pf
