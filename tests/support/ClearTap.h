// Taps as a resident does: he waits until what he means to tap shows and nothing lies over it (a loading
// HUD, an alert, a screen sliding in or out) before his finger comes down, and taps once. A target that
// never clears fails the test, saying what lay over it.
#pragma once

#include "platform/ui/TestDriver.h"
#include "tests/support/TestSupport.h"

#include <QPointF>
#include <QString>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace testsupport {

// Waits, calling `tick` (which runs the clock) between looks, until `find` gives a view that nothing
// covers at `point` (in the view's own points; its centre when not given). Answers that view, found in
// the last look (no event ran since), or null, the test failing with what covered it; `what` names the
// target in the failure.
inline pf::View *waitUntilClear(const pf::TestDriver &driver, const std::function<void()> &tick,
                                const std::function<pf::View *()> &find, const QString &what,
                                const std::optional<QPointF> &point = std::nullopt)
{
    pf::View *target = nullptr;
    QString cover;
    const bool clear = waitFor([&] {
        target = find();
        if (!target)
            cover = QStringLiteral("not there");
        else
            cover = point ? driver.whatCoversAt(target, *point) : driver.whatCovers(target);
        if (!cover.isEmpty())
            tick();
        return cover.isEmpty();
    });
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
