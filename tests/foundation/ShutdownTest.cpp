/*
 * Tests Shutdown. Steps registered with add run at Shutdown::run: owner steps newest first, then
 * Queues-phase steps. A Step whose handle is destroyed before the run is dropped, and a step added
 * by a running step runs in the same pass. EndsAtShutdown builds its object on first get, destroys
 * it at the run and builds it again on the next get. RealScheduler::endQueues runs queued work,
 * including work that work queues, and joins the queue threads, which start again when a queue is
 * used.
 */
#include "platform/foundation/Shutdown.h"

#include "platform/foundation/OwnThreads.h"
#include "platform/foundation/RealScheduler.h"
#include "platform/foundation/ShutdownPoint.h"

#include <QStringList>
#include <atomic>
#include <gtest/gtest.h>

using pf::Shutdown;

namespace {

struct ShutdownCounted {
    // Counts live instances through a shared int, so construction and destruction can be observed.
    explicit ShutdownCounted(int &alive) : alive(alive) { ++alive; }
    ~ShutdownCounted() { --alive; }
    int &alive;
};

} // namespace

TEST(Shutdown, EndsOwnersNewestFirstThenTheQueuesWithWhatAnEndMadeAndNotWhatWentBefore)
{
    QStringList order;
    // Registered first but in the Queues phase, so it still runs after every owner step.
    Shutdown::Step queues = Shutdown::add([&] { order << "queues"; }, Shutdown::Phase::Queues);
    Shutdown::Step first = Shutdown::add([&] { order << "first"; });
    Shutdown::Step madeByAnEnd;
    Shutdown::Step second = Shutdown::add([&] {
        order << "second";
        // Added while second runs, it runs right after second and before the older first.
        madeByAnEnd = Shutdown::add([&] { order << "made by second"; });
    });
    {
        // The handle ends with this scope, so "gone" never runs.
        Shutdown::Step gone = Shutdown::add([&] { order << "gone"; });
    }
    Shutdown::run();
    EXPECT_EQ(order, (QStringList{"second", "made by second", "first", "queues"}));
}

TEST(Shutdown, ASharedObjectEndsAtTheRunAndIsMadeAgainWhenAskedAfter)
{
    int alive = 0;
    pf::EndsAtShutdown<ShutdownCounted> shared([&] { return std::make_unique<ShutdownCounted>(alive); });
    // Nothing is built until the first get.
    EXPECT_EQ(shared.ifMade(), nullptr);
    ShutdownCounted *made = &shared.get();
    // Repeated gets return the same object.
    EXPECT_EQ(&shared.get(), made);
    EXPECT_EQ(shared.ifMade(), made);
    EXPECT_EQ(alive, 1);

    // The run destroys the object and clears the holder.
    Shutdown::run();
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(shared.ifMade(), nullptr);
    // A get after the run builds a fresh object.
    shared.get();
    EXPECT_EQ(alive, 1);
}

TEST(Shutdown, EndingTheQueuesRunsTheirWorkAndJoinsTheirThreadsAndTheyStartAgain)
{
    pf::RealScheduler scheduler;
    std::atomic<int> ran{0};
    // Work that gives another queue work: that queue ends too.
    scheduler.background(
        "ending-first",
        [&] {
            ++ran;
            // Work queued on another queue from inside a queue's work must also run before
            // endQueues returns.
            scheduler.background(
                "ending-second", [&] { ++ran; }, nullptr, nullptr);
        },
        nullptr, nullptr);
    const auto queueThreads = [](int graceMs) {
        QStringList found;
        for (const QString &name : pf::OwnThreads::running(graceMs)) {
            if (name.startsWith("ending-"))
                found << name;
        }
        return found;
    };
    // runOnQueue waits for the queue, so its thread is running when listed with no grace.
    scheduler.runOnQueue("ending-first", [] {});
    EXPECT_TRUE(queueThreads(0).contains("ending-first"));

    scheduler.endQueues();
    EXPECT_EQ(ran, 2);
    // No queue thread of this test is left running after the join.
    EXPECT_EQ(queueThreads(pf::ShutdownPoint::kLeavingMs), QStringList());

    // A queue used after endQueues starts again and runs the work before the call returns.
    scheduler.runOnQueue("ending-first", [&] { ++ran; });
    EXPECT_EQ(ran, 3);
}
