// A view filled with a vertical gradient through its colours, top to bottom, evenly spaced.
#pragma once

#include "platform/ui/Color.h"
#include "platform/ui/View.h"

#include <QList>

class GradientLayer : public pf::View {
    Q_OBJECT
public:
    explicit GradientLayer(const QRectF &frame = {});

    QList<pf::Color> colors() const { return m_colors; }
    void setColors(const QList<pf::Color> &colors);

protected:
    void draw(QPainter &painter, const QRectF &rect) override;

private:
    QList<pf::Color> m_colors;
};
