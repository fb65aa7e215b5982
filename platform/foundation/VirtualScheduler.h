// A scheduler whose time only moves when told to. Timers fire during advance() in time order (equal
// times in the order they were started); background work runs on the calling thread during advance()
// and runPending(), followed by its completion.
#pragma once

#include "platform/foundation/Scheduler.h"

#include <QPointer>
#include <deque>
#include <map>
#include <utility>

namespace pf {

class VirtualScheduler : public Scheduler {
public:
    explicit VirtualScheduler(double start = 1.4e9);
    ~VirtualScheduler() override;

    double now() const override { return m_now; }
    void setNow(double seconds) { m_now = seconds; }

    TimerId after(double seconds, QObject *context, std::function<void()> fn) override;
    TimerId every(double seconds, QObject *context, std::function<void()> fn) override;
    void cancel(TimerId id) override;
    void background(const QString &queue, std::function<void()> work, QObject *context,
                    std::function<void()> done) override;
    void runOnQueue(const QString &queue, std::function<void()> work) override;

    // Moves the clock forward by `seconds`, firing every timer that falls due on the way, including
    // timers started by those that fire. Background work queued meanwhile runs too.
    void advance(double seconds);
    // Runs the background work waiting now and the timers already due, without moving the clock.
    void runPending() { advance(0); }

    // Timers started and not yet finished or cancelled.
    int pendingTimers() const { return int(m_timers.size()); }
    int pendingBackgroundWork() const { return int(m_work.size()); }

private:
    struct TimerEntry {
        double interval = 0;
        bool repeating = false;
        bool guarded = false;
        QPointer<QObject> context;
        std::function<void()> fn;
    };
    struct WorkEntry {
        std::function<void()> work;
        bool guarded = false;
        QPointer<QObject> context;
        std::function<void()> done;
    };

    TimerId start(double seconds, bool repeating, QObject *context, std::function<void()> fn);
    bool runBackground();
    bool fireNextDue(double limit);

    double m_now;
    // Keyed by (due time, sequence), so the first entry is the next to fire.
    std::map<std::pair<double, quint64>, TimerId> m_queue;
    std::map<TimerId, std::pair<std::pair<double, quint64>, TimerEntry>> m_timers;
    std::deque<WorkEntry> m_work;
    quint64 m_sequence = 0;
};

// Installs a VirtualScheduler as the shared scheduler for its own lifetime.
class ScopedVirtualScheduler {
public:
    explicit ScopedVirtualScheduler(double start = 1.4e9);
    ~ScopedVirtualScheduler();
    ScopedVirtualScheduler(const ScopedVirtualScheduler &) = delete;
    ScopedVirtualScheduler &operator=(const ScopedVirtualScheduler &) = delete;

    VirtualScheduler &operator*() { return m_scheduler; }
    VirtualScheduler *operator->() { return &m_scheduler; }
    VirtualScheduler &scheduler() { return m_scheduler; }

private:
    VirtualScheduler m_scheduler;
    Scheduler *m_previous;
};

} // namespace pf
