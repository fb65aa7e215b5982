/*
 * A move-only handle for one timer id on a scheduler. It holds a weak lifetime token, so
 * cancelling after the scheduler is gone does nothing.
 */
#include "platform/foundation/Timer.h"

#include <utility>

namespace pf {

Timer::Timer(Scheduler &scheduler, TimerId id)
    : m_scheduler(&scheduler), m_lifetime(scheduler.lifetime()), m_id(id)
{}

Timer::~Timer()
{
    cancel();
}

// The source is emptied, so only one handle ever cancels the timer.
Timer::Timer(Timer &&other) noexcept
    : m_scheduler(std::exchange(other.m_scheduler, nullptr)), m_lifetime(std::move(other.m_lifetime)),
      m_id(std::exchange(other.m_id, 0))
{}

Timer &Timer::operator=(Timer &&other) noexcept
{
    if (this != &other) {
        // The timer this handle held is cancelled before another is taken over.
        cancel();
        m_scheduler = std::exchange(other.m_scheduler, nullptr);
        m_lifetime = std::move(other.m_lifetime);
        m_id = std::exchange(other.m_id, 0);
    }
    return *this;
}

Timer Timer::after(double seconds, QObject *context, std::function<void()> fn)
{
    Scheduler &scheduler = Scheduler::shared();
    return Timer(scheduler, scheduler.after(seconds, context, std::move(fn)));
}

Timer Timer::every(double seconds, QObject *context, std::function<void()> fn)
{
    Scheduler &scheduler = Scheduler::shared();
    return Timer(scheduler, scheduler.every(seconds, context, std::move(fn)));
}

void Timer::cancel()
{
    // The scheduler may already be gone (a test's virtual scheduler outlived by a view).
    if (m_id != 0 && m_scheduler && !m_lifetime.expired())
        m_scheduler->cancel(m_id);
    // Cleared every time, so a second cancel, or the destructor after one, does nothing.
    m_scheduler = nullptr;
    m_lifetime.reset();
    m_id = 0;
}

} // namespace pf
