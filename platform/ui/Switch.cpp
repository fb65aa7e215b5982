/*
 * Builds a fixed-size toggle that flips on a touch ending within kTouchMargin of its bounds. It
 * draws a rounded track, filled with the on tint when on and outlined when off, with the knob at
 * the right when on and at the left when off.
 */
#include "platform/ui/Switch.h"

#include <QPainter>

namespace pf {

// Only the frame's origin is kept; the size is always kSize.
Switch::Switch(const QRectF &frame) : Control(QRectF(frame.topLeft(), kSize)) {}

// The second argument is ignored, so the state changes at once.
void Switch::setOn(bool on, bool)
{
    m_on = on;
    update();
}

void Switch::setOnTintColor(const Color &color)
{
    m_onTint = color;
    update();
}

void Switch::touchesEnded(const QPointF &point)
{
    // Both tests are taken before Control::touchesEnded runs, and the same result decides the flip
    // and the ValueChanged action.
    const bool tracking = isTracking();
    const bool inside =
        bounds().adjusted(-kTouchMargin, -kTouchMargin, kTouchMargin, kTouchMargin).contains(point);
    if (tracking && inside) {
        m_on = !m_on;
        update();
    }
    Control::touchesEnded(point);
    if (tracking && inside)
        sendActions(ValueChanged);
}

void Switch::draw(QPainter &painter, const QRectF &rect)
{
    const qreal radius = rect.height() / 2;
    painter.setPen(m_on ? Qt::NoPen : QPen(QColor(229, 229, 229), 1.5));
    painter.setBrush(m_on ? m_onTint.toQColor() : QColor(Qt::white));
    painter.drawRoundedRect(rect.adjusted(0.75, 0.75, -0.75, -0.75), radius, radius);
    // The knob is 3 smaller than the track, leaving 1.5 on each side: a track 31 high gets a knob
    // of 28.
    const qreal knob = rect.height() - 3;
    const QRectF knobRect(m_on ? rect.right() - knob - 1.5 : rect.left() + 1.5, rect.top() + 1.5, knob, knob);
    painter.setPen(QPen(QColor(0, 0, 0, 40), 0.5));
    painter.setBrush(Qt::white);
    painter.drawEllipse(knobRect);
    // When disabled, a half-transparent white layer over the whole switch dims it.
    if (!isEnabled()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 255, 255, 128));
        painter.drawRoundedRect(rect, radius, radius);
    }
}

} // namespace pf
