#include "platform/foundation/RealScheduler.h"

#include "platform/foundation/OwnThreads.h"
#include "platform/foundation/SchedulerTiming.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSemaphore>
#include <QThreadPool>
#include <QTimer>
#include <chrono>

namespace pf {

namespace {

// The queue whose work this thread is running, if any.
thread_local QString t_runningQueue;

} // namespace

RealScheduler::RealScheduler()
    : m_endAtShutdown(Shutdown::add([this] { endQueues(); }, Shutdown::Phase::Queues))
{}

RealScheduler::~RealScheduler()
{
    // Once the application object is gone, a timer can no longer be stopped cleanly; the process is
    // ending, so let the operating system take them.
    if (!QCoreApplication::instance()) {
        for (auto &entry : m_timers)
            (void)entry.second.release();
    }
    endQueues();
}

void RealScheduler::endQueues()
{
    // Work still running may give a queue more work, which starts that queue again: ended too.
    for (;;) {
        std::map<QString, std::unique_ptr<QThreadPool>> queues;
        {
            QMutexLocker lock(&m_queuesMutex);
            queues.swap(m_queues);
        }
        if (queues.empty())
            return;
        for (auto &entry : queues)
            entry.second->waitForDone();
    }
}

double RealScheduler::now() const
{
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

TimerId RealScheduler::after(double seconds, QObject *context, std::function<void()> fn)
{
    return start(seconds, false, context, std::move(fn));
}

TimerId RealScheduler::every(double seconds, QObject *context, std::function<void()> fn)
{
    return start(seconds, true, context, std::move(fn));
}

TimerId RealScheduler::start(double seconds, bool repeating, QObject *context, std::function<void()> fn)
{
    const TimerId id = nextId();
    auto timer = std::make_unique<QTimer>();
    timer->setTimerType(Qt::PreciseTimer);
    timer->setSingleShot(!repeating);
    const double delay = repeating ? timing::repeatInterval(seconds) : timing::delay(seconds);
    timer->setInterval(timing::toTimerMilliseconds(delay));

    const bool guarded = context != nullptr;
    QPointer<QObject> guard(context);
    // Timers left when the scheduler goes after the application object outlive it (see the destructor);
    // their closures must then never reach it.
    const std::weak_ptr<void> alive = lifetime();
    QObject::connect(timer.get(), &QTimer::timeout, timer.get(),
                     [this, alive, id, repeating, guarded, guard, fn = std::move(fn)] {
                         if (alive.expired())
                             return;
                         if (guarded && !guard) {
                             cancel(id);
                             return;
                         }
                         // A one-shot timer is finished before its function runs, so the function may
                         // start new timers or cancel this one freely.
                         std::function<void()> call = fn;
                         if (!repeating)
                             cancel(id);
                         call();
                     });
    if (context)
        QObject::connect(context, &QObject::destroyed, timer.get(), [this, alive, id] {
            if (!alive.expired())
                cancel(id);
        });
    timer->start();
    m_timers.emplace(id, std::move(timer));
    return id;
}

void RealScheduler::cancel(TimerId id)
{
    auto found = m_timers.find(id);
    if (found == m_timers.end())
        return;
    std::unique_ptr<QTimer> timer = std::move(found->second);
    m_timers.erase(found);
    timer->stop();
    // The timer may be the one whose signal is being delivered right now.
    timer.release()->deleteLater();
}

void RealScheduler::startOnQueue(const QString &name, std::function<void()> work)
{
    // Started under the lock, so an ending of the queues never destroys a pool between the two.
    QMutexLocker lock(&m_queuesMutex);
    auto &pool = m_queues[name];
    if (!pool) {
        pool = std::make_unique<QThreadPool>();
        pool->setMaxThreadCount(1);
        pool->setObjectName(name);
        // The pool names its thread after itself.
        OwnThreads::note(name);
    }
    pool->start(std::move(work));
}

void RealScheduler::background(const QString &queue, std::function<void()> work, QObject *context,
                               std::function<void()> done)
{
    const bool guarded = context != nullptr;
    QPointer<QObject> guard(context);
    startOnQueue(queue, [queue, work = std::move(work), guarded, guard, done = std::move(done)] {
        t_runningQueue = queue;
        if (work)
            work();
        t_runningQueue.clear();
        QCoreApplication *app = QCoreApplication::instance();
        if (!app || !done)
            return;
        QMetaObject::invokeMethod(
            app,
            [guarded, guard, done] {
                if (guarded && !guard)
                    return;
                done();
            },
            Qt::QueuedConnection);
    });
}

void RealScheduler::runOnQueue(const QString &queue, std::function<void()> work)
{
    if (!work)
        return;
    if (t_runningQueue == queue) {
        work();
        return;
    }
    QSemaphore finished;
    startOnQueue(queue, [&] {
        t_runningQueue = queue;
        work();
        t_runningQueue.clear();
        finished.release();
    });
    finished.acquire();
}

} // namespace pf
