/*
 * Draws twelve spokes around the view's centre and turns them with a repeating Timer that advances
 * m_phase once per tick, so twelve ticks make one full turn. Each spoke fades with its distance
 * behind the current phase. When hidesWhenStopped is set, visibility follows whether the wheel is
 * animating.
 */
#include "platform/ui/ActivityIndicatorView.h"

#include <QPainter>
#include <cmath>

namespace pf {

namespace {
constexpr int kSpokes = 12;
constexpr double kTick = 1.0 / kSpokes;
} // namespace

ActivityIndicatorView::ActivityIndicatorView(Style style) : View(QRectF(0, 0, 20, 20)), m_style(style)
{
    setStyle(style);
    setUserInteractionEnabled(false);
    setHidden(true);
}

void ActivityIndicatorView::setStyle(Style style)
{
    m_style = style;
    m_color = style == Style::Gray ? Color::gray() : Color::whiteColor();
    // Only WhiteLarge changes the size, to 37 points square; the top-left corner is kept.
    const qreal side = style == Style::WhiteLarge ? 37 : 20;
    setFrame(QRectF(frame().topLeft(), QSizeF(side, side)));
}

void ActivityIndicatorView::setColor(const Color &color)
{
    m_color = color;
    update();
}

void ActivityIndicatorView::setHidesWhenStopped(bool hides)
{
    m_hidesWhenStopped = hides;
    // While the wheel animates it stays shown; the new setting takes effect at the next stop.
    if (!isAnimating())
        setHidden(hides);
}

void ActivityIndicatorView::startAnimating()
{
    setHidden(false);
    // When the wheel is already animating, only its visibility changes and no second timer starts.
    if (isAnimating())
        return;
    m_timer = Timer::every(kTick, this, [this] {
        m_phase = (m_phase + 1) % kSpokes;
        update();
    });
}

void ActivityIndicatorView::stopAnimating()
{
    m_timer.cancel();
    m_timer = Timer();
    if (m_hidesWhenStopped)
        setHidden(true);
}

void ActivityIndicatorView::draw(QPainter &painter, const QRectF &rect)
{
    const QPointF c = rect.center();
    const qreal outer = std::min(rect.width(), rect.height()) / 2;
    const qreal inner = outer * 0.5;
    QColor color = m_color.toQColor();
    for (int i = 0; i < kSpokes; ++i) {
        // Age counts spokes behind the phase: with phase 3, spoke 3 has age 0 and full alpha,
        // while spoke 4 has age 11 and 1 - 11/14, about 0.21, of the color's alpha.
        const int age = (m_phase - i + kSpokes) % kSpokes;
        color.setAlphaF(m_color.alpha() * (1.0 - age / double(kSpokes + 2)));
        painter.setPen(QPen(color, outer * 0.2, Qt::SolidLine, Qt::RoundCap));
        // Subtracting pi/2 puts spoke 0 at the top.
        const double angle = i * 2 * M_PI / kSpokes - M_PI / 2;
        painter.drawLine(c + QPointF(std::cos(angle), std::sin(angle)) * inner,
                         c + QPointF(std::cos(angle), std::sin(angle)) * outer);
    }
}

} // namespace pf
