// A tap waits for what lies over its target as a person would, and gives up on it as a person would: a
// loading HUD that stays up long past any reply fails the tap, naming it, by the app's clock.
#include "tests/support/ClearTap.h"

#include "platform/foundation/VirtualScheduler.h"
#include "platform/ui/Button.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/Window.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

TEST(ClearTap, AHudThatStaysFailsTheTapNamingItOnceAPersonWouldGiveUp)
{
    pf::ScopedVirtualScheduler clock;
    pf::Window window;
    auto *button = new pf::Button(QRectF(20, 100, 280, 44));
    button->setTitle(QStringLiteral("确定"));
    window.addSubview(button);
    pf::ProgressHud::show(QStringLiteral("加载中"), pf::ProgressHud::MaskType::Clear, &window);
    pf::TestDriver driver(&window);
    bool tapped = false;
    button->addTarget(pf::Control::TouchUpInside, [&](pf::Control *) { tapped = true; });

    const double start = clock->now();
    EXPECT_NONFATAL_FAILURE(testsupport::tapWhenClear(
                                driver, [&] { clock->advance(1); },
                                [&] { return driver.findByText(QStringLiteral("确定")); },
                                QStringLiteral("确定")),
                            "stays over it");
    EXPECT_FALSE(tapped);
    // Given up at the bound, not after the many minutes of this clock the real wait would let pass.
    EXPECT_GE(clock->now() - start, testsupport::kCoverBoundSeconds);
    EXPECT_LT(clock->now() - start, testsupport::kCoverBoundSeconds + 5);
}
