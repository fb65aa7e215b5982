/*
 * Drives the log-in screen end to end through the account fixture: a test driver types and taps, a
 * scripted server records requests and sends replies, and a controllable clock with settle() lets
 * animations and timers finish. The tests cover the device-check message, the status bar and
 * layout around the log-in, when the log-in button enables, what a log-in stores and prefills next
 * time, the remember and show-password choices, failed replies, the keyboard lift on a 480-point
 * screen and an unreadable stored user. The Login fixture's logIn helper is the shared way to
 * finish a log-in; LoginFailure runs one scenario over a table of server scripts.
 */
#include "app/shell/tabbar/PVTabBarViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/StatusBar.h"
#include "tests/account/AccountFixture.h"

#include <QDir>

namespace {

// The number that sent usernames and remembered accounts are compared against;
// StoresTheSessionAndFillsTheNextScreen types it with spaces around it and still expects exactly
// this value in the request.
const QString kLoginMobile = QStringLiteral("13800138000");

} // namespace

// Adds only the logIn helper to AccountFixture; LoginFailure derives from it to reuse the same
// setup.
class Login : public AccountFixture {
protected:
    // Logs in through the form and waits for the screen to close.
    void logIn(LoginViewController *login, const QString &mobile, const QString &password)
    {
        // Clearing both fields first makes the typing below replace any text the screen prefilled
        // from a remembered account, instead of appending to it.
        login->phoneTextField()->setText(QString());
        login->pwdTextField()->setText(QString());
        ASSERT_TRUE(driver().typeText(login->phoneTextField(), mobile));
        ASSERT_TRUE(driver().typeText(login->pwdTextField(), password));
        ASSERT_TRUE(driver().tapText(QStringLiteral("登录")));
        // A successful log-in posts two notifications (appBecomeActive and updateMessageCenter),
        // so two entries in posted mark the end of the sequence; posted must be empty beforehand
        // or this returns early, which is why the status-bar test clears it on every pass.
        ASSERT_TRUE(testsupport::waitFor([this] { return posted.size() >= 2; }));
        // Lets the dismissal finish so callers can check that the log-in controller has been
        // destroyed.
        settle();
    }
};

TEST_F(Login, TheDeviceCheckMessageIsReadableOverTheLogIn)
{
    // Home starts with nothing presented, so the presented controller found below can only come
    // from the device check.
    home->dismissViewController(false);
    settle();
    storeUser();
    LocalData::updateDeviceToken(QStringLiteral("00112233445566778899aabbccddeeff"));
    // With this reply, checkDevice shows the message and presents the log-in, as the assertions
    // below expect; the stored user and device token give the check something to send.
    server.on("POST", "/1.0/parvel/businessagentRequest", {{"module", "pushtoken"}, {"func", "checktoken"}},
              server::ApiReply::json({{"result", 0}, {"r", 1}}));
    // The tab bar must exist before the check, because the log-in is looked up as the tab bar
    // controller's presented controller.
    delegate->setupTabBarController();
    delegate->checkDevice();
    // Awaited rather than asserted at once, because the check waits for the server's reply.
    ASSERT_TRUE(testsupport::waitFor([this] { return hud() != nullptr; }));
    pf::ViewController *login = delegate->tabBarViewController()->presentedViewController();
    ASSERT_NE(login, nullptr);
    EXPECT_EQ(hudText(), QStringLiteral("你的账号在另一台机器上登录，请重新登录"));
    // The message is the window's top layer, above the log-in form.
    const std::vector<pf::View *> &layers = delegate->window()->subviews();
    EXPECT_EQ(layers.back(), hud());
    // The form's view must sit below the last layer; if it were missing, find returns end(), which
    // is not less than end() - 1, so the check fails in that case too.
    EXPECT_LT(std::find(layers.begin(), layers.end(), login->view()), layers.end() - 1);
    driver().saveScreenshot(QStringLiteral(HALVIO_ACCOUNT_SCREENS_DIR "/device-check-over-login.png"));
}

TEST_F(Login, TheStatusBarHidesWhileTheLogInIsInFrontAndShowsOnTheScreensItOpensAndAfterIt)
{
    // Below 7.0 the bar stands above the screens: the log-in takes its room, the screens it opens give
    // it back.
    for (const qreal barHeight : {0, 20}) {
        SCOPED_TRACE(barHeight);
        pf::Screen::setSystemVersion(barHeight > 0 ? "6.1" : "7.0");
        // Each pass rebuilds at 568 points after the version is set, and clears posted so logIn's
        // wait for two notifications counts only this pass.
        reopenAt(568);
        posted.clear();
        const pf::StatusBar *bar = pf::StatusBar::of(delegate->window());
        ASSERT_TRUE(bar);
        EXPECT_FALSE(bar->isHidden());
        const QRectF whole = delegate->window()->bounds();
        const QRectF belowBar = whole.adjusted(0, barHeight, 0, 0);
        QPointer<LoginViewController> login = presentLogin();
        pf::NavigationController *stack = login->navigationController();
        EXPECT_TRUE(bar->isHidden());
        // While the log-in is in front it covers the whole window, including the bar's room.
        EXPECT_EQ(inWindow(login->view()), whole);
        // Registration and the password reset are pushed on the log-in's stack; back, the bar hides again.
        for (pf::Button *opener : {login->registerBtn(), login->findPwdBtn()}) {
            SCOPED_TRACE(opener->currentTitle().toStdString());
            ASSERT_TRUE(driver().tap(opener));
            settle();
            // Each button must have pushed a new screen, otherwise the checks below would measure
            // the log-in itself.
            ASSERT_NE(stack->topViewController(), login);
            EXPECT_FALSE(bar->isHidden());
            EXPECT_EQ(inWindow(stack->topViewController()->view()), belowBar);
            stack->popViewController(true);
            // Checked before settle(): the bar has to hide as soon as the pop starts, not only
            // once its animation ends.
            EXPECT_TRUE(bar->isHidden()) << "as the log-in comes back";
            settle();
            EXPECT_EQ(inWindow(login->view()), whole);
        }
        logIn(login, kLoginMobile, QStringLiteral("secret1"));
        ASSERT_TRUE(login.isNull());
        EXPECT_FALSE(bar->isHidden());
        // After the log-in closes, home gets the bar back and lays out below it.
        EXPECT_EQ(inWindow(home->view()), belowBar);
    }
}

TEST_F(Login, ButtonWaitsForBothFieldsAndBlanksCountAsEmpty)
{
    LoginViewController *login = presentLogin();
    EXPECT_TRUE(login->phoneTextField()->text().isEmpty());
    EXPECT_TRUE(login->pwdTextField()->text().isEmpty());
    // Remember-password starts selected on a fresh screen.
    EXPECT_TRUE(login->rememberPwdBtn()->isSelected());
    EXPECT_FALSE(login->loginBtn()->isEnabled());

    ASSERT_TRUE(driver().typeText(login->phoneTextField(), kLoginMobile));
    EXPECT_FALSE(login->loginBtn()->isEnabled());
    // A password of only spaces counts as empty, so the button stays disabled and the tap below
    // must show nothing.
    ASSERT_TRUE(driver().typeText(login->pwdTextField(), QStringLiteral("   ")));
    EXPECT_FALSE(login->loginBtn()->isEnabled());
    // The tap's result is not asserted; the only requirement is that no message appears.
    driver().tapText(QStringLiteral("登录"));
    EXPECT_EQ(hud(), nullptr);

    // The key goes to the password field typed into last, making it three spaces and an x, which
    // is no longer blank.
    driver().typeKeys(QStringLiteral("x"));
    EXPECT_TRUE(login->loginBtn()->isEnabled());
    QDir().mkpath(QStringLiteral(HALVIO_ACCOUNT_SCREENS_DIR));
    driver().saveScreenshot(QStringLiteral(HALVIO_ACCOUNT_SCREENS_DIR "/login.png"));
    login->phoneTextField()->setText(QString());
    // A phone of only spaces disables the button again, just as a blank password did.
    ASSERT_TRUE(driver().typeText(login->phoneTextField(), QStringLiteral("  ")));
    EXPECT_FALSE(login->loginBtn()->isEnabled());
    // None of the steps above reached the server.
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(Login, StoresTheSessionAndFillsTheNextScreen)
{
    QPointer<LoginViewController> login = presentLogin();
    // The spaces around the number are trimmed before sending, as the username check below shows.
    logIn(login, QStringLiteral(" 13800138000 "), QStringLiteral("secret1"));

    const QList<server::RecordedRequest> sent = requestsTo("POST", QStringLiteral("/1.0/customer/login"));
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent[0].formValue(QStringLiteral("username")), kLoginMobile);
    EXPECT_EQ(sent[0].formValue(QStringLiteral("password")), QStringLiteral("secret1"));
    // Exactly one exchange with /1.0/auth comes with the log-in; LoginFailure's
    // KeyExchangeWithoutKey case shows a reply without a key failing the whole log-in.
    EXPECT_EQ(requestsTo("POST", QStringLiteral("/1.0/auth")).size(), 1);
    EXPECT_EQ(postedNames(),
              (QStringList{QStringLiteral("appBecomeActive"), QStringLiteral("updateMessageCenter")}));
    EXPECT_TRUE(login.isNull());
    EXPECT_EQ(home->presentedViewController(), nullptr);

    ASSERT_TRUE(LMUserDetail::getUserDetail());
    EXPECT_EQ(LMUserDetail::getUserDetail()->ID, QStringLiteral("10001"));
    // With remember on, the account is kept under the keys admin and psw, and the user info under
    // name and psw.
    EXPECT_TRUE(LocalData::getRemember());
    EXPECT_EQ(LocalData::getRememberAccount(),
              (QJsonObject{{QStringLiteral("admin"), kLoginMobile},
                           {QStringLiteral("psw"), QStringLiteral("secret1")}}));
    EXPECT_EQ(LocalData::fetchNormalUserInfo(),
              (QJsonObject{{QStringLiteral("name"), kLoginMobile},
                           {QStringLiteral("psw"), QStringLiteral("secret1")}}));
    // The token is written later than the rest of the record, so it is polled for rather than read
    // at once.
    EXPECT_TRUE(testsupport::waitFor(
        [] { return LocalData::getUserToken() == QStringLiteral("10001#demo-session"); }));

    // A new log-in screen is prefilled from the remembered account, so its button is enabled
    // without typing.
    LoginViewController *next = presentLogin();
    EXPECT_EQ(next->phoneTextField()->text(), kLoginMobile);
    EXPECT_EQ(next->pwdTextField()->text(), QStringLiteral("secret1"));
    EXPECT_TRUE(next->loginBtn()->isEnabled());
}

TEST_F(Login, RememberOffKeepsTheEarlierAccountButFillsNothing)
{
    LocalData::updateRemember(true);
    // An earlier remembered account, to show it survives a log-in made with remember off.
    LocalData::updateRememberAccount(QStringLiteral("13900139000"), QStringLiteral("earlier"));
    LoginViewController *login = presentLogin();
    EXPECT_EQ(login->phoneTextField()->text(), QStringLiteral("13900139000"));

    // Tapping the remember-password title clears the choice for this log-in.
    ASSERT_TRUE(driver().tapText(QStringLiteral("记住密码")));
    EXPECT_FALSE(login->rememberPwdBtn()->isSelected());
    logIn(login, kLoginMobile, QStringLiteral("secret1"));

    EXPECT_FALSE(LocalData::getRemember());
    // The remembered account keeps the earlier number, while the user info still gets the new
    // password.
    EXPECT_EQ(LocalData::getRememberAccount()->value(QStringLiteral("admin")), QStringLiteral("13900139000"));
    EXPECT_EQ(LocalData::fetchNormalUserInfo()->value(QStringLiteral("psw")), QStringLiteral("secret1"));

    LoginViewController *next = presentLogin();
    // Remember off means nothing is prefilled, yet the next screen's remember box is selected
    // again, since a fresh screen always starts with it on.
    EXPECT_TRUE(next->phoneTextField()->text().isEmpty());
    EXPECT_TRUE(next->rememberPwdBtn()->isSelected());
}

// One failing log-in: script changes the server before the attempt, password is what gets typed,
// shown is the error the message must settle on, and name labels the instance.
struct FailedLogin {
    const char *name;
    std::function<void(server::ApiServer &)> script;
    QString password;
    QString shown;

    // Makes gtest print the case's name instead of the struct's bytes in failure output.
    friend void PrintTo(const FailedLogin &value, std::ostream *os) { *os << value.name; }
};

class LoginFailure : public Login, public testing::WithParamInterface<FailedLogin> {};

// The screen stays with its fields, nothing is stored, and the blocking spinner never stays up.
TEST_P(LoginFailure, ShowsWhyAndStays)
{
    // Runs before the screen opens so any override is in place for the first request.
    GetParam().script(server);
    QPointer<LoginViewController> login = presentLogin();
    ASSERT_TRUE(driver().typeText(login->phoneTextField(), kLoginMobile));
    ASSERT_TRUE(driver().typeText(login->pwdTextField(), GetParam().password));
    ASSERT_TRUE(driver().tapText(QStringLiteral("登录")));

    // On failure the message actually shown is printed to help tell the cases apart.
    EXPECT_TRUE(hudSettles(pf::ProgressHud::State::Error, GetParam().shown)) << hudText().toStdString();
    settle();
    ASSERT_FALSE(login.isNull());
    // The log-in is still presented from home, through its navigation controller.
    EXPECT_EQ(home->presentedViewController(), login->navigationController());
    EXPECT_EQ(login->phoneTextField()->text(), kLoginMobile);
    EXPECT_TRUE(posted.isEmpty());
    EXPECT_FALSE(LMUserDetail::isLogin());
    EXPECT_FALSE(LocalData::fetchNormalUserInfo());
    // A failed log-in never goes on to fetch a token.
    EXPECT_TRUE(requestsTo("GET", QStringLiteral("/1.0/parvel/userGettoken")).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Replies, LoginFailure,
    testing::Values(FailedLogin{"Refused", [](server::ApiServer &) {}, QStringLiteral("000000"),
                                QStringLiteral("密码错误")},
                    FailedLogin{"EmptyReply",
                                [](server::ApiServer &s) {
                                    // An empty JSON object as the log-in reply, with neither a
                                    // result nor a user.
                                    s.on("POST", QStringLiteral("/1.0/customer/login"),
                                         server::ApiReply::json(QJsonObject{}));
                                },
                                QStringLiteral("secret1"), QStringLiteral("登录失败，请重试")},
                    FailedLogin{"KeyExchangeWithoutKey",
                                [](server::ApiServer &s) {
                                    // The auth reply carries a result of 0 but no key, which is
                                    // shown as the client's generic server error.
                                    s.on("POST", QStringLiteral("/1.0/auth"),
                                         server::ApiReply::json(QJsonObject{{QStringLiteral("result"), 0}}));
                                },
                                QStringLiteral("secret1"), BaseHttpClient::kServerError}),
    [](const testing::TestParamInfo<FailedLogin> &info) { return std::string(info.param.name); });

TEST_F(Login, ShowPasswordChoiceCarriesOverToTheNextScreen)
{
    // The show-password choice is shared between screens, so the test works from whatever value it
    // finds.
    const bool before = LoginViewController::showsPassword();
    QPointer<LoginViewController> login = presentLogin();
    // other is the button title after one toggle: if the password is shown now, tapping hide makes
    // the title show, and the field becomes secure, matching before being true.
    const QString other = before ? QStringLiteral("显示密码") : QStringLiteral("隐藏密码");
    ASSERT_TRUE(driver().tapText(before ? QStringLiteral("隐藏密码") : QStringLiteral("显示密码")));
    EXPECT_EQ(login->showPwdBtn()->currentTitle(), other);
    EXPECT_EQ(login->pwdTextField()->isSecureTextEntry(), before);

    // Closing and reopening shows that the choice outlives the screen.
    home->dismissViewController(false);
    settle();
    LoginViewController *next = presentLogin();
    EXPECT_EQ(next->showPwdBtn()->currentTitle(), other);
    EXPECT_EQ(next->pwdTextField()->isSecureTextEntry(), before);
    ASSERT_TRUE(driver().tapText(other));
    EXPECT_EQ(next->pwdTextField()->isSecureTextEntry(), !before);
    // Toggling back on the new screen returns the shared setting to its starting value, so other
    // tests see it unchanged.
    EXPECT_EQ(LoginViewController::showsPassword(), before);
}

TEST_F(Login, SmallScreenLiftsTheFormWhileTheKeyboardIsUp)
{
    // Only the 480-point screen lifts its form; the content size matches the screen until the
    // keyboard comes up.
    pf::Screen::setHeight(480);
    LoginViewController *login = presentLogin();
    EXPECT_EQ(login->sv()->contentSize(), QSizeF(320, 480));
    const QPointF button = pf::TestDriver::centerInWindow(login->loginBtn());
    ASSERT_TRUE(driver().tap(login->pwdTextField()));
    // The password field's focus lifts the form by 120 points with a negative top inset and grows
    // the content by the same amount, 480 + 120 = 600, so the button moves up 120.
    EXPECT_EQ(login->sv()->contentInset().top, -120);
    EXPECT_EQ(login->sv()->contentSize(), QSizeF(320, 600));
    EXPECT_EQ(pf::TestDriver::centerInWindow(login->loginBtn()), button - QPointF(0, 120));

    // Tapping the bottom control ends editing; one second lets the drop animation finish.
    ASSERT_TRUE(driver().tap(login->bottomControl()));
    clock->advance(1);
    EXPECT_EQ(login->sv()->contentInset().top, 0);
    EXPECT_EQ(login->sv()->contentSize(), QSizeF(320, 480));
    // The form is back where it was, not left lifted.
    EXPECT_EQ(login->sv()->contentOffset(), QPointF(0, 0));
    EXPECT_EQ(pf::TestDriver::centerInWindow(login->loginBtn()), button);
    driver().saveScreenshot(QStringLiteral(HALVIO_ACCOUNT_SCREENS_DIR "/login-480-after-keyboard.png"));
}

TEST_F(Login, AStoredLogInThatCouldNotBeReadIsSaidOnce)
{
    // A user record damaged beyond naming the user: the resident is logged out.
    settings.setValue("USER_DETAIL", QByteArray("\x93\x00garbage", 9));
    ASSERT_FALSE(LMUserDetail::isLogin());
    LoginViewController *login = presentLogin();
    settle();
    // The first log-in screen after the unreadable record says so.
    EXPECT_EQ(hudText(), LoginViewController::kStoredLogInUnreadable);
    login->dismissViewController(false);
    // Three seconds let the message expire, so the check below sees only what the second screen
    // shows.
    clock->advance(3);
    settle();

    presentLogin();
    settle();
    // The second log-in screen does not repeat the message.
    EXPECT_NE(hudText(), LoginViewController::kStoredLogInUnreadable);
}
