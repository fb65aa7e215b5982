/*
 * Renders one image-list entry into a transparent image. paint scales the painter so every
 * measurement stays in points, fills the background shape in the entry's colour, then draws either
 * a stroked glyph or centred text on top. foregroundOn picks the colour for that top layer.
 * drawGlyph turns a glyph name into a path inside the box it is given, and a name it does not
 * match yields an empty path, so nothing is drawn.
 */
#include "resources/imagegen/ImagePainter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace {

void drawGlyph(QPainter &painter, const QString &glyph, const QRectF &box, const QColor &color)
{
    // The stroke grows with the box. A 44-point entry insets its glyph box to 26.4 points, which
    // gives a pen of max(1, 3.3) = 3.3 points; tiny boxes keep a one-point line.
    const qreal side = std::min(box.width(), box.height());
    QPen pen(color, std::max<qreal>(1.0, side / 8.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const QPointF c = box.center();
    // Half-extents are shrunk by the pen width so the round caps stay inside the box; with the
    // numbers above, w = h = 13.2 − 3.3 = 9.9. Cross, plus and check use r, the smaller
    // half-extent, so they stay square on a non-square box, while the chevrons use w and h and
    // stretch.
    const qreal w = box.width() / 2 - pen.widthF();
    const qreal h = box.height() / 2 - pen.widthF();
    const qreal r = std::min(w, h);
    QPainterPath path;
    if (glyph == u"cross") {
        path.moveTo(c + QPointF(-r, -r) * 0.5);
        path.lineTo(c + QPointF(r, r) * 0.5);
        path.moveTo(c + QPointF(r, -r) * 0.5);
        path.lineTo(c + QPointF(-r, r) * 0.5);
    } else if (glyph == u"plus") {
        path.moveTo(c + QPointF(-r, 0) * 0.6);
        path.lineTo(c + QPointF(r, 0) * 0.6);
        path.moveTo(c + QPointF(0, -r) * 0.6);
        path.lineTo(c + QPointF(0, r) * 0.6);
    } else if (glyph == u"check") {
        path.moveTo(c + QPointF(-r * 0.6, 0));
        path.lineTo(c + QPointF(-r * 0.15, r * 0.45));
        path.lineTo(c + QPointF(r * 0.6, -r * 0.45));
    } else if (glyph == u"chevron") {
        path.moveTo(c + QPointF(-w * 0.5, -h));
        path.lineTo(c + QPointF(w * 0.5, 0));
        path.lineTo(c + QPointF(-w * 0.5, h));
    } else if (glyph == u"chevron-left") {
        path.moveTo(c + QPointF(w * 0.5, -h));
        path.lineTo(c + QPointF(-w * 0.5, 0));
        path.lineTo(c + QPointF(w * 0.5, h));
    } else if (glyph == u"chevron-up") {
        path.moveTo(c + QPointF(-w, h * 0.5));
        path.lineTo(c + QPointF(0, -h * 0.5));
        path.lineTo(c + QPointF(w, h * 0.5));
    } else if (glyph == u"chevron-down") {
        path.moveTo(c + QPointF(-w, -h * 0.5));
        path.lineTo(c + QPointF(0, h * 0.5));
        path.lineTo(c + QPointF(w, -h * 0.5));
    }
    painter.drawPath(path);
}

QColor foregroundOn(const ImageEntry &spec)
{
    // With no backing shape the glyph or text takes the entry's own colour. On a filled shape, a
    // light fill (lightness above 180 of 255) gets dark purple ink and anything darker gets white.
    if (spec.shape == ImageEntry::Shape::None)
        return spec.color;
    return spec.color.lightness() > 180 ? QColor(84, 27, 134) : QColor(Qt::white);
}

} // namespace

QImage ImagePainter::paint(const ImageEntry &spec, int scale)
{
    // The image is sized in pixels while the painter is scaled, so a 44×44 entry at scale 2
    // becomes 88×88 pixels and all drawing below still uses 44-point coordinates.
    QImage image(spec.size * scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);

    const QRectF box(QPointF(0, 0), QSizeF(spec.size));
    painter.setPen(Qt::NoPen);
    painter.setBrush(spec.color);
    switch (spec.shape) {
    case ImageEntry::Shape::Rounded: {
        // The corner radius is capped at 6 points and at a quarter of the short side: 44×44 gives
        // 6, and 16×16 gives 4.
        const qreal radius = std::min<qreal>(6.0, std::min(box.width(), box.height()) / 4.0);
        painter.drawRoundedRect(box, radius, radius);
        break;
    }
    case ImageEntry::Shape::Rect:
        painter.drawRect(box);
        break;
    case ImageEntry::Shape::Circle:
        painter.drawEllipse(box);
        break;
    case ImageEntry::Shape::Sheet:
        painter.drawRect(box);
        painter.setBrush(QColor(204, 204, 204));
        painter.drawRect(QRectF(0, 0, box.width(), 1));
        break;
    case ImageEntry::Shape::None:
        break;
    case ImageEntry::Shape::Viewfinder: {
        // On a 375×667 image the window sits at x = 67.5, y = 133.4.
        const QRectF window(box.width() / 2 - 120, box.height() / 5, 240, 240);
        QPainterPath shade;
        shade.addRect(box);
        // QPainterPath fills with the odd-even rule by default, so the inner rectangle becomes a
        // hole and only the surround is dimmed.
        shade.addRect(window);
        QColor dim = spec.color;
        dim.setAlphaF(0.6);
        painter.setBrush(dim);
        painter.drawPath(shade);
        painter.setPen(QPen(QColor(84, 27, 134).lighter(160), 4));
        const qreal mark = 24;
        for (const QPointF &corner :
             {window.topLeft(), window.topRight(), window.bottomLeft(), window.bottomRight()}) {
            // Each mark runs 24 points from its corner towards the window's centre along both
            // axes, forming an L.
            const qreal dx = corner.x() < window.center().x() ? mark : -mark;
            const qreal dy = corner.y() < window.center().y() ? mark : -mark;
            painter.drawLine(corner, corner + QPointF(dx, 0));
            painter.drawLine(corner, corner + QPointF(0, dy));
        }
        painter.setPen(Qt::NoPen);
        break;
    }
    }

    const QColor foreground = foregroundOn(spec);
    if (!spec.glyph.isEmpty()) {
        const qreal inset =
            spec.shape == ImageEntry::Shape::None ? 0.0 : std::min(box.width(), box.height()) / 5.0;
        drawGlyph(painter, spec.glyph, box.adjusted(inset, inset, -inset, -inset), foreground);
    } else if (!spec.text.isEmpty()) {
        QFont font(QStringLiteral("Noto Sans CJK SC"));
        font.setPixelSize(std::max(4, int(std::min(box.width(), box.height()) * 0.4)));
        font.setBold(true);
        // A long text on a wide picture is set smaller, so that all of it stays inside the picture.
        const qreal room = box.width() * 0.9;
        const qreal width = QFontMetricsF(font).horizontalAdvance(spec.text);
        // Example: a 200×44 entry starts at 17 pixels with room 180. An advance of 240 shrinks the
        // font to int(17 × 180 / 240) = 12.
        if (width > room)
            font.setPixelSize(std::max(4, int(font.pixelSize() * room / width)));
        painter.setFont(font);
        painter.setPen(foreground);
        painter.drawText(box, Qt::AlignCenter, spec.text);
    }
    painter.end();
    return image;
}
