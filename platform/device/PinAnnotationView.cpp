/*
 * Draws the map pin, a coloured round head over a grey needle, and offsets it so that its bottom
 * tip lies on the annotation's point. The colour changes only the head, and setting it asks for a
 * repaint.
 */
#include "platform/device/PinAnnotationView.h"

#include <QPainter>

namespace pf {

namespace {

constexpr qreal kPinWidth = 16;
constexpr qreal kPinHeight = 32;

// Red breaks out to the final return, which also serves any value outside the enum.
QColor pinHeadColor(PinAnnotationView::PinColor color)
{
    switch (color) {
    case PinAnnotationView::PinColor::Green:
        return QColor(46, 170, 60);
    case PinAnnotationView::PinColor::Purple:
        return QColor(128, 64, 190);
    case PinAnnotationView::PinColor::Red:
        break;
    }
    return QColor(220, 38, 38);
}

} // namespace

PinAnnotationView::PinAnnotationView(Annotation *annotation, const QString &reuseIdentifier)
    : AnnotationView(annotation, reuseIdentifier)
{
    setFrame(QRectF(0, 0, kPinWidth, kPinHeight));
    // The needle's tip sits on the point.
    setCenterOffset(QPointF(0, -kPinHeight / 2));
}

void PinAnnotationView::setPinColor(PinColor color)
{
    m_color = color;
    setNeedsDisplay();
}

void PinAnnotationView::draw(QPainter &painter, const QRectF &rect)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The head is a circle as wide as the frame. For the 16×32 pin it fills the top 16 points, and
    // the needle runs from y = 14 down to the bottom.
    const qreal head = rect.width();
    painter.setPen(QPen(QColor(90, 90, 90), 1.5));
    painter.drawLine(QPointF(rect.center().x(), head - 2), QPointF(rect.center().x(), rect.bottom()));
    painter.setPen(QPen(pinHeadColor(m_color).darker(140), 1));
    painter.setBrush(pinHeadColor(m_color));
    // Inset by one point so that the 1-point outline stays inside the frame.
    painter.drawEllipse(QRectF(rect.left() + 1, rect.top() + 1, head - 2, head - 2));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 150));
    // A translucent white highlight, a quarter of the head across, up and to the left of the
    // head's centre.
    painter.drawEllipse(
        QRectF(rect.left() + head * 0.28, rect.top() + head * 0.22, head * 0.25, head * 0.25));
    painter.restore();
}

} // namespace pf
