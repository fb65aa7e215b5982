/*
 * Paints a linear gradient over the platform view's own drawing. setColors and setPoints store
 * their values and request a repaint. draw maps the unit points into the drawn rect and fills a
 * rounded path with evenly spaced colour stops.
 */
#include "app/views/GradientLayer.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

GradientLayer::GradientLayer(const QRectF &frame) : pf::View(frame)
{
    // The layer never takes touches, so they reach the views beneath it.
    setUserInteractionEnabled(false);
}

void GradientLayer::setColors(const QList<pf::Color> &colors)
{
    m_colors = colors;
    update();
}

void GradientLayer::setPoints(const QPointF &start, const QPointF &end)
{
    m_start = start;
    m_end = end;
    update();
}

void GradientLayer::draw(QPainter &painter, const QRectF &rect)
{
    pf::View::draw(painter, rect);
    // With no colours, only the base view's drawing shows.
    if (m_colors.isEmpty())
        return;
    // A unit point maps into the rect: in a 100×40 rect at the origin, (0.5, 1) becomes (50, 40).
    const auto at = [&rect](const QPointF &unit) {
        return QPointF(rect.x() + unit.x() * rect.width(), rect.y() + unit.y() * rect.height());
    };
    QLinearGradient gradient(at(m_start), at(m_end));
    const qsizetype last = m_colors.size() - 1;
    for (qsizetype i = 0; i <= last; ++i)
        gradient.setColorAt(last == 0 ? 0.0 : double(i) / double(last), m_colors[i].toQColor());
    QPainterPath shape;
    shape.addRoundedRect(rect, cornerRadius(), cornerRadius());
    painter.fillPath(shape, gradient);
}
