// A resident double taps 确定 of 退出登录, against the built server program: the second tap lands where the
// log-in screen's 登录 comes in the alert's place, with his number and password filled in, and must not log
// him straight back in; on a shared phone he walks away believing he logged out.
#include "app/home/PersonalViewController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "tests/support/ShownText.h"
#include "tests/window/ResidentWindowFixture.h"

namespace {

class LogOutDoubleTapWindowTest : public ResidentWindowFixture {
protected:
    int screenHeight() const override { return 568; }
    void beforeStart() override
    {
        ResidentWindowFixture::beforeStart();
        useServerProgram();
    }
};

} // namespace

TEST_F(LogOutDoubleTapWindowTest, LeavesTheResidentLoggedOutOnTheLogInScreen)
{
    SKIP_WITHOUT_WINDOW_DISPLAY();
    app->launch();
    showWindow();
    swipeThroughIntro();
    AppFixture::logIn(QStringLiteral("13800138000"));
    if (HasFatalFailure())
        return;

    askToLogOut();
    if (HasFatalFailure())
        return;
    pf::View *confirm = testsupport::waitUntilClear(
        driver(), [&] { clock->advance(0.25); },
        [&]() -> pf::View * {
            auto *alert = driver().find<pf::AlertView>();
            return alert ? alert->buttonAtIndex(0) : nullptr;
        },
        QStringLiteral("the alert's 确定"));
    ASSERT_NE(confirm, nullptr);
    ASSERT_EQ(confirm->shownText(), "确定");

    // A double tap, as a finger makes one: two taps at the same point a tenth of a second apart.
    const QPointF point = pf::TestDriver::centerInWindow(confirm);
    driver().tapAt(point);
    clock->advance(0.1);
    driver().tapAt(point);
    EXPECT_FALSE(spinning()) << "the second tap began a log-in";

    // What either tap sent has its answer (a log-in's spinner would end with it), and what came of it has
    // settled.
    EXPECT_TRUE(waitUntil([&] { return !spinning(); }));
    settle();
    EXPECT_FALSE(LMUserDetail::isLogin());
    auto *login = qobject_cast<pf::NavigationController *>(frame()->presentedViewController());
    ASSERT_NE(login, nullptr) << "the log-in screen is gone";
    EXPECT_STREQ(login->topViewController()->metaObject()->className(), "LoginViewController");
    EXPECT_EQ(driver().findAllByText(QStringLiteral("确定")).size(), 0u) << "the alert stays";
    // The log-in screen's 登录 lies under the point, his number and password filled in: a tap there once
    // the screen has settled is the resident's own, and logs him in.
    pf::View *logInButton = driver().findByText(QStringLiteral("登录"));
    ASSERT_NE(logInButton, nullptr);
    EXPECT_TRUE(logInButton->convertRectTo(logInButton->bounds(), nullptr).contains(point));
    ASSERT_TRUE(tapText("登录"));
    EXPECT_TRUE(waitUntil([] { return LMUserDetail::isLogin(); }));
}
