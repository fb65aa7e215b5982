/*
 * Drives the password-change screen and checks both the request it sends and the credentials it
 * stores locally. One suite runs once with remember on and once with it off. In each run a
 * successful change sends the old and new passwords in one PUT, rewrites the stored normal-user
 * record and the remembered account, and closes the screen. A second suite takes its cases from a
 * table of blank inputs, a wrong old password and three kinds of server refusal. For each case it
 * checks the error text, that the screen stays open and that the stored password is still the old
 * one. Each case's server script runs before the screen is presented, so its replies are already
 * set when submit is tapped.
 */
#include "app/account/ChangePswViewController.h"
#include "platform/http/HttpError.h"
#include "tests/account/AccountFixture.h"

namespace {

const QString kChangePswMobile = QStringLiteral("13800138000");

} // namespace

class PasswordChange : public AccountFixture, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        AccountFixture::SetUp();
        storeUser();
        // Both stores start with "oldpass", so the test can see each of them change to the new
        // password.
        LocalData::updateNormalUserInfo(kChangePswMobile, QStringLiteral("oldpass"));
        LocalData::updateRememberAccount(kChangePswMobile, QStringLiteral("oldpass"));
        // A failed ASSERT inside SetUp stops the test before its body runs, so the tests never
        // touch a null screen.
        screen = presentScreen<ChangePswViewController>(QStringLiteral("ChangePswViewController"));
        ASSERT_NE(screen, nullptr);
    }

    void submit(const QString &oldPassword, const QString &newPassword)
    {
        ASSERT_TRUE(driver().typeText(screen->txtOld(), oldPassword));
        ASSERT_TRUE(driver().typeText(screen->txtPsw(), newPassword));
        ASSERT_TRUE(driver().tapText(QStringLiteral("提交")));
    }

    QPointer<ChangePswViewController> screen;
};

// Whether or not remember is on, the saved credentials follow the new password.
TEST_P(PasswordChange, SavedCredentialsFollowTheNewPassword)
{
    // The parameter comes from testing::Bool(), which runs the test once with false and once with
    // true; they are named "Off" and "On" below.
    LocalData::updateRemember(GetParam());
    submit(QStringLiteral("oldpass"), QStringLiteral("newpass"));
    EXPECT_TRUE(hudSettles(pf::ProgressHud::State::Success, QStringLiteral("更新密码成功!")));
    // value(0) takes the first PUT. If none was sent, it returns an empty request, and the
    // comparison fails instead of indexing out of range.
    EXPECT_EQ(fields(requestsTo("PUT", QStringLiteral("/1.0/customer/password")).value(0)),
              (QMap<QString, QString>{{QStringLiteral("password"), QStringLiteral("oldpass")},
                                      {QStringLiteral("new_password"), QStringLiteral("newpass")}}));
    EXPECT_EQ(LocalData::fetchNormalUserInfo(),
              (QJsonObject{{QStringLiteral("name"), kChangePswMobile},
                           {QStringLiteral("psw"), QStringLiteral("newpass")}}));
    // The remembered account also gets the new password even when remember is off, which is the
    // point of the Off run.
    EXPECT_EQ(LocalData::getRememberAccount()->value(QStringLiteral("psw")), QStringLiteral("newpass"));
    settle();
    // The screen closes after a success, and the QPointer turns null once it is destroyed.
    EXPECT_TRUE(screen.isNull());
}

INSTANTIATE_TEST_SUITE_P(Remember, PasswordChange, testing::Bool(),
                         [](const testing::TestParamInfo<bool> &info) { return info.param ? "On" : "Off"; });

// One failure case. `name` labels the test and its printout, `script` sets up the fake server, the
// two passwords are typed in, and `shown` is the error text the HUD must settle on.
struct FailedChange {
    const char *name;
    std::function<void(server::ApiServer &)> script;
    QString oldPassword;
    QString newPassword;
    QString shown;

    // Without PrintTo, gtest would print this parameter as a dump of raw bytes; with it, a failure
    // names the case.
    friend void PrintTo(const FailedChange &value, std::ostream *os) { *os << value.name; }
};

class ChangeFailure : public AccountFixture, public testing::WithParamInterface<FailedChange> {};

// The screen stays with an error that says what went wrong; the saved credentials keep the old password.
TEST_P(ChangeFailure, ShowsWhyAndKeepsTheOldPassword)
{
    storeUser();
    LocalData::updateNormalUserInfo(kChangePswMobile, QStringLiteral("oldpass"));
    // The script runs before the screen is presented, so any custom reply is already in place when
    // the request goes out.
    GetParam().script(server);
    QPointer<ChangePswViewController> screen =
        presentScreen<ChangePswViewController>(QStringLiteral("ChangePswViewController"));
    ASSERT_TRUE(driver().typeText(screen->txtOld(), GetParam().oldPassword));
    ASSERT_TRUE(driver().typeText(screen->txtPsw(), GetParam().newPassword));
    ASSERT_TRUE(driver().tapText(QStringLiteral("提交")));
    EXPECT_TRUE(hudSettles(pf::ProgressHud::State::Error, GetParam().shown)) << hudText().toStdString();
    settle();
    EXPECT_FALSE(screen.isNull());
    // Only the normal-user record is checked here, because this suite never stores a remembered
    // account.
    EXPECT_EQ(LocalData::fetchNormalUserInfo()->value(QStringLiteral("psw")), QStringLiteral("oldpass"));
}

// Inputs made only of spaces count as empty, as the two "No..." cases show. A wrong old password,
// compared against the stored "oldpass", gives the same message as a refusal from the server.
INSTANTIATE_TEST_SUITE_P(
    Replies, ChangeFailure,
    testing::Values(
        FailedChange{"NoOldPassword", [](server::ApiServer &) {}, QStringLiteral("  "),
                     QStringLiteral("newpass"), QStringLiteral("请输入旧密码")},
        FailedChange{"NoNewPassword", [](server::ApiServer &) {}, QStringLiteral("oldpass"),
                     QStringLiteral(" "), QStringLiteral("请输入新密码")},
        FailedChange{"WrongOldPassword", [](server::ApiServer &) {}, QStringLiteral("000000"),
                     QStringLiteral("newpass"), QStringLiteral("旧密码错误")},
        FailedChange{"RefusedWithoutReason",
                     [](server::ApiServer &s) {
                         // A reply with result 1 and no message falls back to the
                         // wrong-old-password text.
                         s.on("PUT", QStringLiteral("/1.0/customer/password"),
                              server::ApiReply::json(QJsonObject{{QStringLiteral("result"), 1}}));
                     },
                     QStringLiteral("oldpass"), QStringLiteral("newpass"), QStringLiteral("旧密码错误")},
        FailedChange{"RefusedWithReason",
                     [](server::ApiServer &s) {
                         // When the failure reply carries a message, that message is shown as it
                         // stands.
                         s.on("PUT", QStringLiteral("/1.0/customer/password"),
                              server::ApiReply::failure(1, QStringLiteral("新密码不能与旧密码相同")));
                     },
                     QStringLiteral("oldpass"), QStringLiteral("newpass"),
                     QStringLiteral("新密码不能与旧密码相同")},
        FailedChange{"ServerDown",
                     [](server::ApiServer &s) {
                         // An empty 503 reply shows the description that pf::HttpError gives for
                         // that status.
                         s.on("PUT", QStringLiteral("/1.0/customer/password"), server::ApiReply::empty(503));
                     },
                     QStringLiteral("oldpass"), QStringLiteral("newpass"),
                     pf::HttpError::badStatus(503).description}),
    [](const testing::TestParamInfo<FailedChange> &info) { return std::string(info.param.name); });
