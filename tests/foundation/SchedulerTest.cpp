/*
 * Tests the scheduling layer. VirtualScheduler keeps a manual clock: advance moves it forward and
 * fires due timers in time order, setting now() to each timer's due time, and queued background
 * work waits for runPending or advance. Timer is an owning handle that cancels on destruction and
 * keeps one owner across a move. Timer::after and Timer::every use the shared scheduler, which
 * ScopedVirtualScheduler replaces for its scope. RealScheduler uses the wall clock, runs
 * background work on a named queue thread and completions on the main thread, and its runOnQueue
 * returns only after the work is done. In both schedulers a destroyed context QObject suppresses
 * its callbacks.
 */
#include "platform/foundation/RealScheduler.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/VirtualScheduler.h"
#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QMutex>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>

using pf::ScopedVirtualScheduler;
using pf::Timer;
using pf::VirtualScheduler;

TEST(VirtualScheduler, FiresTimersInTimeOrderAndMovesTheClockToEach)
{
    // The clock starts at 1000, so a timer set for 1 second is due at 1001.
    VirtualScheduler scheduler(1000);
    QStringList fired;
    scheduler.after(3, nullptr, [&] { fired << QString("c@%1").arg(scheduler.now()); });
    scheduler.after(1, nullptr, [&] { fired << QString("a@%1").arg(scheduler.now()); });
    // a and b share a due time and fire in the order they were added.
    scheduler.after(1, nullptr, [&] { fired << QString("b@%1").arg(scheduler.now()); });
    scheduler.after(10, nullptr, [&] { fired << "late"; });

    scheduler.advance(0.5);
    EXPECT_TRUE(fired.isEmpty());
    // The total advance of 3 reaches 1003: a and b fire at 1001 and c at 1003, and the timer due
    // at 1010 stays pending.
    scheduler.advance(2.5);
    EXPECT_EQ(fired, QStringList({"a@1001", "b@1001", "c@1003"}));
    EXPECT_DOUBLE_EQ(scheduler.now(), 1003);
    EXPECT_EQ(scheduler.pendingTimers(), 1);
}

TEST(VirtualScheduler, TimerStartedDuringAdvanceFiresInTheSameAdvanceWhenDue)
{
    VirtualScheduler scheduler(0);
    QStringList fired;
    scheduler.after(1, nullptr, [&] {
        fired << "first";
        // Started at time 1 from inside first, it is due at 2, still within this advance, so it
        // fires with now() at 2; the one due at 6 does not.
        scheduler.after(1, nullptr, [&] { fired << QString("second@%1").arg(scheduler.now()); });
        scheduler.after(5, nullptr, [&] { fired << "too late"; });
    });
    scheduler.advance(2);
    EXPECT_EQ(fired, QStringList({"first", "second@2"}));
}

TEST(VirtualScheduler, RepeatingTimerFiresEveryIntervalUntilCancelled)
{
    VirtualScheduler scheduler(0);
    QList<double> times;
    pf::TimerId id = 0;
    // The callback reads id, which is assigned before anything can fire, since the clock moves
    // only later.
    id = scheduler.every(0.3, nullptr, [&] {
        times << scheduler.now();
        if (times.size() == 3)
            scheduler.cancel(id);
    });
    // Fires at 0.3 and 0.6; the third firing, at 0.9, lies beyond 0.61.
    scheduler.advance(0.61);
    ASSERT_EQ(times.size(), 2);
    EXPECT_NEAR(times[1], 0.6, 1e-9);
    scheduler.advance(10);
    // The third call, at 0.9, cancels the timer from inside its own callback, so the long advance
    // fires nothing more and leaves nothing pending.
    EXPECT_EQ(times.size(), 3);
    EXPECT_EQ(scheduler.pendingTimers(), 0);
}

TEST(VirtualScheduler, ContextDestroyedFirstMeansNoCall)
{
    VirtualScheduler scheduler(0);
    auto context = std::make_unique<QObject>();
    int once = 0, repeating = 0, work = 0, done = 0;
    scheduler.after(1, context.get(), [&] { ++once; });
    scheduler.every(1, context.get(), [&] { ++repeating; });
    scheduler.background(
        "q", [&] { ++work; }, context.get(), [&] { ++done; });
    // The context dies before the clock moves.
    context.reset();
    scheduler.advance(5);
    EXPECT_EQ(once, 0);
    EXPECT_EQ(repeating, 0);
    EXPECT_EQ(work, 1) << "the work itself still runs; only its completion is dropped";
    EXPECT_EQ(done, 0);
    EXPECT_EQ(scheduler.pendingTimers(), 0);
}

TEST(VirtualScheduler, BackgroundWorkRunsOnlyWhenTheTestSaysSoAndCompletesInOrder)
{
    VirtualScheduler scheduler(0);
    QStringList steps;
    QObject context;
    scheduler.background(
        "BMImageCroper", [&] { steps << "work 1"; }, &context, [&] { steps << "done 1"; });
    scheduler.background(
        "BMImageCroper", [&] { steps << "work 2"; }, nullptr, [&] { steps << "done 2"; });
    EXPECT_TRUE(steps.isEmpty());
    scheduler.runPending();
    // Each completion runs right after its own work, jobs run in the order queued, and a null
    // context does not stop a completion.
    EXPECT_EQ(steps, QStringList({"work 1", "done 1", "work 2", "done 2"}));
}

TEST(Timer, CancelsOnDestructionAndMoveKeepsOneOwner)
{
    ScopedVirtualScheduler scheduler(0);
    int fired = 0;
    {
        // Leaving this scope destroys the timer and cancels it, so the +1 callback never fires.
        Timer timer = Timer::after(1, nullptr, [&] { ++fired; });
        EXPECT_TRUE(timer.isSet());
    }
    Timer kept;
    {
        Timer moved = Timer::after(1, nullptr, [&] { fired += 10; });
        // After the move only kept owns the timer; destroying moved at the end of the scope must
        // not cancel it, so fired ends at 10.
        kept = std::move(moved);
    }
    scheduler->advance(2);
    EXPECT_EQ(fired, 10);
}

TEST(Timer, OutlivingItsVirtualSchedulerIsHarmless)
{
    Timer timer;
    {
        ScopedVirtualScheduler scheduler(0);
        // The timer outlives the virtual scheduler it was made on.
        timer = Timer::every(1, nullptr, [] {});
    }
    timer.cancel();
    EXPECT_FALSE(timer.isSet());
    // Once the scope has ended, the shared scheduler is a RealScheduler again.
    EXPECT_NE(dynamic_cast<pf::RealScheduler *>(&pf::Scheduler::shared()), nullptr);
}

TEST(RealScheduler, RunsTimersAndBackgroundWorkOnTheRightThreads)
{
    pf::RealScheduler scheduler;
    const double before = scheduler.now();
    // now() is seconds since the epoch, within one second of the wall clock.
    EXPECT_NEAR(before, QDateTime::currentMSecsSinceEpoch() / 1000.0, 1.0);

    // The work runs on the queue's thread while earlier completions run on the main thread, so each side
    // keeps its own list.
    QMutex workLock;
    QStringList work;
    QStringList done;
    QObject context;
    QThread *workThread = nullptr;
    // Three jobs on the one queue named "serial", whose work and completions are both expected in
    // queue order.
    for (int i = 1; i <= 3; ++i) {
        scheduler.background(
            "serial",
            [&, i] {
                QMutexLocker locker(&workLock);
                // workThread is written under the lock on the queue thread and read under the same
                // lock on the main thread at the end.
                workThread = QThread::currentThread();
                work << QString("work %1").arg(i);
            },
            &context,
            [&, i] {
                EXPECT_EQ(QThread::currentThread(), qApp->thread());
                done << QString("done %1").arg(i);
            });
    }
    bool fired = false;
    scheduler.after(0.01, &context, [&] { fired = true; });
    auto gone = std::make_unique<QObject>();
    bool goneFired = false;
    scheduler.after(0, gone.get(), [&] { goneFired = true; });
    // gone is destroyed before any event is processed, so its zero-delay timer must not fire.
    gone.reset();

    // Waits until the timer and all three completions have happened; the work list is read only
    // after that, under the lock.
    ASSERT_TRUE(testsupport::waitFor([&] { return fired && done.size() == 3; }));
    EXPECT_FALSE(goneFired);
    QMutexLocker locker(&workLock);
    EXPECT_NE(workThread, qApp->thread());
    EXPECT_EQ(done, QStringList({"done 1", "done 2", "done 3"}));
    EXPECT_EQ(work, QStringList({"work 1", "work 2", "work 3"}));
}

TEST(RealScheduler, RunOnQueueWaitsForTheWorkOnTheQueueAndNeverForItself)
{
    pf::RealScheduler scheduler;
    QThread *ranOn = nullptr;
    QThread *innerRanOn = nullptr;
    // The checks right after this call rely on runOnQueue returning only once its work has run.
    scheduler.runOnQueue("db", [&] {
        ranOn = QThread::currentThread();
        // Asked again from the queue's own work: runs at once rather than waiting on itself.
        scheduler.runOnQueue("db", [&] { innerRanOn = QThread::currentThread(); });
    });
    EXPECT_NE(ranOn, nullptr); // done when the call returns
    EXPECT_NE(ranOn, qApp->thread());
    EXPECT_EQ(innerRanOn, ranOn);

    // On the virtual scheduler, runOnQueue runs the work at once, inside the call.
    ScopedVirtualScheduler virtualScheduler;
    bool ran = false;
    virtualScheduler->runOnQueue("db", [&] { ran = true; });
    EXPECT_TRUE(ran);
}
