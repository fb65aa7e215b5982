/*
 * Drives registration from the log-in screen's register link through the account fixture's driver,
 * scripted server and clock. Registration::SetUp presents the log-in, opens the register screen
 * and keeps both in QPointers, so tests can see when either is destroyed. The tests cover keeping
 * the focused field above the keyboard at two heights, length limits counted in characters, the
 * full register-then-log-in sequence and what it stores, the code button's countdown, the field
 * checks ahead of the agreement, a table of failing server steps, and the agreement page's
 * address.
 */
#include "app/account/AccountSupport.h"
#include "app/account/RegisterCodeController.h"
#include "app/common/Defaults.h"
#include "app/shell/WebPages.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScreenRegistry.h"
#include "platform/ui/ScrollView.h"
#include "tests/account/AccountFixture.h"

#include <QDir>

namespace {

// A number the scripted server accepts as new; the NumberTaken case uses 13800138000 to get the
// already-registered reply.
const QString kNewMobile = QStringLiteral("13700001234");

} // namespace

class Registration : public AccountFixture {
protected:
    void SetUp() override
    {
        // The base fixture has to run first, since presentLogin needs the app it builds.
        AccountFixture::SetUp();
        login = presentLogin();
        ASSERT_TRUE(driver().tapText(QStringLiteral("注册新账号")));
        settle();
        // The register screen is pushed onto the log-in's own stack; the cast yields null if
        // anything else is on top.
        screen = dynamic_cast<RegisterCodeController *>(login->navigationController()->topViewController());
        ASSERT_NE(screen, nullptr);
    }

    // Fills the form so the register button can be pressed.
    void fillForm(const QString &mobile, const QString &code, const QString &password)
    {
        ASSERT_TRUE(driver().typeText(screen->phoneTextField(), mobile));
        ASSERT_TRUE(driver().typeText(screen->codeTextField(), code));
        ASSERT_TRUE(driver().typeText(screen->pwdTextField(), password));
    }

    // Both become null once their screens are destroyed, which the success and back-button tests
    // check.
    QPointer<LoginViewController> login;
    QPointer<RegisterCodeController> screen;
};

TEST_F(Registration, TheFieldBeingTypedIntoStaysInSightOnBothHeights)
{
    for (const qreal height : {480.0, 568.0}) {
        SCOPED_TRACE(height);
        // Rebuilding the app replaces the screens SetUp opened, so the log-in and register screens
        // are opened again at this height.
        reopenAt(height);
        login = presentLogin();
        ASSERT_TRUE(driver().tapText(QStringLiteral("注册新账号")));
        settle();
        screen = dynamic_cast<RegisterCodeController *>(login->navigationController()->topViewController());
        ASSERT_NE(screen, nullptr);
        // The top of the form in the window, just below the bar: the highest point a lifted field
        // may reach.
        const qreal barBottom = inWindow(screen->sv()).top();
        for (pf::TextField *field : {screen->codeTextField(), screen->inviterTextField()}) {
            const QRectF atRest = inWindow(field);
            ASSERT_TRUE(driver().tap(field));
            // Half a second lets the lift animation finish.
            clock->advance(0.5);
            expectInSight(field, barBottom);
            // The code button beside the code field must stay in sight too.
            expectInSight(screen->codeBtn(), barBottom);
            if (field == screen->codeTextField())
                driver().saveScreenshot(
                    QStringLiteral(HALVIO_ACCOUNT_SCREENS_DIR "/register-code-%1.png").arg(int(height)));
            // The background, at the form's left edge beside the fields, where nothing covers it.
            driver().tapAt(inWindow(screen->sv()).topLeft() + QPointF(8, 10));
            // The tap on the background ends editing; the field must come back to where it
            // started.
            clock->advance(0.5);
            EXPECT_EQ(inWindow(field), atRest);
        }

        // The keyboard goes while the lift is still running: the lift stops and the form comes back.
        const QRectF atRest = inWindow(screen->inviterTextField());
        ASSERT_TRUE(driver().tap(screen->inviterTextField()));
        // The keyboard is dismissed 0.1 s into the lift, before the animation ends.
        clock->advance(0.1);
        screen->view()->endEditing(true);
        clock->advance(1);
        EXPECT_EQ(screen->sv()->contentInset().top, 0);
        EXPECT_EQ(inWindow(screen->inviterTextField()), atRest);
    }
}

TEST_F(Registration, LengthLimitsCountCharactersAndNeverSplitOne)
{
    struct Case {
        pf::TextField *field;
        QString typed;
        QString kept;
        QString message; // empty: none
    };
    // The emoji is one character but two UTF-16 units: 1391234567 plus the emoji is 11 characters,
    // within the 11 limit; one more digit makes 12, cut back to 11 with a message, so the emoji is
    // kept whole. The code field does the same with its limit of 4.
    const Case cases[] = {
        {screen->phoneTextField(), "1391234567😀", "1391234567😀", {}},
        {screen->phoneTextField(), "1391234567😀8", "1391234567😀", "手机号码不能超过11位"},
        {screen->phoneTextField(), "139123456789", "13912345678", "手机号码不能超过11位"},
        {screen->codeTextField(), "12😀3", "12😀3", {}},
        {screen->codeTextField(), "12😀34", "12😀3", "验证码不能超过4位"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // Each case starts with the earlier message gone, so hudText reflects only this case; an
        // empty message means none is shown.
        clock->advance(3); // the previous message has gone
        c.field->setText(QString());
        ASSERT_TRUE(driver().typeText(c.field, c.typed));
        EXPECT_EQ(c.field->text(), c.kept);
        EXPECT_EQ(hudText(), c.message);
    }
}

TEST_F(Registration, RegistersLogsInAndClosesTheLogin)
{
    // The code tips image starts visible.
    EXPECT_FALSE(screen->codeTipsImage()->isHidden());
    ASSERT_TRUE(driver().typeText(screen->phoneTextField(), kNewMobile));
    ASSERT_TRUE(driver().tapText(QStringLiteral("获取验证码")));
    EXPECT_TRUE(hudSettles(pf::ProgressHud::State::Success, QStringLiteral("已发送至您的手机，请注意查收")));
    // Lets the sent message go before reading the request.
    clock->advance(3);
    const QList<server::RecordedRequest> sms = requestsTo("POST", QStringLiteral("/1.0/sms"));
    ASSERT_EQ(sms.size(), 1);
    EXPECT_EQ(sms[0].formValue(QStringLiteral("mobile")), kNewMobile);
    // Type 0 is the code request used for registration.
    EXPECT_EQ(sms[0].formValue(QStringLiteral("type")), QStringLiteral("0"));

    ASSERT_TRUE(driver().typeText(screen->codeTextField(), QStringLiteral("1234")));
    // The password is typed with spaces around it; both the new account and the log-in are sent
    // pass99 trimmed.
    ASSERT_TRUE(driver().typeText(screen->pwdTextField(), QStringLiteral(" pass99 ")));
    QDir().mkpath(QStringLiteral(HALVIO_ACCOUNT_SCREENS_DIR));
    driver().saveScreenshot(QStringLiteral(HALVIO_ACCOUNT_SCREENS_DIR "/register.png"));
    ASSERT_TRUE(driver().tapText(QStringLiteral("注册")));

    // updateMessageCenter is the last notification, so it marks the end of the register-and-log-in
    // sequence.
    ASSERT_TRUE(testsupport::waitFor(
        [this] { return postedNames().contains(QStringLiteral("updateMessageCenter")); }));
    // value(0) gives an empty request when none was sent, so the check below fails instead of
    // crashing.
    const server::RecordedRequest check = requestsTo("PUT", QStringLiteral("/1.0/sms")).value(0);
    EXPECT_EQ(check.formValue(QStringLiteral("code")), QStringLiteral("1234"));
    const server::RecordedRequest created = requestsTo("POST", QStringLiteral("/1.0/customerNew")).value(0);
    // The account form carries the token returned by the code check, a reg_type of 2, and empty
    // channel and invite code fields.
    EXPECT_EQ(fields(created),
              (QMap<QString, QString>{{QStringLiteral("mobile"), kNewMobile},
                                      {QStringLiteral("reg_type"), QStringLiteral("2")},
                                      {QStringLiteral("channel"), QString()},
                                      {QStringLiteral("token"), QStringLiteral("sms-check-demo")},
                                      {QStringLiteral("username"), kNewMobile},
                                      {QStringLiteral("password"), QStringLiteral("pass99")},
                                      {QStringLiteral("invite_code"), QString()}}));
    EXPECT_EQ(requestsTo("POST", QStringLiteral("/1.0/customer/login"))
                  .value(0)
                  .formValue(QStringLiteral("password")),
              QStringLiteral("pass99"));

    // The notification names the number only; the log-in screen takes the password from the store.
    EXPECT_EQ(postedNames(),
              (QStringList{QStringLiteral("registerSuccess"), QStringLiteral("kSetUserAddress"),
                           QStringLiteral("appBecomeActive"), QStringLiteral("updateMessageCenter")}));
    EXPECT_EQ(posted[0].object.toMap(), (QVariantMap{{QStringLiteral("name"), kNewMobile}}));
    // kSetUserAddress carries the string 1 as its object.
    EXPECT_EQ(posted[1].object, QVariant(QStringLiteral("1")));
    ASSERT_FALSE(login.isNull());
    // Right after success the log-in is still alive, prefilled with the stored password and with
    // registration already popped; settle() then closes it along with the register screen.
    EXPECT_EQ(login->pwdTextField()->text(), QStringLiteral("pass99"));
    EXPECT_EQ(login->navigationController()->topViewController(), login);
    settle();
    EXPECT_TRUE(login.isNull());
    EXPECT_TRUE(screen.isNull());

    EXPECT_TRUE(LocalData::getRemember());
    EXPECT_EQ(LocalData::getRememberAccount(),
              (QJsonObject{{QStringLiteral("admin"), kNewMobile},
                           {QStringLiteral("psw"), QStringLiteral("pass99")}}));
    EXPECT_EQ(LocalData::fetchNormalUserInfo()->value(QStringLiteral("name")), kNewMobile);
    // The community request is sent after the log-in, with v set to 1.
    ASSERT_TRUE(waitForRequest("PUT", QStringLiteral("/1.0/customer/community")));
    EXPECT_EQ(fields(requestsTo("PUT", QStringLiteral("/1.0/customer/community"))[0]),
              (QMap<QString, QString>{{QStringLiteral("v"), QStringLiteral("1")}}));
    // The new account is its own: a user id of its own, no community chosen yet (the home screen then opens
    // the address popup) and a session token of its own.
    EXPECT_TRUE(testsupport::waitFor(
        [] { return LocalData::getUserToken() == QStringLiteral("10101#demo-session"); }));
    const std::optional<LMUserDetail> user = LMUserDetail::getUserDetail();
    ASSERT_TRUE(user);
    EXPECT_EQ(user->ID, QStringLiteral("10101"));
    EXPECT_EQ(user->communityName, QString());
    EXPECT_EQ(user->room, QString());
}

TEST_F(Registration, CodeButtonCountsDownAndComesBack)
{
    // No number: nothing is sent and nothing counts.
    ASSERT_TRUE(driver().tapText(QStringLiteral("获取验证码")));
    EXPECT_EQ(hudText(), QStringLiteral("请输入手机号码"));
    EXPECT_EQ(screen->codeBtn()->currentTitle(), QStringLiteral("获取验证码"));

    ASSERT_TRUE(driver().typeText(screen->phoneTextField(), kNewMobile));
    ASSERT_TRUE(driver().tapText(QStringLiteral("获取验证码")));
    // A press starts the countdown at 60 seconds and makes the button untouchable.
    EXPECT_EQ(screen->codeBtn()->currentTitle(), QStringLiteral("60s后重新发送"));
    EXPECT_FALSE(screen->codeBtn()->isUserInteractionEnabled());
    clock->advance(1);
    EXPECT_EQ(screen->codeBtn()->currentTitle(), QStringLiteral("59s后重新发送"));
    // After 1 second the title reads 59; 58 more bring it to 1.
    clock->advance(58);
    EXPECT_EQ(screen->codeBtn()->currentTitle(), QStringLiteral("1s后重新发送"));
    // Untouchable while counting: a press does not start again.
    driver().tapText(QStringLiteral("1s后重新发送"));
    EXPECT_EQ(screen->codeBtn()->currentTitle(), QStringLiteral("1s后重新发送"));
    // The last second ends the countdown, restoring the title and touch.
    clock->advance(1);
    EXPECT_EQ(screen->codeBtn()->currentTitle(), QStringLiteral("获取验证码"));
    EXPECT_TRUE(screen->codeBtn()->isUserInteractionEnabled());
    EXPECT_TRUE(waitForRequest("POST", QStringLiteral("/1.0/sms")));
    // The countdown sent exactly one code request.
    EXPECT_EQ(requestsTo("POST", QStringLiteral("/1.0/sms")).size(), 1);
}

TEST_F(Registration, FailedCodeRequestRestoresTheButtonAtOnce)
{
    server.on("POST", QStringLiteral("/1.0/sms"),
              server::ApiReply::failure(1, QStringLiteral("发送过于频繁")));
    ASSERT_TRUE(driver().typeText(screen->phoneTextField(), kNewMobile));
    ASSERT_TRUE(driver().tapText(QStringLiteral("获取验证码")));
    // The countdown starts at the press and is undone as soon as the refusal arrives.
    EXPECT_EQ(screen->codeBtn()->currentTitle(), QStringLiteral("60s后重新发送"));
    EXPECT_TRUE(hudSettles(pf::ProgressHud::State::Error, QStringLiteral("发送过于频繁")));
    EXPECT_EQ(screen->codeBtn()->currentTitle(), QStringLiteral("获取验证码"));
    EXPECT_TRUE(screen->codeBtn()->isUserInteractionEnabled());
}

TEST_F(Registration, LeavingStopsTheCountdownWithTheScreen)
{
    ASSERT_TRUE(driver().typeText(screen->phoneTextField(), kNewMobile));
    ASSERT_TRUE(driver().tapText(QStringLiteral("获取验证码")));
    // Going back while counting destroys the screen at once.
    screen->backPressed(nullptr);
    settle();
    EXPECT_TRUE(screen.isNull());
    EXPECT_EQ(login->navigationController()->topViewController(), login);
    // The whole countdown elapses with the screen already destroyed; the test passes only if
    // nothing left from the countdown touches it.
    clock->advance(60);
}

TEST_F(Registration, FieldsAreCutToTheirLengths)
{
    ASSERT_TRUE(driver().typeText(screen->codeTextField(), QStringLiteral("12345")));
    EXPECT_EQ(hudText(), QStringLiteral("验证码不能超过4位"));
    EXPECT_EQ(screen->codeTextField()->text(), QStringLiteral("1234"));
    ASSERT_TRUE(driver().typeText(screen->phoneTextField(), kNewMobile + QStringLiteral("1")));
    EXPECT_EQ(hudText(), QStringLiteral("手机号码不能超过11位"));
    EXPECT_EQ(screen->phoneTextField()->text(), kNewMobile);
    // phone() returns the cut field's number.
    EXPECT_EQ(screen->phone(), kNewMobile);
}

TEST_F(Registration, ChecksFieldsBeforeTheAgreement)
{
    // Without a password the button cannot be pressed.
    ASSERT_TRUE(driver().typeText(screen->phoneTextField(), kNewMobile));
    ASSERT_TRUE(driver().typeText(screen->codeTextField(), QStringLiteral("1234")));
    driver().tapText(QStringLiteral("注册"));
    // With the button disabled a tap shows no message.
    EXPECT_EQ(hud(), nullptr);

    // The agreement box starts selected; one tap clears it.
    ASSERT_TRUE(driver().tap(screen->readBtn()));
    EXPECT_FALSE(screen->readBtn()->isSelected());
    screen->codeTextField()->setText(QString());
    // registerClick is called directly because the button is disabled with an empty code, showing
    // the empty code is reported before the unread agreement.
    screen->registerClick();
    EXPECT_EQ(hudText(), QStringLiteral("请输入验证码"));

    ASSERT_TRUE(driver().typeText(screen->codeTextField(), QStringLiteral("1234")));
    ASSERT_TRUE(driver().typeText(screen->pwdTextField(), QStringLiteral("pass99")));
    ASSERT_TRUE(driver().tapText(QStringLiteral("注册")));
    // The agreement is checked only once every field is filled, and still before the code check
    // reaches the server.
    EXPECT_EQ(hudText(), QStringLiteral("请阅读并遵守相关协议"));
    EXPECT_TRUE(requestsTo("PUT", QStringLiteral("/1.0/sms")).isEmpty());
}

// One failing registration step: script changes the server, mobile and code are typed with the
// fixed password pass99, and shown is the message that must appear.
struct FailedStep {
    const char *name;
    std::function<void(server::ApiServer &)> script;
    QString mobile;
    QString code;
    QString shown;

    // Makes gtest print the step's name instead of the struct's bytes in failure output.
    friend void PrintTo(const FailedStep &value, std::ostream *os) { *os << value.name; }
};

class RegistrationFailure : public Registration, public testing::WithParamInterface<FailedStep> {};

// Every failing step leaves the screen open with its fields, no spinner up and nobody logged in.
TEST_P(RegistrationFailure, StaysOnTheScreen)
{
    GetParam().script(server);
    fillForm(GetParam().mobile, GetParam().code, QStringLiteral("pass99"));
    ASSERT_TRUE(driver().tapText(QStringLiteral("注册")));
    // The message is polled for, because a failure can arrive after several requests in sequence.
    EXPECT_TRUE(testsupport::waitFor([this] { return hudText() == GetParam().shown; }))
        << hudText().toStdString();
    // Whatever message is up when it settles, it is not the spinner.
    EXPECT_NE(hud()->state(), pf::ProgressHud::State::Spinning);
    settle();
    ASSERT_FALSE(screen.isNull());
    EXPECT_EQ(login->navigationController()->topViewController(), screen);
    EXPECT_EQ(screen->phoneTextField()->text(), GetParam().mobile);
    EXPECT_TRUE(posted.isEmpty());
    EXPECT_FALSE(LMUserDetail::isLogin());
}

INSTANTIATE_TEST_SUITE_P(
    Steps, RegistrationFailure,
    testing::Values(FailedStep{"CodeRefused", [](server::ApiServer &) {}, kNewMobile, QStringLiteral("0000"),
                               QStringLiteral("验证码错误")},
                    FailedStep{"CodeNotConfirmed",
                               [](server::ApiServer &s) {
                                   // The code check replies with a result of 0 but ok 0, which
                                   // still counts as a wrong code.
                                   s.on("PUT", QStringLiteral("/1.0/sms"),
                                        server::ApiReply::json(QJsonObject{{QStringLiteral("result"), 0},
                                                                           {QStringLiteral("ok"), 0}}));
                               },
                               kNewMobile, QStringLiteral("1234"), QStringLiteral("验证码错误")},
                    FailedStep{"NumberTaken", [](server::ApiServer &) {}, QStringLiteral("13800138000"),
                               QStringLiteral("1234"), QStringLiteral("该手机号码已注册")},
                    FailedStep{"AccountNotConfirmed",
                               [](server::ApiServer &s) {
                                   // The account reply has a result of 0 but nothing else, which
                                   // counts as a failed registration.
                                   s.on("POST", QStringLiteral("/1.0/customerNew"),
                                        server::ApiReply::json(QJsonObject{{QStringLiteral("result"), 0}}));
                               },
                               kNewMobile, QStringLiteral("1234"), QStringLiteral("注册错误，请重试")},
                    FailedStep{"EmptyLoginReply",
                               [](server::ApiServer &s) {
                                   // Registration succeeds but the log-in after it gets an empty
                                   // object, which is reported as a failed log-in and leaves
                                   // nobody logged in.
                                   s.on("POST", QStringLiteral("/1.0/customer/login"),
                                        server::ApiReply::json(QJsonObject{}));
                               },
                               kNewMobile, QStringLiteral("1234"), QStringLiteral("登录失败，请重试")}),
    [](const testing::TestParamInfo<FailedStep> &info) { return std::string(info.param.name); });

TEST_F(Registration, AgreementOpensOnTheConfiguredSite)
{
    // The browser is opened by its screen name; a plain screen stands in for it here.
    pf::ScreenRegistry::shared().add(
        webpages::kBrowserScreen, [] { return std::make_unique<pf::ViewController>(); }, true);
    // Tapping the agreement link opens the browser screen pushed on the log-in's stack.
    ASSERT_TRUE(driver().tapText(QStringLiteral("《用户协议》")));
    settle();
    pf::ViewController *page = login->navigationController()->topViewController();
    ASSERT_NE(page, screen);
    EXPECT_EQ(page->property("mytitle").toString(), QStringLiteral("用户协议"));
    // By default the agreement's base is the server's own address, with xieyiApp appended.
    EXPECT_EQ(page->property("myurl").toString(), server.baseUrl() + QStringLiteral("/xieyiApp"));

    // A configured base replaces it; its trailing slash is followed directly by xieyiApp.
    defaults::setValue(account::kAgreementBaseUrlKey, QStringLiteral("https://agreement.example/"));
    EXPECT_EQ(account::agreementUrl(), QStringLiteral("https://agreement.example/xieyiApp"));
}
