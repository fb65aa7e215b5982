/*
 * Tests the progress HUD, the notice banner and the status bar's network indicator on the
 * ListsFixture window, where time moves only through advance on the virtual clock.
 * ProgressHud::show hands back the window's shown HUD when there is one. showSuccess and showError
 * turn it into a mark that stays for its seconds and then fades for kFadeDuration, after which
 * current returns null. A later show or mark call replaces a pending fade, while dismiss removes
 * the HUD at once. NoticeBanner follows a similar pattern: it slides in, stays for its seconds,
 * then slides out.
 */
#include "platform/ui/ProgressHud.h"

#include "ListsFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/NoticeBanner.h"
#include "platform/ui/StatusBar.h"

using namespace pf;

using ProgressHudTest = ListsFixture;

TEST_F(ProgressHudTest, SpinnerTurnsIntoAMarkThatFadesAfterItsTime)
{
    ProgressHud *hud = ProgressHud::show("正在提交数据，请稍后…", ProgressHud::MaskType::Clear, &window);
    EXPECT_EQ(ProgressHud::current(&window), hud);
    EXPECT_EQ(hud->state(), ProgressHud::State::Spinning);
    EXPECT_TRUE(driver.findByText("正在提交数据，请稍后…"));

    hud->showError("网络错误", 1.0);
    EXPECT_EQ(hud->state(), ProgressHud::State::Error);
    EXPECT_EQ(hud->text(), "网络错误");
    // 0.9 s is still inside the 1.0 s the error is held, so no fade has begun; the next 0.2 s
    // brings the total to 1.1 s, past it.
    advance(0.9);
    EXPECT_EQ(ProgressHud::current(&window), hud);
    EXPECT_FALSE(hud->isFading());
    advance(0.2);
    EXPECT_TRUE(hud->isFading());
    // Once the fade's whole length has passed, the HUD has left the window, so its text can no
    // longer be found.
    advance(ProgressHud::kFadeDuration);
    EXPECT_EQ(ProgressHud::current(&window), nullptr);
    EXPECT_FALSE(driver.findByText("网络错误"));
}

TEST_F(ProgressHudTest, ALaterCallReplacesTheShownOneAndItsPendingFade)
{
    ProgressHud *hud = ProgressHud::show({}, ProgressHud::MaskType::None, &window);
    hud->showSuccess("成功", 1.0);
    advance(0.5);
    // At 0.5 s this restarts the timer with 3 s; at the check after 1.5 s in total, the first 1 s
    // would already have expired, yet the HUD remains.
    hud->showError("失败", 3.0);
    advance(1.0);
    EXPECT_EQ(ProgressHud::current(&window), hud) << "the first fade was replaced";
    EXPECT_EQ(hud->state(), ProgressHud::State::Error);
    // Showing the spinner again stops the pending fade.
    EXPECT_EQ(ProgressHud::show("loading", ProgressHud::MaskType::Clear, &window), hud);
    advance(5);
    EXPECT_EQ(ProgressHud::current(&window), hud);
    EXPECT_EQ(hud->state(), ProgressHud::State::Spinning);
}

TEST_F(ProgressHudTest, DismissRemovesTheHudAtOnceEvenWhileFading)
{
    ProgressHud *hud = ProgressHud::show({}, ProgressHud::MaskType::None, &window);
    // A hold of zero seconds starts the fade right away, so 0.05 s later the HUD is already
    // fading.
    hud->showSuccess("ok", 0);
    advance(0.05);
    EXPECT_TRUE(hud->isFading());
    ProgressHud::dismiss(&window);
    EXPECT_EQ(ProgressHud::current(&window), nullptr);
    advance(1);
    EXPECT_EQ(ProgressHud::current(&window), nullptr);
    // A new HUD after that is a fresh one that is not faded.
    ProgressHud *fresh = ProgressHud::show("x", ProgressHud::MaskType::None, &window);
    // Full alpha shows that the dismissed HUD's half-faded alpha did not carry over to the new
    // one.
    EXPECT_EQ(fresh->alpha(), 1);
}

TEST_F(ProgressHudTest, MaskDecidesWhetherTouchesReachTheViewsBelow)
{
    // The button covers the whole window, so any tap the HUD lets through lands on it and is
    // counted.
    auto *below = new Button(QRectF(0, 0, 320, 568));
    int taps = 0;
    below->addTarget(Control::TouchUpInside, [&](Control *) { ++taps; });
    window.addSubview(below);
    ProgressHud::show("loading", ProgressHud::MaskType::Clear, &window);
    // With the Clear mask, taps are swallowed both on the HUD's centre and far from it at (10,
    // 10).
    driver.tapAt({160, 284});
    driver.tapAt({10, 10});
    EXPECT_EQ(taps, 0);
    // Shown again with the None mask and turned into a success mark, the HUD lets the tap reach
    // the button.
    ProgressHud::show({}, ProgressHud::MaskType::None, &window)->showSuccess("成功", 1);
    driver.tapAt({10, 10});
    EXPECT_EQ(taps, 1);
}

TEST_F(ProgressHudTest, NoticeBannerDropsInStaysAndLeaves)
{
    // Only title and seconds are given; the blue style and line background checked next are the
    // defaults.
    NoticeBanner *banner = NoticeBanner::show({.title = "无网络连接，请检查网络", .seconds = 2.0}, &window);
    EXPECT_EQ(banner->style(), NoticeBanner::Style::Blue);
    EXPECT_EQ(banner->background(), NoticeBanner::Background::Lines);
    // After one slide duration the banner has fully dropped in to y 0.
    advance(NoticeBanner::kSlideDuration);
    EXPECT_EQ(banner->frame().y(), 0);
    EXPECT_TRUE(driver.findByText("无网络连接，请检查网络"));
    // A tap on a banner without an action does nothing.
    driver.tap(banner);
    // 1.5 s after the slide it is still inside its 2 s stay.
    advance(1.5);
    EXPECT_EQ(NoticeBanner::current(&window), banner);
    // Another 0.6 s passes the 2 s stay by 0.1 s, and the slide-out then finishes.
    advance(0.6 + NoticeBanner::kSlideDuration);
    EXPECT_EQ(NoticeBanner::current(&window), nullptr);
    EXPECT_FALSE(driver.findByText("无网络连接，请检查网络"));

    // A banner with an action runs it on a tap; a newer banner replaces an older one.
    int tapped = 0;
    NoticeBanner *first = NoticeBanner::show({.title = "one", .seconds = 5}, &window);
    // The newer banner replaces the older one at once: "one" can no longer be found even before
    // the slide finishes.
    NoticeBanner *second = NoticeBanner::show(
        {.title = "two", .seconds = 5, .showsDisclosure = true, .tapped = [&] { ++tapped; }}, &window);
    EXPECT_NE(first, second);
    EXPECT_FALSE(driver.findByText("one"));
    advance(NoticeBanner::kSlideDuration);
    driver.tap(second);
    EXPECT_EQ(tapped, 1);
}

TEST_F(ProgressHudTest, TheStatusBarsNetworkIndicatorRunsWhileTheHudSpins)
{
    StatusBar *bar = StatusBar::of(&window);
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->isNetworkActivityShown());
    ProgressHud *hud = ProgressHud::show({}, ProgressHud::MaskType::Clear, &window);
    EXPECT_TRUE(bar->isNetworkActivityShown());
    hud->showSuccess("成功", 1.0);
    // A success or error mark does not count as spinning, so the indicator stops as soon as the
    // HUD shows one.
    EXPECT_FALSE(bar->isNetworkActivityShown()) << "a mark does not spin";
    ProgressHud::show({}, ProgressHud::MaskType::None, &window);
    EXPECT_TRUE(bar->isNetworkActivityShown());
    // Dismissing the HUD also turns the indicator off.
    ProgressHud::dismiss(&window);
    EXPECT_FALSE(bar->isNetworkActivityShown());
}
