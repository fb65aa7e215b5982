/*
 * Draws a track with a filled share from the left edge, using the shown value instead of the
 * target. A non-animated change sets the shown value at once. An animated change starts a 60 Hz
 * timer that moves the shown value linearly from where it was to the target over
 * kAnimationDuration.
 */
#include "platform/ui/ProgressView.h"

#include <QPainter>

namespace pf {

ProgressView::ProgressView(const QRectF &frame) : View(frame.isNull() ? QRectF(0, 0, 150, 2) : frame) {}

void ProgressView::setProgress(float progress, bool animated)
{
    // Out-of-range values are clamped, and any running animation stops before the new one starts.
    m_progress = std::clamp(progress, 0.0f, 1.0f);
    m_timer.cancel();
    if (!animated) {
        m_shown = m_progress;
        update();
        return;
    }
    // Starting from the shown value lets a change during an animation go on from where the bar is,
    // e.g. from 0.2 to 0.6 it draws 0.4 halfway through.
    m_from = m_shown;
    m_start = Scheduler::shared().now();
    m_timer = Timer::every(1.0 / 60, this, [this] {
        const double t = (Scheduler::shared().now() - m_start) / kAnimationDuration;
        // The last tick sets the exact target and stops the timer, so rounding in t never leaves
        // the bar short.
        if (t >= 1) {
            m_shown = m_progress;
            m_timer.cancel();
        } else {
            m_shown = float(m_from + (m_progress - m_from) * t);
        }
        update();
    });
}

void ProgressView::setProgressTintColor(const Color &color)
{
    m_tint = color;
    update();
}

void ProgressView::setTrackTintColor(const Color &color)
{
    m_track = color;
    update();
}

void ProgressView::draw(QPainter &painter, const QRectF &rect)
{
    painter.fillRect(rect, m_track.toQColor());
    painter.fillRect(QRectF(rect.topLeft(), QSizeF(rect.width() * m_shown, rect.height())),
                     m_tint.toQColor());
}

} // namespace pf
