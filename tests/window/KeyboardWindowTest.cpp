// The keyboard in the app's own window on the test's X server: while the complaint form's description is
// edited, the title bar is still drawn where it was, and the description is drawn above the keyboard's bar.
#include "app/repairs/ComplaintRepairDetailViewController.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/TextView.h"
#include "tests/app/HomeJourneyFixture.h"
#include "tests/support/ClearTap.h"
#include "tests/window/WindowFixture.h"

#include <QtMath>

namespace {

class KeyboardWindowTest : public HomeJourneyFixture {
protected:
    void TearDown() override
    {
        host.reset();
        HomeJourneyFixture::TearDown();
    }

    std::unique_ptr<pf::WindowHost> host;
};

TEST_F(KeyboardWindowTest, TheTitleBarStaysDrawnWhileTheKeyboardIsUp)
{
    SKIP_WITHOUT_WINDOW_DISPLAY();
    app->launch();
    logIn();
    if (HasFatalFailure())
        return;
    auto form = std::make_unique<ComplaintRepairDetailViewController>();
    form->setIPageType(2);
    ComplaintRepairDetailViewController *shown = form.get();
    homeNavigation()->pushViewController(form.release(), false);
    ASSERT_TRUE(testsupport::waitFor([&] {
        clock->advance(0.1);
        return shown->textNotice() != nullptr;
    }));
    settle();
    const qreal scale =
        pf::WindowHost::fittedScale(pf::Screen::bounds().height(), windowtest::kDisplayHeight, 40);
    host = std::make_unique<pf::WindowHost>(app->delegate().window(), scale);
    ASSERT_TRUE(windowtest::showHost(*host));

    // The title bar below the status bar (whose time may turn meanwhile), and the description.
    const QRect titleBar = windowtest::pixelRect(*host, shown->barView())
                               .adjusted(0, qCeil(pf::StatusBar::kHeight * host->scale()), 0, 0);
    const QImage before = windowtest::waitForPixels(*host, *clock, [&](const QImage &picture) {
        return picture.copy(titleBar) == windowtest::grabHost(*host).copy(titleBar);
    });
    ASSERT_TRUE(testsupport::tapWhenClear(
        driver(), [&] { clock->advance(0.25); }, [&] { return shown->textNotice(); }, "the words' field"));
    ASSERT_TRUE(driver().typeText(shown->textNotice(), "电梯坏了"));
    settle();
    pf::View *bar = shown->textNotice()->inputAccessoryView();
    ASSERT_NE(bar, nullptr);
    const QRect barPlace = windowtest::pixelRect(*host, bar);
    const QRect description = windowtest::pixelRect(*host, shown->textNotice());
    EXPECT_LE(description.bottom(), barPlace.top());
    EXPECT_GE(description.top(), titleBar.bottom());

    // The lifted form changes what the window shows below the title bar, and nothing of the title bar.
    const QImage up = windowtest::waitForPixels(*host, *clock, [&](const QImage &picture) {
        return picture.copy(description) != before.copy(description);
    });
    EXPECT_NE(up.copy(description), before.copy(description));
    EXPECT_EQ(up.copy(titleBar), before.copy(titleBar));
}

} // namespace
