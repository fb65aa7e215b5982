/*
 * Runs the registration screen on top of the shared SMS-code form. The register button becomes
 * usable only once the phone, password and code fields are non-empty after trimming. Registering
 * first checks the SMS code to get a token, then creates the account, logs in with the same number
 * and password, stores the user and the remembered credentials, fetches the community address and
 * the user token, pops the screen and posts the register-success notification. Whether the
 * password is shown is a static flag shared by every instance for the app run.
 */
#include "app/account/RegisterCodeController.h"

#include "app/account/AccountSupport.h"
#include "app/account/LoginSession.h"
#include "app/common/AppStyle.h"
#include "app/common/ISNull.h"
#include "app/common/LMUserDetail.h"
#include "app/common/LocalData.h"
#include "app/common/NotificationNames.h"
#include "app/common/ReplyText.h"
#include "app/net/LMAddressAPI.h"
#include "app/net/LMClientAPI.h"
#include "app/shell/Hud.h"
#include "app/shell/WebPages.h"
#include "app/views/UIViewIPhone5View.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewProps.h"

#include <QVariantMap>

RegisterCodeController::RegisterCodeController() = default;

RegisterCodeController::~RegisterCodeController() = default;

void RegisterCodeController::viewDidLoad()
{
    PVBaseViewController::viewDidLoad();
    setTitle(QStringLiteral("用户注册"), true);
    buildViews();

    m_form.fitToScreen();
    if (SmsCodeForm::tallScreen()) {
        UIViewIPhone5View::fixYForIPhone5(m_background, false, true);
        m_background->setImage(pf::Image::named(QStringLiteral("view_iphone5_bg.png")));
    }
    if (topBarImageView())
        topBarImageView()->setBackgroundColor(AppColor::pageGrey());
    // The flag is read only here, so setIsHiddenTips must be called before the view loads to take
    // effect.
    if (m_isHiddenTips) {
        m_codeTipImage->setHidden(true);
        m_codeTipLbl->setHidden(true);
    }

    // The invitation field is left out because it is optional and never gates the register button.
    for (pf::TextField *field : {m_form.phoneField(), m_pwdField.data(), m_form.codeField()})
        field->addTarget(pf::Control::EditingChanged, [this](pf::Control *) { registerBtnShouldEnabled(); });
    // Only the code and invitation fields slide the form content by -130 when editing begins; the
    // phone and password fields leave it where it is.
    for (pf::TextField *field : {m_form.codeField(), m_inviterField.data()})
        field->addTarget(pf::Control::EditingDidBegin, [this, field](pf::Control *) { onEditing(field); });

    // Applies the current app-wide choice, so a newly opened screen matches whatever an earlier
    // screen last toggled.
    account::applyPasswordShown(m_showPwdBtn, m_pwdField, s_showsPassword);
    // The button starts disabled because all fields are empty; registerBtnShouldEnabled enables it
    // later.
    m_registerBtn->setUserInteractionEnabled(false);
    // The agreement box starts ticked; readBtnClick toggles it.
    m_readBtn->setSelected(true);
}

void RegisterCodeController::buildViews()
{
    // The background starts just below the top bar, or at 64 when there is no top bar.
    const qreal top = topBarImageView() ? topBarImageView()->frame().bottom() : 64;
    m_background = pf::add(view(), new pf::ImageView(QRectF(0, top, 320, 416)));
    // The form builds the phone field, code field, code button and scroll view that the accessors
    // and the views below rely on; tapping its code button calls sendCodeToPhone.
    m_form.build(QStringLiteral("手机号码"), [this] { sendCodeToPhone(); });
    pf::ScrollView *form = m_form.scrollView();

    m_codeTipImage = pf::add(form, new pf::ImageView(QRectF(22, 123, 12, 12)),
                             {.background = AppColor::brand(), .cornerRadius = 6});
    m_codeTipLbl =
        pf::add(form, new pf::Label(QRectF(40, 118, 260, 22), QStringLiteral("验证码将以短信发送到您的手机")),
                {.textColor = pf::Color::gray(), .font = AppFont::tiny()});

    m_pwdField = pf::add(form, account::makeField(QRectF(20, 146, 200, 42), QStringLiteral("设置密码")),
                         {.tag = kPasswordTag});
    m_pwdField->setSecureTextEntry(true);
    m_showPwdBtn =
        pf::add(form, account::makeTextButton(QRectF(225, 146, 75, 42), QStringLiteral("显示密码")));
    m_showPwdBtn->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { showPwd(); });
    m_inviterField =
        pf::add(form, account::makeField(QRectF(20, 198, 280, 42), QStringLiteral("邀请码（选填）")));

    m_readBtn = pf::add(form, new pf::Button(QRectF(20, 255, 20, 20)));
    account::styleCheckBox(m_readBtn);
    m_readBtn->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { readBtnClick(); });
    pf::add(form, new pf::Label(QRectF(46, 250, 100, 30), QStringLiteral("我已阅读并同意")),
            {.textColor = pf::Color::darkGray(), .font = AppFont::note()});
    m_agreementBtn =
        pf::add(form, account::makeTextButton(QRectF(140, 250, 90, 30), QStringLiteral("《用户协议》")),
                {.font = AppFont::note(), .alignment = Qt::AlignLeft});
    m_agreementBtn->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { gotoRead(); });

    m_registerBtn = pf::add(form, account::makeMainButton(QRectF(20, 295, 280, 44), QStringLiteral("注册")));
    m_registerBtn->setBackgroundImage(pf::Image::named(QStringLiteral("login_btn_rig.png")));
    m_registerBtn->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { registerClick(); });

    // Every field gets this delegate so Return resigns its keyboard through textFieldShouldReturn.
    for (pf::TextField *field :
         {m_form.phoneField(), m_form.codeField(), m_pwdField.data(), m_inviterField.data()})
        field->setDelegate(this);
}

// Stores the trimmed values in the members as well, so phone(), pwd() and code() report the last
// edit. For example, a password of three spaces trims to empty, so the button stays disabled.
void RegisterCodeController::registerBtnShouldEnabled()
{
    m_phone = account::trimmed(m_form.phoneField()->text());
    m_pwd = account::trimmed(m_pwdField->text());
    m_code = account::trimmed(m_form.codeField()->text());
    const bool ready = !m_phone.isEmpty() && !m_pwd.isEmpty() && !m_code.isEmpty();
    m_registerBtn->setUserInteractionEnabled(ready);
    m_registerBtn->setBackgroundImage(
        pf::Image::named(ready ? QStringLiteral("login_btn_lgn.png") : QStringLiteral("login_btn_rig.png")));
}

void RegisterCodeController::onEditing(pf::TextField *textField)
{
    m_form.slideContent(-130, textField);
}

void RegisterCodeController::sendCodeToPhone()
{
    // When the number check fails, neither the request nor the countdown starts. The countdown
    // starts as soon as the request is sent, not when the reply arrives.
    if (!m_form.checkMobileTyped())
        return;
    getCheckCode();
    startTimerCountDown();
}

void RegisterCodeController::getCheckCode()
{
    m_form.requestCode(account::trimmed(m_form.phoneField()->text()), QStringLiteral("0"));
}

void RegisterCodeController::registerClick()
{
    view()->endEditing(true);
    const QString mobile = account::trimmed(m_form.phoneField()->text());
    const QString code = account::trimmed(m_form.codeField()->text());
    // These checks repeat part of the button rule. The agreement box is checked only here, so an
    // unticked box gives an error message instead of a disabled button.
    if (mobile.isEmpty()) {
        hud::showErrMsg(QStringLiteral("请输入手机号码"), 1);
        return;
    }
    if (code.isEmpty()) {
        hud::showErrMsg(QStringLiteral("请输入验证码"), 1);
        return;
    }
    if (!m_readBtn->isSelected()) {
        hud::showErrMsg(QStringLiteral("请阅读并遵守相关协议"), 1);
        return;
    }
    m_code = code;
    // The loading HUD stays up; the reply handlers in registerUser hide it.
    hud::showLoading(QStringLiteral("正在提交数据"));
    // registerUser runs only with the token that checkCode hands back.
    m_form.checkCode(mobile, code, [this](const QString &token) { registerUser(token); });
}

void RegisterCodeController::registerUser(const QString &token)
{
    // The fields are read again here. From this point m_code holds the invitation text, not the
    // SMS code, and that text is the fifth argument of the request.
    m_phone = account::trimmed(m_form.phoneField()->text());
    m_pwd = account::trimmed(m_pwdField->text());
    m_code = account::trimmed(m_inviterField->text());
    LMClientAPI::registerNewWithMobile(
        m_phone, token, m_phone, m_pwd, m_code, this,
        [this](const QString &, const QJsonObject &reply) {
            // A reply that account::isOk rejects ends with an error message. Otherwise a short
            // success message is shown and the new account is logged in.
            if (!account::isOk(reply)) {
                hud::hideLoadingWithErr(QStringLiteral("注册错误，请重试"), 1);
                return;
            }
            hud::hideLoadingWithSuc(QStringLiteral("注册成功"), 0.3);
            loginAfterRegister();
        },
        [](const QString &, const pf::HttpError &error) { hud::hideLoadingWithErr(error.description, 1); });
}

void RegisterCodeController::loginAfterRegister()
{
    // The credentials are copied into the callback, so the reply is stored with exactly the number
    // and password that were used to log in.
    const QString mobile = m_phone;
    const QString password = m_pwd;
    LMClientAPI::loginNormalWithMobile(
        mobile, password, this,
        [this, mobile, password](const QString &, const QJsonObject &reply) {
            // The account exists but nobody is logged in: stay, so the user can go back and log in.
            if (ISNull::isNilOfSender(reply)) {
                hud::showErrMsg(QStringLiteral("登录失败，请重试"), 1);
                return;
            }
            // The user is stored first and the remember flags and account are written next. Only
            // then are the community address and the user token fetched for the stored user.
            const LMUserDetail user = LMUserDetail::userDetailWithDic(reply);
            LMUserDetail::updateUserDetail(user);
            LocalData::updateRemember(true);
            LocalData::updateRememberAccount(mobile, password);
            LocalData::updateNormalUserInfo(mobile, password);
            readCommunityAddress(user.ID);
            LoginSession::fetchUserToken();

            // The screen leaves the stack before the notification is posted. The notification
            // carries the number under the "name" key.
            popIfNavigated(false);
            // The password stays in the credentials store; the log-in screen reads it from there.
            pf::NotificationCenter::defaultCenter().post(AppNotification::kRegisterSuccess,
                                                         QVariantMap{{QStringLiteral("name"), mobile}});
        },
        [](const QString &, const pf::HttpError &error) { hud::showErrMsg(error.description, 1); });
}

void RegisterCodeController::readCommunityAddress(const QString &userId)
{
    // The call passes no owner and an empty failure handler, so a failed address request is
    // silently ignored here.
    LMAddressAPI::setCommunityAddressWithBlockSuc(
        nullptr,
        [userId](const QString &, const QJsonObject &reply) {
            if (ISNull::isNilOfSender(reply))
                return;
            // The stored detail is read again when the reply arrives, not captured earlier. Only
            // the five address fields are overwritten, and everything else stored since login is
            // kept.
            std::optional<LMUserDetail> user = LMUserDetail::getUserDetail();
            // Only into the record of the user who registered, should someone else have logged in since.
            if (!user || user->ID != userId)
                return;
            user->buildName = ReplyText::of(reply, "build_name");
            user->build_id = ReplyText::of(reply, "build_id");
            user->communityName = ReplyText::of(reply, "community_name");
            user->community_id = ReplyText::of(reply, "community_id");
            user->room = ReplyText::of(reply, "room");
            LMUserDetail::updateUserDetail(user);
        },
        {});
}

void RegisterCodeController::showPwd()
{
    // Flipping the static flag also changes what every registration screen opened later in this
    // run shows.
    s_showsPassword = !s_showsPassword;
    account::applyPasswordShown(m_showPwdBtn, m_pwdField, s_showsPassword);
}

void RegisterCodeController::back()
{
    // The countdown is stopped before the screen is popped, so it does not keep running after the
    // screen leaves.
    stopTimer();
    popIfNavigated(true);
}

void RegisterCodeController::backPressed(pf::Control *)
{
    back();
}

void RegisterCodeController::gotoRead()
{
    pushIfNavigated(webpages::browser(QStringLiteral("用户协议"), account::agreementUrl()));
}

void RegisterCodeController::readBtnClick()
{
    m_readBtn->setSelected(!m_readBtn->isSelected());
}

bool RegisterCodeController::textFieldShouldReturn(pf::TextField *textField)
{
    textField->resignFirstResponder();
    return true;
}
