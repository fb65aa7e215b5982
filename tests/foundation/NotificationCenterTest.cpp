/*
 * Exercises NotificationCenter, which keeps, per notification name, a list of observers, each a
 * QObject with a callback. The tests cover delivery order and both payload parts, removal of every
 * registration when the observer QObject is destroyed, and removal by observer with or without a
 * name. They also check that a removal made during a delivery takes effect for the rest of that
 * delivery, and that an observer added during a delivery waits for the next post.
 */
#include "platform/foundation/NotificationCenter.h"

#include <gtest/gtest.h>
#include <memory>

using pf::Notification;
using pf::NotificationCenter;

TEST(NotificationCenter, DeliversToObserversOfTheNameInOrderWithPayload)
{
    NotificationCenter center;
    QObject first, second, other;
    QStringList calls;
    // Reads both payload parts: the object as a string list and "cardId" from userInfo.
    center.addObserver(&first, "changeCommuntiy", [&](const Notification &n) {
        calls << "first " + n.object.toStringList().join(",") + " " + n.userInfo.value("cardId").toString();
    });
    center.addObserver(&other, "setupLogin", [&](const Notification &) { calls << "other"; });
    center.addObserver(&second, "changeCommuntiy",
                       [&](const Notification &n) { calls << "second " + n.name; });

    // Only the two "changeCommuntiy" observers run, in the order they were added; the "setupLogin"
    // observer is not called.
    center.post("changeCommuntiy", QStringList({"12", "花园"}), {{"cardId", "7"}});
    EXPECT_EQ(calls, QStringList({"first 12,花园 7", "second changeCommuntiy"}));
}

TEST(NotificationCenter, DestroyedObserverIsRemoved)
{
    NotificationCenter center;
    int calls = 0;
    auto observer = std::make_unique<QObject>();
    center.addObserver(observer.get(), "appBecomeActive", [&](const Notification &) { ++calls; });
    center.addObserver(observer.get(), "setupLogin", [&](const Notification &) { ++calls; });
    // Destroying the QObject must remove both of its registrations, so neither post calls back and
    // the count for the name drops to zero.
    observer.reset();
    center.post("appBecomeActive");
    center.post("setupLogin");
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(center.observerCount("appBecomeActive"), 0);
}

TEST(NotificationCenter, RemovalByNameOrEntirelyAndDuringDelivery)
{
    NotificationCenter center;
    QObject a, b, c;
    QStringList calls;
    center.addObserver(&a, "x", [&](const Notification &) {
        calls << "a";
        center.removeObserver(&b); // b comes later in this delivery and must not be called
    });
    center.addObserver(&b, "x", [&](const Notification &) { calls << "b"; });
    center.addObserver(&c, "x", [&](const Notification &) { calls << "c"; });
    center.addObserver(&c, "y", [&](const Notification &) { calls << "c-y"; });

    center.post("x");
    // b is skipped because a removed it mid-delivery, while c, registered after b, still runs.
    EXPECT_EQ(calls, QStringList({"a", "c"}));

    calls.clear();
    // Removes only c's "x" registration; its "y" registration stays, which the posts below check.
    center.removeObserver(&c, "x");
    center.post("x");
    center.post("y");
    // b stays removed after the first delivery, so only a answers "x", and only c answers "y".
    EXPECT_EQ(calls, QStringList({"a", "c-y"}));
}

TEST(NotificationCenter, ObserverAddedDuringDeliveryWaitsForTheNextPost)
{
    NotificationCenter center;
    QObject a, late;
    int lateCalls = 0;
    center.addObserver(&a, "x", [&](const Notification &) {
        // Registers late from inside a's delivery; a is removed before the second post, so exactly
        // one late registration exists when that post runs.
        center.addObserver(&late, "x", [&](const Notification &) { ++lateCalls; });
    });
    center.post("x");
    // The observer added inside the first delivery is not called by that delivery.
    EXPECT_EQ(lateCalls, 0);
    center.removeObserver(&a);
    center.post("x");
    EXPECT_EQ(lateCalls, 1);
}
