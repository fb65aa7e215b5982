// The app-wide HUD and notice operations and the toast.
#include "app/shell/Hud.h"

#include "app/shell/Blurb.h"
#include "platform/ui/NoticeBanner.h"
#include "tests/shell/ShellFixture.h"

namespace {

// Uses the shell fixture's delegate, virtual clock and HUD lookup, and adds nothing of its own.
class HudTest : public ShellFixture {};

TEST_F(HudTest, MarksShowTheirTextsAndDefaultsAndFadeAfterTheirInterval)
{
    struct Case {
        std::function<void(PVAppDelegate &)> call;
        pf::ProgressHud::State state;
        QString text;
        double seconds;
    };
    // Each case gives the call, the mark it should show and the seconds it stays. An empty text
    // falls back to "失败" or "成功", and showNetworkError stays for 1 second.
    const std::vector<Case> cases = {
        {[](PVAppDelegate &a) { a.showErrMsg(QString(), 1.0); }, pf::ProgressHud::State::Error, "失败", 1.0},
        {[](PVAppDelegate &a) { a.showSucMsg(QString(), 2.0); }, pf::ProgressHud::State::Success, "成功",
         2.0},
        {[](PVAppDelegate &a) { a.showErrMsg("密码错误", 3.0); }, pf::ProgressHud::State::Error, "密码错误",
         3.0},
        {[](PVAppDelegate &a) { a.showNetworkError(); }, pf::ProgressHud::State::Error, "网络错误", 1.0},
    };
    for (const Case &c : cases) {
        c.call(*delegate);
        ASSERT_NE(hud(), nullptr) << c.text.toStdString();
        EXPECT_EQ(hud()->state(), c.state);
        EXPECT_EQ(hud()->text(), c.text);
        EXPECT_EQ(hud()->maskType(), pf::ProgressHud::MaskType::None);
        // Stops 0.01 s before the interval ends, so the mark must still be up. The next step moves
        // 0.01 s past it plus the fade; for the 1.0 case the checks fall at 0.99 s and at 1.01 s +
        // fade.
        clock->advance(c.seconds - 0.01);
        EXPECT_NE(hud(), nullptr) << c.text.toStdString();
        clock->advance(0.02 + pf::ProgressHud::kFadeDuration);
        EXPECT_EQ(hud(), nullptr) << c.text.toStdString();
    }
}

TEST_F(HudTest, LoadingBlocksTouchesAndTurnsIntoAMarkOrGoesAtOnce)
{
    delegate->showLoading();
    ASSERT_NE(hud(), nullptr);
    EXPECT_EQ(hud()->state(), pf::ProgressHud::State::Spinning);
    EXPECT_EQ(hud()->text(), "正在提交数据，请稍后…");
    // Unlike the marks, which have no mask, the loading HUD uses the Clear mask, so touches do not
    // reach the screen under it.
    EXPECT_EQ(hud()->maskType(), pf::ProgressHud::MaskType::Clear);

    delegate->hideLoadingWithErr("上传出错", 1.0);
    EXPECT_EQ(hud()->state(), pf::ProgressHud::State::Error);
    EXPECT_EQ(hud()->text(), "上传出错");
    clock->advance(0.5);
    // Halfway through the 1.0 s mark, hideLoading removes it at once instead of waiting for the
    // fade.
    delegate->hideLoading(); // while the mark still shows
    EXPECT_EQ(hud(), nullptr);

    // A success mark needs a HUD to turn; a failure is said even when none is up.
    delegate->hideLoadingWithSuc("成功", 1.0);
    EXPECT_EQ(hud(), nullptr);
    delegate->hideLoadingWithErr("余额获取失败", 1.0);
    ASSERT_NE(hud(), nullptr);
    EXPECT_EQ(hud()->state(), pf::ProgressHud::State::Error);
    EXPECT_EQ(hud()->text(), "余额获取失败");
    // Hiding what still spins leaves a mark standing.
    hud::hideSpinning();
    EXPECT_NE(hud(), nullptr);
    // Once only a spinner is up, hideSpinning removes it completely.
    delegate->showLoading();
    hud::hideSpinning();
    EXPECT_EQ(hud(), nullptr);
}

TEST_F(HudTest, ToastShowsAsTheErrorMarkForItsWholeSeconds)
{
    // Gravity 2 does not change the HUD; the duration of 3 is read as whole seconds, so the mark
    // is still up at 2.9 s and gone after 3.1 s plus the fade.
    Blurb::makeText("已复制")->setGravity(2).setDuration(3).show();
    ASSERT_NE(hud(), nullptr);
    EXPECT_EQ(hud()->state(), pf::ProgressHud::State::Error);
    EXPECT_EQ(hud()->text(), "已复制");
    clock->advance(2.9);
    EXPECT_NE(hud(), nullptr);
    clock->advance(0.2 + pf::ProgressHud::kFadeDuration);
    EXPECT_EQ(hud(), nullptr);
}

TEST_F(HudTest, NoticeBannerDropsWithTheTextAndRunsItsTapAction)
{
    delegate->showNoticeMsg("您有一条新消息", 2.5);
    pf::NoticeBanner *banner = pf::NoticeBanner::current(delegate->window());
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->title(), "您有一条新消息");
    EXPECT_EQ(banner->style(), pf::NoticeBanner::Style::Blue);
    EXPECT_EQ(banner->background(), pf::NoticeBanner::Background::Lines);

    int taps = 0;
    delegate->showNoticeMsg("点我", 2.0, [&taps] { ++taps; });
    // Waits for the second banner to finish sliding in, so the tap lands on it where it rests.
    clock->advance(pf::NoticeBanner::kSlideDuration + 0.01);
    ASSERT_TRUE(driver().tap(pf::NoticeBanner::current(delegate->window())));
    EXPECT_EQ(taps, 1);
}

} // namespace
