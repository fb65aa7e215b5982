/*
 * Runs a looping transform as a QObject child of its view, found again through an object name
 * built from the key, so adding through add keeps one animation per key. A scheduler timer fires
 * each frame, and each tick works out the position in the current cycle from the scheduler's
 * clock. The tick then hands the mixed transform to the view. Deleting the object, whether
 * directly, through remove or with its parent view, runs the destructor that cancels the timer.
 */
#include "platform/ui/RepeatingAnimation.h"

#include "platform/ui/View.h"

#include <cmath>

namespace pf {

namespace {

constexpr double kFrameInterval = 1.0 / 60.0;

QString objectNameFor(const QString &key)
{
    return QStringLiteral("pf.repeating.") + key;
}

} // namespace

RepeatingAnimation::RepeatingAnimation(View *view, const QString &key, const ViewTransform &from,
                                       const ViewTransform &to, double duration)
    : QObject(view), m_view(view), m_scheduler(&Scheduler::shared()), m_from(from), m_to(to),
      m_duration(duration > 0 ? duration : kFrameInterval), m_start(m_scheduler->now())
{
    setObjectName(objectNameFor(key));
    m_timer = m_scheduler->every(kFrameInterval, this, [this] { tick(); });
    // The first tick runs at once, so the starting transform applies before the timer first fires.
    tick();
}

RepeatingAnimation::~RepeatingAnimation()
{
    // A scheduler replaced since (a test's virtual clock) has dropped the timer with itself.
    if (m_timer && &Scheduler::shared() == m_scheduler)
        m_scheduler->cancel(m_timer);
}

RepeatingAnimation *RepeatingAnimation::addTranslationY(View *view, const QString &key, qreal from, qreal to,
                                                        double duration)
{
    return add(view, key, ViewTransform::translated(0, from), ViewTransform::translated(0, to), duration);
}

RepeatingAnimation *RepeatingAnimation::addTranslationX(View *view, const QString &key, qreal from, qreal to,
                                                        double duration)
{
    return add(view, key, ViewTransform::translated(from, 0), ViewTransform::translated(to, 0), duration);
}

RepeatingAnimation *RepeatingAnimation::add(View *view, const QString &key, const ViewTransform &from,
                                            const ViewTransform &to, double duration)
{
    if (!view)
        return nullptr;
    // Removes any animation already stored under this key, which also resets the view's repeating
    // transform.
    remove(view, key);
    return new RepeatingAnimation(view, key, from, to, duration);
}

RepeatingAnimation *RepeatingAnimation::forKey(const View *view, const QString &key)
{
    if (!view)
        return nullptr;
    // Searches only direct children, so an animation with the same key on a subview is not found.
    return view->findChild<RepeatingAnimation *>(objectNameFor(key), Qt::FindDirectChildrenOnly);
}

void RepeatingAnimation::remove(View *view, const QString &key)
{
    if (RepeatingAnimation *animation = forKey(view, key)) {
        view->setRepeatingTransform(ViewTransform());
        delete animation;
    }
}

void RepeatingAnimation::tick()
{
    const double elapsed = m_scheduler->now() - m_start;
    // For example, a duration of 2 and an elapsed time of 5 give fmod 1, so t = 0.5, halfway
    // through the cycle; a clock reading before m_start counts as 0.
    const double t = std::fmod(std::max(0.0, elapsed), m_duration) / m_duration;
    m_current = ViewTransform::mix(m_from, m_to, t);
    m_view->setRepeatingTransform(m_current);
}

} // namespace pf
