// The scheduler of a running app: the system clock, QTimer and one background thread per named queue.
#pragma once

#include "platform/foundation/Scheduler.h"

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

private:
    TimerId start(double seconds, bool repeating, QObject *context, std::function<void()> fn);
    QThreadPool &queueNamed(const QString &name);

    std::map<TimerId, std::unique_ptr<QTimer>> m_timers;
    QMutex m_queuesMutex;
    std::map<QString, std::unique_ptr<QThreadPool>> m_queues;
};

} // namespace pf
