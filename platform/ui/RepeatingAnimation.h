// An animation that runs for as long as its view lives: the view's vertical (or horizontal) translation
// goes from one value to another over a duration, then jumps back and starts again (no auto-reverse). It is
// kept on the view under a key, replaced by another under the same key, and removed with its view or by key.
// It moves only the view's drawn translation, not its frame, and runs on the scheduler; Animation::finishAll
// leaves it alone, since it has no end.
#pragma once

#include "platform/foundation/Scheduler.h"

#include <QObject>
#include <QString>

namespace pf {

class View;

class RepeatingAnimation : public QObject {
    Q_OBJECT
public:
    static RepeatingAnimation *addTranslationY(View *view, const QString &key, qreal from, qreal to,
                                               double duration);
    static RepeatingAnimation *addTranslationX(View *view, const QString &key, qreal from, qreal to,
                                               double duration);
    static RepeatingAnimation *forKey(const View *view, const QString &key);
    // Removes it and puts the view back at its resting place.
    static void remove(View *view, const QString &key);

    qreal from() const { return m_from; }
    qreal to() const { return m_to; }
    double duration() const { return m_duration; }
    // The translation now.
    qreal translationY() const;
    qreal translationX() const;

    ~RepeatingAnimation() override;

private:
    RepeatingAnimation(View *view, const QString &key, qreal from, qreal to, double duration,
                       bool horizontal);
    static RepeatingAnimation *add(View *view, const QString &key, qreal from, qreal to, double duration,
                                   bool horizontal);
    void tick();

    View *m_view;
    Scheduler *m_scheduler;
    qreal m_from;
    qreal m_to;
    double m_duration;
    double m_start;
    bool m_horizontal = false;
    TimerId m_timer = 0;
};

} // namespace pf
