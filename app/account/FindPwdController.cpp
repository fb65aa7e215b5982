#include "app/account/FindPwdController.h"

#include "app/account/AccountSupport.h"
#include "app/account/LoginSession.h"
#include "app/common/ISNull.h"
#include "app/common/LocalData.h"
#include "app/common/StringHelper.h"
#include "app/net/LMClientAPI.h"
#include "app/views/UIViewIPhone5View.h"
#include "platform/foundation/Describe.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"

FindPwdController::FindPwdController() = default;

FindPwdController::~FindPwdController()
{
    pf::NotificationCenter::defaultCenter().removeObserver(this);
}

void FindPwdController::viewDidLoad()
{
    PVBaseViewController::viewDidLoad();
    setTitle(QStringLiteral("找回密码"), true);
    pf::NotificationCenter::defaultCenter().addObserver(
        this, QString(pf::Keyboard::WillHideNotification),
        [this](const pf::Notification &) { keyboardWillHide(); });
    buildViews();

    const bool tallScreen = pf::Screen::currentModeSize() == QSize(640, 1136);
    m_sv->setContentSize(QSizeF(320, tallScreen ? 504 : 416));
    if (tallScreen) {
        UIViewIPhone5View::fixYForIPhone5(m_sv, false, true);
        UIViewIPhone5View::fixYForIPhone5(m_bottomControl, false, true);
    }
    for (pf::TextField *field : {m_phoneText.data(), m_codeText.data()})
        field->addTarget(pf::Control::EditingChanged,
                         [this, field](pf::Control *) { textFieldDidChanged(field); });
    if (pf::Screen::bounds().height() == 480) {
        for (pf::TextField *field : {m_pwdText.data(), m_codeText.data()})
            field->addTarget(pf::Control::EditingDidBegin,
                             [this, field](pf::Control *) { onEditing(field); });
    }
    account::applyPasswordShown(m_showPwdBtn, m_pwdText, s_showsPassword);
}

void FindPwdController::buildViews()
{
    const qreal top = topBarImageView() ? topBarImageView()->frame().bottom() : 64;
    m_sv = new pf::ScrollView(QRectF(0, top, 320, 416));
    m_sv->setShowsVerticalScrollIndicator(false);
    m_sv->setBackgroundColor(pf::Color::rgb255(245, 245, 245));
    view()->addSubview(m_sv);
    m_bottomControl = new pf::Control(QRectF(0, 0, 320, 416));
    m_bottomControl->addTarget(pf::Control::TouchDown, [this](pf::Control *) { bottomControlTouchDown(); });
    m_sv->addSubview(m_bottomControl);

    m_phoneText = account::makeField(QRectF(20, 20, 280, 42), QStringLiteral("注册时的手机号码"));
    m_phoneText->setTag(kPhoneTag);
    m_phoneText->setKeyboardType(pf::KeyboardType::PhonePad);
    m_codeText = account::makeField(QRectF(20, 72, 170, 42), QStringLiteral("短信验证码"));
    m_codeText->setTag(kCodeTag);
    m_codeText->setKeyboardType(pf::KeyboardType::NumberPad);
    m_codeBtn = new pf::Button(QRectF(200, 72, 100, 42));
    m_codeBtn->setFont(pf::Font::systemFont(14));
    m_codeBtn->setTitleColor(pf::Color::whiteColor());
    CodeCountdown::restoreButton(m_codeBtn);
    m_codeBtn->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { getCheckCode(); });
    m_countdown.setButton(m_codeBtn);
    m_pwdText = account::makeField(QRectF(20, 124, 200, 42), QStringLiteral("新密码（不少于6位）"));
    m_pwdText->setSecureTextEntry(true);
    m_showPwdBtn = account::makeTextButton(QRectF(225, 124, 75, 42), QStringLiteral("显示密码"));
    m_showPwdBtn->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { showPwdClick(); });
    m_sureBtn = account::makeMainButton(QRectF(20, 190, 280, 44), QStringLiteral("确定"));
    m_sureBtn->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { sureFindingPwd(); });

    for (pf::TextField *field : {m_phoneText.data(), m_codeText.data(), m_pwdText.data()})
        field->setDelegate(this);
    for (pf::View *v : std::initializer_list<pf::View *>{m_phoneText, m_codeText, m_codeBtn, m_pwdText,
                                                         m_showPwdBtn, m_sureBtn})
        m_sv->addSubview(v);
}

void FindPwdController::textFieldDidChanged(pf::TextField *textField)
{
    const QString text = textField->text();
    if (textField->tag() == kCodeTag && text.size() >= 5) {
        account::showErrMsg(QStringLiteral("验证码不能超过4位"), 1);
        textField->setText(text.left(4));
    } else if (textField->tag() == kPhoneTag && text.size() >= 12) {
        account::showErrMsg(QStringLiteral("手机号码不能超过11位"), 1);
        textField->setText(text.left(11));
    }
}

void FindPwdController::onEditing(pf::TextField *textField)
{
    const qreal top = textField == m_pwdText ? -60 : -80;
    m_sv->animateContentInset(pf::EdgeInsets{top, 0, 0, 0}, 0.3);
}

void FindPwdController::keyboardWillHide()
{
    m_sv->setContentInset(pf::EdgeInsets{});
}

void FindPwdController::getCheckCode()
{
    const QString mobile = account::trimmed(m_phoneText->text());
    if (mobile.isEmpty()) {
        account::showErrMsg(QStringLiteral("请输入手机号码"), 1);
        return;
    }
    if (!StringHelper::isMobileNumber(mobile)) {
        account::showErrMsg(QStringLiteral("手机号码格式不正确"), 1);
        return;
    }
    LMClientAPI::postMessageCodeWithMobile(
        m_phoneText->text(), QStringLiteral("1"), this,
        [](const QString &, const QJsonObject &reply) {
            if (account::isOk(reply))
                account::showSucMsg(QStringLiteral("已发送至您的手机，请注意查收"), 2);
        },
        [this](const QString &, const pf::HttpError &error) {
            stopTimer();
            account::showErrMsg(error.description, 1.5);
        });
    startTimerCountDown();
}

void FindPwdController::sureFindingPwd()
{
    view()->endEditing(true);
    const QString mobile = account::trimmed(m_phoneText->text());
    const QString code = account::trimmed(m_codeText->text());
    const QString password = account::trimmed(m_pwdText->text());
    QString problem;
    if (mobile.isEmpty())
        problem = QStringLiteral("请输入手机号码");
    else if (!StringHelper::isMobileNumber(mobile))
        problem = QStringLiteral("手机号码格式不正确");
    else if (code.isEmpty())
        problem = QStringLiteral("请输入验证码");
    else if (password.isEmpty())
        problem = QStringLiteral("请输入新密码");
    else if (password.size() < kMinimumPasswordLength)
        problem = QStringLiteral("请输入不少于6位的密码");
    if (!problem.isEmpty()) {
        account::showErrMsg(problem, 1);
        return;
    }
    m_mobile = mobile;
    m_password = password;
    account::showLoading(QStringLiteral("正在提交"));
    LMClientAPI::putMessageCodeWithMobile(
        mobile, code, this,
        [this](const QString &, const QJsonObject &reply) {
            if (!account::isOk(reply)) {
                account::hideLoadingWithErr(QStringLiteral("验证码错误"), 1);
                return;
            }
            stopTimer();
            setPassword(pf::describe(reply.value(QLatin1String("token"))));
        },
        [](const QString &, const pf::HttpError &error) {
            account::hideLoadingWithErr(error.description, 1);
        });
}

void FindPwdController::setPassword(const QString &token)
{
    const QString mobile = m_mobile;
    const QString password = m_password;
    LMClientAPI::setPasswordWithMobile(
        mobile, token, password, this,
        [this, mobile, password](const QString &, const QJsonObject &reply) {
            account::hideLoading();
            if (!account::isOk(reply))
                return;
            // Saved credentials of this number must not replay the old password.
            LoginSession::passwordChanged(mobile, password);
            account::showSucMsg(QStringLiteral("设置成功"), 1);
            dismissViewController(true);
            loginWithNewPassword(mobile, password);
        },
        [](const QString &, const pf::HttpError &error) {
            account::hideLoadingWithErr(error.description, 1);
        });
}

void FindPwdController::loginWithNewPassword(const QString &mobile, const QString &password)
{
    // The screen is gone by the time the reply comes, so nothing here belongs to it.
    LMClientAPI::loginNormalWithMobile(mobile, password, nullptr,
                                       [mobile, password](const QString &, const QJsonObject &reply) {
                                           if (ISNull::isNilOfSender(reply))
                                               return;
                                           LoginSession::storeUser(reply);
                                           if (LocalData::getRemember())
                                               LocalData::updateRememberAccount(mobile, password);
                                           LocalData::updateNormalUserInfo(mobile, password);
                                           LoginSession::fetchUserToken();
                                       },
                                       {});
}

void FindPwdController::showPwdClick()
{
    s_showsPassword = !s_showsPassword;
    account::applyPasswordShown(m_showPwdBtn, m_pwdText, s_showsPassword);
}

void FindPwdController::backClicked()
{
    stopTimer();
    if (pf::NavigationController *navigation = navigationController())
        navigation->popViewController(true);
}

void FindPwdController::backPressed(pf::Control *)
{
    backClicked();
}

void FindPwdController::bottomControlTouchDown()
{
    hideBaseKeyboardClicked();
}

bool FindPwdController::textFieldShouldReturn(pf::TextField *textField)
{
    textField->resignFirstResponder();
    return true;
}
