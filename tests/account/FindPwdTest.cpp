/*
 * Tests the password reset screen reached from the log-in screen: the form's lift on a small
 * screen, a reset that closes the log-in and logs in with the new password, a failed log-in after
 * the reset, the form's refusals and an unconfirmed code. The fixture's setup presents the log-in,
 * taps its "忘记密码？" link and takes the screen on top of the log-in's navigation stack as the reset
 * screen. It also checks that the log-in is the reset screen's delegate. The QPointer fields
 * become null once their screens are destroyed, and that is how the tests see a screen close.
 */
#include "app/account/FindPwdController.h"
#include "app/shell/tabbar/PVTabBarViewController.h"
#include "platform/ui/Button.h"
#include "tests/account/AccountFixture.h"

namespace {

// A valid mobile number, shared by the tests and the parameter cases.
const QString kFindPwdMobile = QStringLiteral("13800138000");

} // namespace

class PasswordReset : public AccountFixture {
protected:
    void SetUp() override
    {
        AccountFixture::SetUp();
        login = presentLogin();
        ASSERT_TRUE(driver().tapText(QStringLiteral("忘记密码？")));
        settle();
        // The reset screen is pushed onto the log-in's own navigation controller, so it is the top
        // screen there.
        screen = dynamic_cast<FindPwdController *>(login->navigationController()->topViewController());
        ASSERT_NE(screen, nullptr);
        // Both sides are compared as FindPwdDelegate pointers, so the log-in's base-class pointer
        // is what gets compared.
        EXPECT_EQ(screen->delegate(), static_cast<FindPwdDelegate *>(login.data()));
    }

    // An empty argument leaves its field untouched, so one case can omit a field; "   " is not
    // empty and gets typed.
    void fillForm(const QString &mobile, const QString &code, const QString &password)
    {
        if (!mobile.isEmpty()) {
            ASSERT_TRUE(driver().typeText(screen->phoneText(), mobile));
        }
        if (!code.isEmpty()) {
            ASSERT_TRUE(driver().typeText(screen->codeText(), code));
        }
        if (!password.isEmpty()) {
            ASSERT_TRUE(driver().typeText(screen->pwdText(), password));
        }
    }

    QPointer<LoginViewController> login;
    QPointer<FindPwdController> screen;
};

TEST_F(PasswordReset, TheLiftFollowsTheKeyboardOnTheSmallScreen)
{
    // The screens from setup belonged to the old window, so the log-in is presented again at 480.
    reopenAt(480);
    login = presentLogin();
    ASSERT_TRUE(driver().tapText(QStringLiteral("忘记密码？")));
    settle();
    screen = dynamic_cast<FindPwdController *>(login->navigationController()->topViewController());
    ASSERT_NE(screen, nullptr);
    // The top of the scroll view in window coordinates, which each focused field has to stay
    // below.
    const qreal barBottom = inWindow(screen->sv()).top();
    for (pf::TextField *field : {screen->codeText(), screen->pwdText()}) {
        const QRectF atRest = inWindow(field);
        ASSERT_TRUE(driver().tap(field));
        clock->advance(0.5);
        expectInSight(field, barBottom);
        // Closed within the lift's 0.3 s, the form still comes back.
        ASSERT_TRUE(driver().tap(field == screen->codeText() ? screen->pwdText() : screen->codeText()));
        // 0.1 s is inside the 0.3 s lift, so editing ends while the lift is still running.
        clock->advance(0.1);
        screen->view()->endEditing(true);
        clock->advance(1);
        // After the full second the inset is 0 again and the field is back where it was at rest.
        EXPECT_EQ(screen->sv()->contentInset().top, 0);
        EXPECT_EQ(inWindow(field), atRest);
    }
}

TEST_F(PasswordReset, SetsThePasswordClosesTheLoginAndLogsInWithIt)
{
    // Stores "forgotten" as both the remembered and the replayed password, so the test can show
    // that both get replaced.
    LocalData::updateRemember(true);
    LocalData::updateRememberAccount(kFindPwdMobile, QStringLiteral("forgotten"));
    LocalData::updateNormalUserInfo(kFindPwdMobile, QStringLiteral("forgotten"));

    ASSERT_TRUE(driver().typeText(screen->phoneText(), kFindPwdMobile));
    ASSERT_TRUE(driver().tapText(QStringLiteral("获取验证码")));
    // The countdown title appears as soon as the button is tapped, before the reply.
    EXPECT_EQ(screen->codeBtn()->currentTitle(), QStringLiteral("60s后重新发送"));
    EXPECT_TRUE(hudSettles(pf::ProgressHud::State::Success, QStringLiteral("已发送至您的手机，请注意查收")));
    clock->advance(3);
    // The code request is sent with type "1".
    EXPECT_EQ(requestsTo("POST", QStringLiteral("/1.0/sms"))[0].formValue(QStringLiteral("type")),
              QStringLiteral("1"));

    // The mobile number is already typed, so an empty value leaves it as it is.
    fillForm({}, QStringLiteral("1234"), QStringLiteral("abc123"));
    ASSERT_TRUE(driver().tapText(QStringLiteral("确定")));
    EXPECT_TRUE(hudSettles(pf::ProgressHud::State::Success, QStringLiteral("设置成功")))
        << hudText().toStdString();
    // value(0) gives an empty request when none was recorded, so the field check fails instead of
    // crashing.
    const server::RecordedRequest set = requestsTo("POST", QStringLiteral("/1.0/customer/password")).value(0);
    EXPECT_EQ(fields(set),
              (QMap<QString, QString>{{QStringLiteral("mobile"), kFindPwdMobile},
                                      {QStringLiteral("token"), QStringLiteral("sms-check-demo")},
                                      {QStringLiteral("password"), QStringLiteral("abc123")}}));
    settle();
    EXPECT_TRUE(login.isNull());
    EXPECT_EQ(home->presentedViewController(), nullptr);

    // The log-in with the new password follows the reset on its own, so the test waits for it.
    ASSERT_TRUE(testsupport::waitFor([] { return LMUserDetail::isLogin(); }));
    EXPECT_EQ(
        requestsTo("POST", QStringLiteral("/1.0/customer/login"))[0].formValue(QStringLiteral("password")),
        QStringLiteral("abc123"));
    // The next start replays the new password, not the forgotten one.
    EXPECT_EQ(LocalData::fetchNormalUserInfo()->value(QStringLiteral("psw")), QStringLiteral("abc123"));
    EXPECT_EQ(LocalData::getRememberAccount()->value(QStringLiteral("psw")), QStringLiteral("abc123"));
    EXPECT_TRUE(testsupport::waitFor(
        [] { return LocalData::getUserToken() == QStringLiteral("10001#demo-session"); }));
    // The screens under the log-in hear of it as after a log-in by hand.
    EXPECT_EQ(postedNames(), (QStringList{"appBecomeActive", "updateMessageCenter"}));
}

TEST_F(PasswordReset, AFailedLogInWithTheNewPasswordBringsTheLogInBack)
{
    // The log-in as the app presents it when nobody is logged in: over the tab frame.
    home->dismissViewController(false);
    settle();
    // The tab frame has to exist before showLogin, since the log-in is presented over it.
    delegate->setupTabBarController();
    delegate->showLogin();
    auto *navigation =
        qobject_cast<pf::NavigationController *>(delegate->tabBarViewController()->presentedViewController());
    ASSERT_NE(navigation, nullptr);
    ASSERT_TRUE(driver().tapText(QStringLiteral("忘记密码？")));
    settle();
    screen = dynamic_cast<FindPwdController *>(navigation->topViewController());
    ASSERT_NE(screen, nullptr);
    // Stubbed only after the screen is reached, so it is the log-in after the reset that gets code
    // 3.
    server.on("POST", "/1.0/customer/login", server::ApiReply::failure(3, QStringLiteral("账号已停用")));

    fillForm(kFindPwdMobile, QStringLiteral("1234"), QStringLiteral("abc123"));
    ASSERT_TRUE(driver().tapText(QStringLiteral("确定")));
    ASSERT_TRUE(waitForRequest("POST", QStringLiteral("/1.0/customer/login")));
    ASSERT_TRUE(testsupport::waitFor([this] {
        // Moving the clock on each poll lets the timed hud steps run while the test waits.
        clock->advance(0.1);
        return hudText() == QStringLiteral("账号已停用");
    }));
    settle();
    EXPECT_FALSE(LMUserDetail::isLogin());
    auto *again =
        qobject_cast<pf::NavigationController *>(delegate->tabBarViewController()->presentedViewController());
    ASSERT_NE(again, nullptr);
    auto *reopened = dynamic_cast<LoginViewController *>(again->topViewController());
    ASSERT_NE(reopened, nullptr);
    // The log-in comes back with the reset mobile number already filled in.
    EXPECT_EQ(reopened->phoneTextField()->text(), kFindPwdMobile);
    EXPECT_EQ(hud()->state(), pf::ProgressHud::State::Error);
}

struct ResetInput {
    const char *name;
    QString mobile;
    QString code;
    QString password;
    QString shown;

    // Makes gtest print a case by its name instead of dumping the struct's bytes.
    friend void PrintTo(const ResetInput &value, std::ostream *os) { *os << value.name; }
};

class ResetChecks : public PasswordReset, public testing::WithParamInterface<ResetInput> {};

TEST_P(ResetChecks, RefusesBeforeSending)
{
    fillForm(GetParam().mobile, GetParam().code, GetParam().password);
    ASSERT_TRUE(driver().tapText(QStringLiteral("确定")));
    // The refusal shows in the hud with no request made; each case's message comes from its
    // `shown` field.
    EXPECT_EQ(hudText(), GetParam().shown);
    EXPECT_EQ(hud()->state(), pf::ProgressHud::State::Error);
}

// One field missing or wrong per case; "   " counts as no password, and five characters fall one
// short of the six needed.
INSTANTIATE_TEST_SUITE_P(
    Form, ResetChecks,
    testing::Values(
        ResetInput{"NoMobile",
                   {},
                   QStringLiteral("1234"),
                   QStringLiteral("abc123"),
                   QStringLiteral("请输入手机号码")},
        ResetInput{"NotAMobileNumber", QStringLiteral("12345678901"), QStringLiteral("1234"),
                   QStringLiteral("abc123"), QStringLiteral("手机号码格式不正确")},
        ResetInput{"NoCode", kFindPwdMobile, {}, QStringLiteral("abc123"), QStringLiteral("请输入验证码")},
        ResetInput{"NoPassword", kFindPwdMobile, QStringLiteral("1234"), QStringLiteral("   "),
                   QStringLiteral("请输入新密码")},
        ResetInput{"FiveCharacters", kFindPwdMobile, QStringLiteral("1234"), QStringLiteral("abc12"),
                   QStringLiteral("请输入不少于6位的密码")}),
    [](const testing::TestParamInfo<ResetInput> &info) { return std::string(info.param.name); });

TEST_F(PasswordReset, CodeButtonRefusesANumberThatIsNotAMobileNumber)
{
    ASSERT_TRUE(driver().typeText(screen->phoneText(), QStringLiteral("12345678901")));
    ASSERT_TRUE(driver().tapText(QStringLiteral("获取验证码")));
    EXPECT_EQ(hudText(), QStringLiteral("手机号码格式不正确"));
    // The title stays "获取验证码", so no countdown started.
    EXPECT_EQ(screen->codeBtn()->currentTitle(), QStringLiteral("获取验证码"));
}

TEST_F(PasswordReset, UnconfirmedCodeTakesTheSpinnerDown)
{
    // A code check that replies with ok 0, so the entered code counts as wrong.
    server.on("PUT", QStringLiteral("/1.0/sms"),
              server::ApiReply::json(QJsonObject{{QStringLiteral("result"), 0}, {QStringLiteral("ok"), 0}}));
    fillForm(kFindPwdMobile, QStringLiteral("1234"), QStringLiteral("abc123"));
    ASSERT_TRUE(driver().tapText(QStringLiteral("确定")));
    EXPECT_TRUE(hudSettles(pf::ProgressHud::State::Error, QStringLiteral("验证码错误")));
    settle();
    EXPECT_FALSE(screen.isNull());
    // The screen stays open and the new password is never sent.
    EXPECT_TRUE(requestsTo("POST", QStringLiteral("/1.0/customer/password")).isEmpty());
}
