/*
 * Runs the password-reset screen from input to log-in. The SMS form provides the phone field, the
 * code field and the code button, and this screen adds the password field and the confirm button.
 * Confirming validates the input, stores the number and password, and has the form check the code.
 * The token it yields sets the password, after which the screen closes and a background log-in
 * starts. A shared LoginClosing object lets the close and a failed log-in finish in either order
 * before the log-in screen is shown again.
 */
#include "app/account/FindPwdController.h"

#include "app/account/AccountSupport.h"
#include "app/account/LoginSession.h"
#include "app/account/LoginViewController.h"
#include "app/common/ISNull.h"
#include "app/common/LocalData.h"
#include "app/common/StringHelper.h"
#include "app/net/LMClientAPI.h"
#include "app/shell/Hud.h"
#include "app/shell/PVAppDelegate.h"
#include "app/shell/tabbar/PVTabBarViewController.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"

FindPwdController::FindPwdController() = default;

FindPwdController::~FindPwdController() = default;

void FindPwdController::viewDidLoad()
{
    PVBaseViewController::viewDidLoad();
    setTitle(QStringLiteral("找回密码"), true);
    buildViews();

    m_form.fitToScreen();
    // On short screens only the password and code fields lift the form while edited; the phone
    // field gets no such hook.
    if (!pf::Screen::isTall()) {
        for (pf::TextField *field : {m_pwdText.data(), m_form.codeField()})
            field->addTarget(pf::Control::EditingDidBegin,
                             [this, field](pf::Control *) { onEditing(field); });
    }
    // The flag is static, so a new reset screen starts with the last choice made during this run.
    account::applyPasswordShown(m_showPwdBtn, m_pwdText, s_showsPassword);
}

void FindPwdController::buildViews()
{
    // The form builds the phone field, code field and code button in its scroll view; tapping the
    // code button calls getCheckCode.
    m_form.build(QStringLiteral("注册时的手机号码"), [this] { getCheckCode(); });
    m_pwdText = account::makeField(QRectF(20, 124, 200, 42), QStringLiteral("新密码（不少于6位）"));
    m_pwdText->setSecureTextEntry(true);
    m_showPwdBtn = account::makeTextButton(QRectF(225, 124, 75, 42), QStringLiteral("显示密码"));
    m_showPwdBtn->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { showPwdClick(); });
    m_sureBtn = account::makeMainButton(QRectF(20, 190, 280, 44), QStringLiteral("确定"));
    m_sureBtn->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { sureFindingPwd(); });

    // Every field routes its return key to textFieldShouldReturn, which only dismisses the
    // keyboard.
    for (pf::TextField *field : {m_form.phoneField(), m_form.codeField(), m_pwdText.data()})
        field->setDelegate(this);
    for (pf::View *v : std::initializer_list<pf::View *>{m_pwdText, m_showPwdBtn, m_sureBtn})
        m_form.scrollView()->addSubview(v);
}

void FindPwdController::onEditing(pf::TextField *textField)
{
    // The password field passes -60 and the other fields -80 as the top offset for the slide.
    const qreal top = textField == m_pwdText ? -60 : -80;
    m_form.slideContent(top, textField);
}

void FindPwdController::getCheckCode()
{
    // Stops here when the form's own typed-number check fails.
    if (!m_form.checkMobileTyped())
        return;
    if (!StringHelper::isMobileNumber(account::trimmed(m_form.phoneField()->text()))) {
        hud::showErrMsg(QStringLiteral("手机号码格式不正确"), 1);
        return;
    }
    // The countdown starts as soon as the request is sent, not when its reply arrives.
    m_form.requestCode(m_form.phoneField()->text(), QStringLiteral("1"));
    startTimerCountDown();
}

void FindPwdController::sureFindingPwd()
{
    view()->endEditing(true);
    const QString mobile = account::trimmed(m_form.phoneField()->text());
    const QString code = account::trimmed(m_form.codeField()->text());
    const QString password = account::trimmed(m_pwdText->text());
    // Only the first problem found is shown. For example, with the number and the code both empty,
    // only "请输入手机号码" appears. Length counts characters, so 5 fails and 6 passes.
    QString problem;
    if (mobile.isEmpty())
        problem = QStringLiteral("请输入手机号码");
    else if (!StringHelper::isMobileNumber(mobile))
        problem = QStringLiteral("手机号码格式不正确");
    else if (code.isEmpty())
        problem = QStringLiteral("请输入验证码");
    else if (password.isEmpty())
        problem = QStringLiteral("请输入新密码");
    else if (pf::Text::characterCount(password) < kMinimumPasswordLength)
        problem = QStringLiteral("请输入不少于6位的密码");
    if (!problem.isEmpty()) {
        hud::showErrMsg(problem, 1);
        return;
    }
    // Kept because checkCode's callback hands setPassword only the token; the number and password
    // validated here must survive until then.
    m_mobile = mobile;
    m_password = password;
    hud::showLoading(QStringLiteral("正在提交"));
    m_form.checkCode(mobile, code, [this](const QString &token) { setPassword(token); });
}

void FindPwdController::setPassword(const QString &token)
{
    // Copied into the reply lambda so the values sent are the ones used to update saved
    // credentials and log in.
    const QString mobile = m_mobile;
    const QString password = m_password;
    LMClientAPI::setPasswordWithMobile(
        mobile, token, password, this,
        [this, mobile, password](const QString &, const QJsonObject &reply) {
            hud::hideLoading();
            // An unsuccessful reply ends here with the loading indicator already hidden.
            if (!account::isOk(reply))
                return;
            // Saved credentials of this number must not replay the old password.
            LoginSession::passwordChanged(mobile, password);
            hud::showSucMsg(QStringLiteral("设置成功"), 1);
            // The log-in screen goes with this one; should the log-in with the new password fail, it
            // comes back once it has gone. Pushed anywhere else (a server item opens it), the screen
            // goes back where it came from.
            auto closing = std::make_shared<LoginClosing>();
            const auto gone = [closing] {
                closing->gone = true;
                if (closing->then)
                    closing->then();
            };
            // When presented, the dismissal's completion marks the screen gone; otherwise it is
            // popped and marked gone at once.
            if (presentingViewController()) {
                dismissViewController(true, gone);
            } else {
                popIfNavigated(true);
                gone();
            }
            // Started after the close has begun; the function is static, so its reply never
            // touches this screen.
            loginWithNewPassword(mobile, password, closing);
        },
        [](const QString &, const pf::HttpError &error) { hud::hideLoadingWithErr(error.description, 1); });
}

void FindPwdController::loginWithNewPassword(const QString &mobile, const QString &password,
                                             std::shared_ptr<LoginClosing> closing)
{
    // Records what to do on failure, and runs it now if the screen has already gone.
    const auto failed = [mobile, closing](const QString &reason) {
        closing->then = [mobile, reason] { presentLoginAgain(mobile, reason); };
        if (closing->gone)
            closing->then();
    };
    // The screen is gone by the time the reply comes, so nothing here belongs to it.
    LMClientAPI::loginNormalWithMobile(
        mobile, password, nullptr,
        [mobile, password, failed](const QString &, const QJsonObject &reply) {
            // A nil reply counts as a failure with no reason, which leads to the generic message.
            if (ISNull::isNilOfSender(reply)) {
                failed(QString());
                return;
            }
            LoginSession::storeUser(reply);
            // The remembered account is updated only when remembering is on; the re-login
            // credentials are always updated.
            if (LocalData::getRemember())
                LocalData::updateRememberAccount(mobile, password);
            LocalData::updateNormalUserInfo(mobile, password);
            LoginSession::fetchUserToken();
            // The home under the log-in fills itself for this user as after a log-in by hand.
            LoginSession::announceLogin();
        },
        [failed](const QString &, const pf::HttpError &error) { failed(error.description); });
}

void FindPwdController::presentLoginAgain(const QString &mobile, const QString &reason)
{
    // Without an app delegate nothing is shown.
    PVAppDelegate *delegate = PVAppDelegate::sharedAppDelegate();
    if (!delegate)
        return;
    delegate->showLogin();
    PVTabBarViewController *frame = delegate->tabBarViewController();
    // The log-in screen is expected on top of a navigation presented over the tab bar. If it is
    // not found there, the number is left unfilled but the message still shows.
    auto *navigation =
        frame ? qobject_cast<pf::NavigationController *>(frame->presentedViewController()) : nullptr;
    if (auto *login =
            navigation ? dynamic_cast<LoginViewController *>(navigation->topViewController()) : nullptr)
        login->phoneTextField()->setText(mobile);
    // A blank or all-whitespace reason is replaced by the generic retry message.
    hud::showErrMsg(reason.trimmed().isEmpty() ? QStringLiteral("登录失败，请重试") : reason, 2);
}

void FindPwdController::showPwdClick()
{
    // Toggling the static flag also changes how later reset screens start.
    s_showsPassword = !s_showsPassword;
    account::applyPasswordShown(m_showPwdBtn, m_pwdText, s_showsPassword);
}

void FindPwdController::backClicked()
{
    // The countdown is stopped before leaving so it does not keep running for a screen that is
    // gone.
    stopTimer();
    popIfNavigated(true);
}

void FindPwdController::backPressed(pf::Control *)
{
    backClicked();
}

bool FindPwdController::textFieldShouldReturn(pf::TextField *textField)
{
    // Returning true after resigning only closes the keyboard; the form is not submitted.
    textField->resignFirstResponder();
    return true;
}
