// The scheduler of a running app: the system clock, QTimer and one background thread per named queue.
// Its queues end at the shutdown point, before the application object goes.
#pragma once

#include "platform/foundation/Scheduler.h"
#include "platform/foundation/Shutdown.h"

#include <QHash>
#include <QMutex>
#include <map>
#include <memory>

class QThreadPool;
class QTimer;

namespace pf {

class RealScheduler : public Scheduler {
public:
    RealScheduler();
    ~RealScheduler() override;

    double now() const override;
    TimerId after(double seconds, QObject *context, std::function<void()> fn) override;
    TimerId every(double seconds, QObject *context, std::function<void()> fn) override;
    void cancel(TimerId id) override;
    void background(const QString &queue, std::function<void()> work, QObject *context,
                    std::function<void()> done) override;
    void runOnQueue(const QString &queue, std::function<void()> work) override;

    // Waits for the work of every queue and joins their threads. A queue given work later starts again.
    void endQueues();

private:
    TimerId start(double seconds, bool repeating, QObject *context, std::function<void()> fn);
    void startOnQueue(const QString &name, std::function<void()> work);

    std::map<TimerId, std::unique_ptr<QTimer>> m_timers;
    QMutex m_queuesMutex;
    std::map<QString, std::unique_ptr<QThreadPool>> m_queues;
    Shutdown::Step m_endAtShutdown;
};

} // namespace pf
