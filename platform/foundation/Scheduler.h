// The one source of time for the app: the clock, one-shot and repeating timers, and serial background
// queues. Everything timed goes through Scheduler::shared(), so tests can swap in a VirtualScheduler and
// move time by hand.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

namespace pf {

using TimerId = quint64;

class Scheduler {
public:
    virtual ~Scheduler();

    // Wall clock, seconds since 1970.
    virtual double now() const = 0;

    // Calls `fn` on the main thread once, `seconds` from now. Nothing is called if `context` (when given)
    // is destroyed first. Timers are started and cancelled on the main thread.
    virtual TimerId after(double seconds, QObject *context, std::function<void()> fn) = 0;
    // Calls `fn` every `seconds` until cancelled or until `context` (when given) is destroyed.
    virtual TimerId every(double seconds, QObject *context, std::function<void()> fn) = 0;
    // Unknown or already finished ids are ignored.
    virtual void cancel(TimerId id) = 0;

    // Runs `work` on the serial background queue `queue`; `done` then runs on the main thread, in
    // order, unless `context` (when given) is gone.
    virtual void background(const QString &queue, std::function<void()> work, QObject *context,
                            std::function<void()> done) = 0;
    // Runs `work` on the serial queue `queue` and returns once it has run, so work of that queue never
    // overlaps. Called from work already running on that queue it runs `work` at once instead of waiting
    // for itself.
    virtual void runOnQueue(const QString &queue, std::function<void()> work) = 0;

    // The process's scheduler: a RealScheduler unless a test installed another.
    static Scheduler &shared();
    // Installs `scheduler` as the shared one (not owned); nullptr goes back to the real scheduler.
    static void setShared(Scheduler *scheduler);

    // A token that expires with this scheduler, so handles can tell whether it still exists.
    std::weak_ptr<void> lifetime() const { return m_lifetime; }

protected:
    Scheduler();
    // Ids are unique across every scheduler of the process, so an id never cancels another's timer.
    static TimerId nextId();

private:
    std::shared_ptr<void> m_lifetime;
};

} // namespace pf
