/*
 * Runs timers and background work against a clock that only moves through advance() or setNow().
 * Each timer lives in two maps: m_timers holds its entry and current queue key by id, and m_queue,
 * ordered by (due time, sequence), points back to the id. Starting, cancelling and firing keep
 * both maps in step. advance() alternates between draining background work and firing the earliest
 * due timer until neither does anything, then raises the clock to the target. A timer or
 * completion whose context has been destroyed is dropped.
 */
#include "platform/foundation/VirtualScheduler.h"

#include "platform/foundation/SchedulerTiming.h"

namespace pf {

VirtualScheduler::VirtualScheduler(double start) : m_now(start) {}

VirtualScheduler::~VirtualScheduler() = default;

TimerId VirtualScheduler::after(double seconds, QObject *context, std::function<void()> fn)
{
    return start(timing::delay(seconds), false, context, std::move(fn));
}

TimerId VirtualScheduler::every(double seconds, QObject *context, std::function<void()> fn)
{
    return start(timing::repeatInterval(seconds), true, context, std::move(fn));
}

TimerId VirtualScheduler::start(double seconds, bool repeating, QObject *context, std::function<void()> fn)
{
    const TimerId id = nextId();
    // The ever-increasing sequence breaks ties: two timers due at 100.0 fire in the order they
    // were started.
    const auto key = std::make_pair(m_now + seconds, ++m_sequence);
    // guarded records that a context was given, so a null QPointer later means the context was
    // destroyed, not that it was never set.
    TimerEntry entry{seconds, repeating, context != nullptr, QPointer<QObject>(context), std::move(fn)};
    m_timers.emplace(id, std::make_pair(key, std::move(entry)));
    m_queue.emplace(key, id);
    return id;
}

void VirtualScheduler::cancel(TimerId id)
{
    auto found = m_timers.find(id);
    if (found == m_timers.end())
        return;
    // The stored key finds the exact queue entry, and erasing both entries leaves no stale id to
    // fire.
    m_queue.erase(found->second.first);
    m_timers.erase(found);
}

void VirtualScheduler::background(const QString &, std::function<void()> work, QObject *context,
                                  std::function<void()> done)
{
    // The work is only queued here. It runs, followed by its completion, during runBackground()
    // from advance() or runPending().
    m_work.push_back({std::move(work), context != nullptr, QPointer<QObject>(context), std::move(done)});
}

// One thread plays every queue, so the work runs here and now.
void VirtualScheduler::runOnQueue(const QString &, std::function<void()> work)
{
    if (work)
        work();
}

bool VirtualScheduler::runBackground()
{
    bool ran = false;
    while (!m_work.empty()) {
        // Each entry is moved out before it runs, so work that queues more work appends to the
        // deque and is run by this same loop.
        WorkEntry entry = std::move(m_work.front());
        m_work.pop_front();
        if (entry.work)
            entry.work();
        // The work runs even after its context is gone; only the completion is dropped.
        if (entry.done && !(entry.guarded && !entry.context))
            entry.done();
        ran = true;
    }
    return ran;
}

bool VirtualScheduler::fireNextDue(double limit)
{
    // Nothing is due at or before the limit, so this reports no progress and advance() can stop.
    if (m_queue.empty() || m_queue.begin()->first.first > limit)
        return false;
    const auto key = m_queue.begin()->first;
    const TimerId id = m_queue.begin()->second;
    m_queue.erase(m_queue.begin());
    auto found = m_timers.find(id);
    TimerEntry &entry = found->second.second;
    // The clock never moves backward: a timer due earlier than now, for example after setNow()
    // jumped ahead, fires without rewinding it.
    if (key.first > m_now)
        m_now = key.first;

    // A timer whose context is gone, repeating or not, is removed without firing but still counts
    // as progress.
    if (entry.guarded && !entry.context) {
        m_timers.erase(found);
        return true;
    }
    // The closure is copied before a one-shot entry is erased, and a repeat is requeued before the
    // call. This lets the callback cancel its own id or start new timers.
    std::function<void()> call = entry.fn;
    if (entry.repeating) {
        // The next due time counts from the scheduled time: a 5 s repeat due at 10 is next due at
        // 15, even if the clock already read 12.
        const auto next = std::make_pair(key.first + entry.interval, ++m_sequence);
        found->second.first = next;
        m_queue.emplace(next, id);
    } else {
        m_timers.erase(found);
    }
    call();
    return true;
}

void VirtualScheduler::advance(double seconds)
{
    // The target is fixed before the loop, so timers started while advancing also fire if they
    // fall due by it, and later ones wait.
    const double target = m_now + timing::delay(seconds);
    for (;;) {
        const bool ran = runBackground();
        const bool fired = fireNextDue(target);
        if (!ran && !fired)
            break;
    }
    // This never lowers the clock, and it reaches the target even when no timer fell due.
    if (target > m_now)
        m_now = target;
}

ScopedVirtualScheduler::ScopedVirtualScheduler(double start)
    : m_scheduler(start), m_previous(&Scheduler::shared())
{
    // The destructor restores the previous scheduler, so nested instances unwind correctly when
    // destroyed in reverse order.
    Scheduler::setShared(&m_scheduler);
}

ScopedVirtualScheduler::~ScopedVirtualScheduler()
{
    Scheduler::setShared(m_previous);
}

} // namespace pf
