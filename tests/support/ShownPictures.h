// Whether a screen shows all it is going to: the pictures from the server drawn and nothing on its way, so
// a screenshot taken then comes out the same on every run.
#pragma once

#include "app/views/NetImageView.h"
#include "platform/foundation/NetworkActivity.h"
#include "platform/foundation/VirtualScheduler.h"
#include "platform/ui/TestDriver.h"
#include "tests/support/QuietTransport.h"

namespace testsupport {

// True when every picture view on screen that was given a URL shows its picture, not its placeholder.
inline bool picturesShown(const pf::TestDriver &driver)
{
    for (NetImageView *view : driver.findAll<NetImageView>()) {
        if (!view->imageURL().isEmpty() && view->image() == view->placeholderImage())
            return false;
    }
    return true;
}

// True when every picture view on screen that was given a URL shows its picture or has given up on it
// (the server had none): no picture is still coming.
inline bool picturesArrived(const pf::TestDriver &driver)
{
    for (NetImageView *view : driver.findAll<NetImageView>()) {
        if (!view->imageURL().isEmpty() && view->image() == view->placeholderImage() &&
            RemoteImageLoader::shared().isLoading(view->imageURL()))
            return false;
    }
    return true;
}

// True when no picture on screen is still coming, no request of the app is on its way and the status
// bar's network-activity mark is down (no picture loading, no spinning HUD).
inline bool screenComplete(const pf::TestDriver &driver)
{
    return transportQuiet() && !pf::NetworkActivity::isActive() && picturesArrived(driver);
}

// Runs the event loop until `shown` holds, letting `clock` run its due work without moving it (fitted
// copies of pictures are made on its background queue). False when it never does (see `waitFor`).
inline bool waitForScreen(pf::VirtualScheduler &clock, const std::function<bool()> &shown,
                          int timeoutMs = 30000)
{
    return waitFor(
        [&] {
            clock.runPending();
            return shown();
        },
        timeoutMs);
}

// Waits until the pictures on screen are drawn.
inline bool waitForPictures(const pf::TestDriver &driver, pf::VirtualScheduler &clock, int timeoutMs = 30000)
{
    return waitForScreen(
        clock, [&] { return picturesShown(driver); }, timeoutMs);
}

// Waits until the screen shows all it is going to (see `screenComplete`).
inline bool waitForCompleteScreen(const pf::TestDriver &driver, pf::VirtualScheduler &clock)
{
    return waitForScreen(clock, [&] { return screenComplete(driver); });
}

} // namespace testsupport
