// Taps as a resident does: he waits until what he means to tap shows and nothing lies over it (a loading
// HUD, an alert, a screen sliding in or out) before his finger comes down, and taps once. A target that
// never clears fails the test, saying what lay over it.
#pragma once

#include "platform/foundation/Scheduler.h"
#include "platform/http/HttpTransport.h"
#include "platform/ui/TestDriver.h"
#include "tests/support/TestSupport.h"

#include <QPointF>
#include <QString>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace testsupport {

// How long, by the app's clock, one thing may lie over a target before the tap gives up on it. A loading
// HUD is up while its request is out, and every request has ended by the transport's time-out, when its
// failure takes the HUD down; a person who still sees it 15 s after that knows the app is stuck. A slide
// takes a fraction of a second, and an alert nobody dismisses never goes: both are well inside or far past
// the bound. Counted on the app's clock, so that a test on the virtual clock, which may run it for minutes
// of its time within one real wait, fails as soon as a person would have given up.
inline constexpr double kCoverBoundSeconds =
    std::chrono::duration<double>(pf::HttpTransport::kDefaultTimeout).count() + 15;

// Waits, calling `tick` (which runs the clock) between looks, until `find` gives a view that nothing
// covers at `point` (in the view's own points; its centre when not given). Answers that view, found in
// the last look (no event ran since), or null, the test failing with what covered it (at once when the
// same thing stays over it longer than `kCoverBoundSeconds`); `what` names the target in the failure.
inline pf::View *waitUntilClear(const pf::TestDriver &driver, const std::function<void()> &tick,
                                const std::function<pf::View *()> &find, const QString &what,
                                const std::optional<QPointF> &point = std::nullopt)
{
    pf::View *target = nullptr;
    QString cover;
    // What lay over the target in the last look, and since when by the app's clock.
    QString lasting;
    double since = 0;
    bool stuck = false;
    const bool clear = waitFor([&] {
        target = find();
        if (!target)
            cover = QStringLiteral("not there");
        else
            cover = point ? driver.whatCoversAt(target, *point) : driver.whatCovers(target);
        if (cover.isEmpty())
            return true;
        // A target not there or not shown yet is waited for as long as the wait allows: what brings it
        // is the test's road, not something over it.
        const bool covered = target && cover != QLatin1String("not on screen");
        const double now = pf::Scheduler::shared().now();
        if (!covered || cover != lasting) {
            lasting = covered ? cover : QString();
            since = now;
        } else if (now - since > kCoverBoundSeconds) {
            stuck = true;
            return true;
        }
        tick();
        return false;
    });
    if (stuck) {
        ADD_FAILURE() << "cannot tap " << what.toStdString() << ": " << cover.toStdString()
                      << " stays over it " << kCoverBoundSeconds << " s";
        return nullptr;
    }
    if (!clear) {
        ADD_FAILURE() << "cannot tap " << what.toStdString() << ": " << cover.toStdString();
        return nullptr;
    }
    return target;
}

// Taps `find`'s view once nothing covers it (see `waitUntilClear`); false when it never cleared.
inline bool tapWhenClear(const pf::TestDriver &driver, const std::function<void()> &tick,
                         const std::function<pf::View *()> &find, const QString &what)
{
    pf::View *target = waitUntilClear(driver, tick, find, what);
    // A list may take the touch for its row, so the driver's answer says nothing here.
    if (target)
        pf::TestDriver(driver).tap(target);
    return target != nullptr;
}

} // namespace testsupport
