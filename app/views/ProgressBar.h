// The thin page-load bar: fills in the brand purple as a page loads and fades away once full. Without
// animation it never moves backwards.
#pragma once

#include "platform/foundation/Scheduler.h"
#include "platform/ui/View.h"

class ProgressBar : public pf::View {
    Q_OBJECT
public:
    static constexpr double kHideDelay = 0.3;
    static constexpr double kFadeDuration = 0.5;

    explicit ProgressBar(const QRectF &frame = {});
    ~ProgressBar() override;

    float progress() const { return m_progress; }
    void setProgress(float value) { setProgress(value, false); }
    // Not animated, a value not above the current one is ignored; otherwise it is taken, and a value
    // above 0 shows the bar again.
    void setProgress(float value, bool animated);
    pf::Color tintColor() const { return m_tintColor; }

    // Fades the bar out over kFadeDuration, then hides it; stops the timer.
    void hideWithFadeOut();
    bool isFading() const { return m_fading; }

protected:
    void draw(QPainter &painter, const QRectF &rect) override;

private:
    void startHideTimerWhenFull();
    void stopTimer();

    pf::Color m_tintColor;
    float m_progress = 0;
    pf::TimerId m_animationTimer = 0;
    bool m_fading = false;
    int m_showGeneration = 0;
};
