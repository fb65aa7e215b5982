// An animation that runs for as long as its view lives: a transform (translation, scale, rotation about the
// centre) goes from one value to another over a duration, then jumps back and starts again (no
// auto-reverse). It is kept on the view under a key, replaced by another under the same key, and removed
// with its view or by key. It is drawn on top of the view's own transform, moves neither the frame nor the
// set transform, and runs on the scheduler; Animation::finishAll leaves it alone, since it has no end.
#pragma once

#include "platform/foundation/Scheduler.h"
#include "platform/ui/ViewTransform.h"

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
    static RepeatingAnimation *add(View *view, const QString &key, const ViewTransform &from,
                                   const ViewTransform &to, double duration);
    static RepeatingAnimation *forKey(const View *view, const QString &key);
    // Removes it and puts the view back at its resting place.
    static void remove(View *view, const QString &key);

    ViewTransform from() const { return m_from; }
    ViewTransform to() const { return m_to; }
    double duration() const { return m_duration; }
    // The transform drawn now, and its translation.
    ViewTransform current() const { return m_current; }
    qreal translationY() const { return m_current.translation.y(); }
    qreal translationX() const { return m_current.translation.x(); }

    ~RepeatingAnimation() override;

private:
    RepeatingAnimation(View *view, const QString &key, const ViewTransform &from, const ViewTransform &to,
                       double duration);
    void tick();

    View *m_view;
    Scheduler *m_scheduler;
    ViewTransform m_from;
    ViewTransform m_to;
    ViewTransform m_current;
    double m_duration;
    double m_start;
    TimerId m_timer = 0;
};

} // namespace pf
