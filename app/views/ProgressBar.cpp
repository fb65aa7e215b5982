/*
 * Draws a left-to-right fill in proportion to progress and, once progress is exactly 1, schedules
 * a fade-out. A generation counter ties each fade to one showing, so a new positive progress that
 * arrives during a fade cancels that fade's final hide.
 */
#include "app/views/ProgressBar.h"

#include "app/common/AppStyle.h"
#include "platform/ui/Animation.h"

#include <QPainter>

ProgressBar::ProgressBar(const QRectF &frame) : pf::View(frame), m_tintColor(AppColor::brand())
{
    setUserInteractionEnabled(false);
}

ProgressBar::~ProgressBar()
{
    stopTimer();
}

void ProgressBar::setProgress(float value, bool animated)
{
    // A non-animated value at or below the current one returns before any redraw; for example, 0.4
    // after 0.6 leaves 0.6 shown.
    if (!animated && value <= m_progress)
        return;
    m_progress = value;
    if (m_progress > 0) {
        // Bumping the generation makes any fade already running skip its hide when it completes.
        ++m_showGeneration;
        m_fading = false;
        setAlpha(1);
        setHidden(false);
    }
    update();
    // Drawing at 1 starts the hide timer; start it here too so it never waits for a repaint.
    startHideTimerWhenFull();
}

void ProgressBar::draw(QPainter &painter, const QRectF &rect)
{
    painter.fillRect(QRectF(rect.x(), rect.y(), rect.width() * m_progress, rect.height()),
                     m_tintColor.toQColor());
    startHideTimerWhenFull();
}

void ProgressBar::startHideTimerWhenFull()
{
    // Only exactly 1.0 counts as full; a pending timer, a running fade or a hidden bar means
    // nothing new is scheduled.
    if (m_progress != 1.0f || m_animationTimer != 0 || m_fading || isHidden())
        return;
    m_animationTimer = pf::Scheduler::shared().every(kHideDelay, this, [this] { hideWithFadeOut(); });
}

void ProgressBar::stopTimer()
{
    if (m_animationTimer != 0)
        pf::Scheduler::shared().cancel(m_animationTimer);
    m_animationTimer = 0;
}

void ProgressBar::hideWithFadeOut()
{
    stopTimer();
    if (isHidden() || m_fading)
        return;
    m_fading = true;
    const int generation = m_showGeneration;
    QPointer<ProgressBar> self(this);
    pf::Animation::animate(
        kFadeDuration, [this] { setAlpha(0); },
        [self, generation](bool) {
            if (!self || self->m_showGeneration != generation)
                return;
            self->m_fading = false;
            self->setHidden(true);
            self->setAlpha(1);
        },
        0, pf::Animation::Curve::Linear);
}
