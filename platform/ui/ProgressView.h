// A bar filled to the progress, 0 to 1; an animated change moves over a quarter second.
#pragma once

#include "platform/foundation/Timer.h"
#include "platform/ui/View.h"

namespace pf {

class ProgressView : public View {
    Q_OBJECT
public:
    explicit ProgressView(const QRectF &frame = {});

    float progress() const { return m_progress; }
    void setProgress(float progress, bool animated = false);
    // The filled share as drawn now; it trails progress() while an animated change runs.
    float shownProgress() const { return m_shown; }
    Color progressTintColor() const { return m_tint; }
    void setProgressTintColor(const Color &color);
    Color trackTintColor() const { return m_track; }
    void setTrackTintColor(const Color &color);

    static constexpr double kAnimationDuration = 0.25;

protected:
    void draw(QPainter &painter, const QRectF &rect) override;

private:
    float m_progress = 0;
    float m_shown = 0;
    float m_from = 0;
    double m_start = 0;
    Timer m_timer;
    Color m_tint = Color::rgba(0, 0.48f, 1);
    Color m_track = Color::white(0.72f);
};

} // namespace pf
