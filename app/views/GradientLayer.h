// A view filled with a linear gradient through its colours, evenly spaced, from a start point to an end
// point given in unit coordinates of its bounds (top centre to bottom centre unless set), within its
// rounded corners.
#pragma once

#include "platform/ui/Color.h"
#include "platform/ui/View.h"

#include <QList>
#include <QPointF>

class GradientLayer : public pf::View {
    Q_OBJECT
public:
    explicit GradientLayer(const QRectF &frame = {});

    QList<pf::Color> colors() const { return m_colors; }
    void setColors(const QList<pf::Color> &colors);
    QPointF startPoint() const { return m_start; }
    QPointF endPoint() const { return m_end; }
    void setPoints(const QPointF &start, const QPointF &end);

protected:
    void draw(QPainter &painter, const QRectF &rect) override;

private:
    QList<pf::Color> m_colors;
    QPointF m_start{0.5, 0};
    QPointF m_end{0.5, 1};
};
