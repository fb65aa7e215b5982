// Taps as a resident does: he waits until what he means to tap shows and nothing lies over it (a loading
// HUD, an alert, a screen sliding in or out) before his finger comes down, and taps once. A target that
// never clears fails the test, saying what lay over it.
#pragma once

#include "platform/ui/TestDriver.h"
#include "tests/support/TestSupport.h"

#include <QString>
#include <functional>
#include <gtest/gtest.h>

namespace windowtest {

// Waits, calling `tick` (which runs the clock) between looks, until `find` gives a view that nothing
// covers, then taps it once. `what` names the target in the failure.
inline bool tapWhenClear(const pf::TestDriver &driver, const std::function<void()> &tick,
                         const std::function<pf::View *()> &find, const QString &what)
{
    pf::View *target = nullptr;
    QString cover;
    const bool clear = testsupport::waitFor([&] {
        tick();
        target = find();
        cover = target ? driver.whatCovers(target) : QStringLiteral("not there");
        return cover.isEmpty();
    });
    if (!clear) {
        ADD_FAILURE() << "cannot tap " << what.toStdString() << ": " << cover.toStdString();
        return false;
    }
    pf::TestDriver(driver).tap(target);
    return true;
}

} // namespace windowtest
