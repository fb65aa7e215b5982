// A resident double taps 确定 of 退出登录, against the built server program, at a finger's pace and at a
// slower one: the second tap lands where the log-in screen's 登录 comes in the alert's place. The log-out
// forgot the password he logged in with, so the screen shows his number and an empty password field: no
// tap at any pace logs him straight back in, and 显示密码 shows nothing of his to whoever holds the phone
// next. On a shared phone he walks away believing he logged out, and he did.
#include "app/account/LoginViewController.h"
#include "app/home/PersonalViewController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "tests/support/ShownText.h"
#include "tests/window/ResidentWindowFixture.h"

namespace {

const QString kMobile = QStringLiteral("13800138000");

// The time between the two taps, in seconds.
class LogOutDoubleTapWindowTest : public ResidentWindowFixture, public testing::WithParamInterface<double> {
protected:
    int screenHeight() const override { return 568; }
    void beforeStart() override
    {
        ResidentWindowFixture::beforeStart();
        useServerProgram();
    }
};

} // namespace

TEST_P(LogOutDoubleTapWindowTest, LeavesTheResidentLoggedOutOnTheLogInScreenWithoutHisPassword)
{
    SKIP_WITHOUT_WINDOW_DISPLAY();
    app->launch();
    showWindow();
    swipeThroughIntro();
    AppFixture::logIn(kMobile);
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

    // Two taps at the same point, the test's time apart.
    const QPointF point = pf::TestDriver::centerInWindow(confirm);
    driver().tapAt(point);
    clock->advance(GetParam());
    driver().tapAt(point);
    EXPECT_FALSE(spinning()) << "the second tap began a log-in";

    // What either tap sent has its answer (a log-in's spinner would end with it), and what came of it has
    // settled.
    EXPECT_TRUE(waitUntil([&] { return !spinning(); }));
    settle();
    EXPECT_FALSE(LMUserDetail::isLogin());
    auto *stack = qobject_cast<pf::NavigationController *>(frame()->presentedViewController());
    ASSERT_NE(stack, nullptr) << "the log-in screen is gone";
    auto *login = dynamic_cast<LoginViewController *>(stack->topViewController());
    ASSERT_NE(login, nullptr) << stack->topViewController()->metaObject()->className();
    EXPECT_EQ(driver().findAllByText(QStringLiteral("确定")).size(), 0u) << "the alert stays";
    // The log-in screen's 登录 lies under the point: with no password in its field, a tap there opens
    // nothing.
    pf::View *logInButton = driver().findByText(QStringLiteral("登录"));
    ASSERT_NE(logInButton, nullptr);
    EXPECT_TRUE(logInButton->convertRectTo(logInButton->bounds(), nullptr).contains(point));
    EXPECT_EQ(login->phoneTextField()->text(), kMobile);
    EXPECT_TRUE(login->pwdTextField()->text().isEmpty());
    EXPECT_FALSE(login->loginBtn()->isEnabled());
    driver().tapAt(point);
    settle();
    EXPECT_FALSE(spinning());
    EXPECT_FALSE(LMUserDetail::isLogin());
    // Shown passwords are one choice for the app's run: it goes back to what it was.
    const bool shownBefore = LoginViewController::showsPassword();
    if (!shownBefore) {
        ASSERT_TRUE(tapText("显示密码"));
    }
    EXPECT_FALSE(login->pwdTextField()->isSecureTextEntry());
    EXPECT_TRUE(login->pwdTextField()->text().isEmpty());
    EXPECT_FALSE(driver().visibleTexts().contains(QStringLiteral("demo1234")));
    keepPicture(windowtest::grabHost(*host),
                QStringLiteral("logged-out-%1ms").arg(qRound(GetParam() * 1000)));
    if (!shownBefore) {
        ASSERT_TRUE(tapText("隐藏密码"));
    }

    // The one who knows the password types it, and is in.
    ASSERT_TRUE(typeText(login->pwdTextField(), QStringLiteral("demo1234")));
    app->delegate().window()->endEditing(true);
    ASSERT_TRUE(tapText("登录"));
    EXPECT_TRUE(waitUntil([] { return LMUserDetail::isLogin(); }));
}

INSTANTIATE_TEST_SUITE_P(TapGaps, LogOutDoubleTapWindowTest, testing::Values(0.1, 0.4),
                         [](const testing::TestParamInfo<double> &info) {
                             return std::to_string(qRound(info.param * 1000)) + "ms";
                         });
