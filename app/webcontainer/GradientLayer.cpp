/*
 * A view that takes no touches and paints its colours as a top-to-bottom linear gradient over the
 * rectangle being drawn.
 */
#include "app/webcontainer/GradientLayer.h"

#include <QLinearGradient>
#include <QPainter>

GradientLayer::GradientLayer(const QRectF &frame) : pf::View(frame)
{
    setUserInteractionEnabled(false);
}

void GradientLayer::setColors(const QList<pf::Color> &colors)
{
    m_colors = colors;
    update();
}

void GradientLayer::draw(QPainter &painter, const QRectF &rect)
{
    pf::View::draw(painter, rect);
    if (m_colors.isEmpty())
        return;
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    const qsizetype last = m_colors.size() - 1;
    for (qsizetype i = 0; i <= last; ++i)
        gradient.setColorAt(last == 0 ? 0.0 : double(i) / double(last), m_colors[i].toQColor());
    painter.fillRect(rect, gradient);
}
