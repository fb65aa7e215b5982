/*
 * Runs the log-in screen. buildViews lays the form into a scroll view, and viewDidLoad fills it
 * from the remembered account and then from m_mobile. Every edit reruns loginBtnShouldEnabled, so
 * the log-in button is enabled only while both fields hold text. login sends the trimmed number
 * and password through LMClientAPI; on a reply with a user it records the remember choice, the
 * credentials and the session, then loginSuccess announces the log-in and dismisses the screen. A
 * registration-success notification also ends in loginSuccess, and the password-reset screen hands
 * its result back through findPasswordSuccessedWithMobile.
 */
#include "app/account/LoginViewController.h"

#include "app/account/AccountSupport.h"
#include "app/account/FindPwdController.h"
#include "app/account/LoginSession.h"
#include "app/account/RegisterCodeController.h"
#include "app/common/AppStyle.h"
#include "app/common/ISNull.h"
#include "app/common/LMUserDetail.h"
#include "app/common/LocalData.h"
#include "app/common/NotificationNames.h"
#include "app/net/LMClientAPI.h"
#include "app/shell/Hud.h"
#include "app/views/UIViewIPhone5View.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewProps.h"

#include <QVariantMap>

LoginViewController::LoginViewController() = default;

LoginViewController::~LoginViewController()
{
    // Drops the registration and keyboard observers added in viewDidLoad and listenToKeyboard, so
    // no notification reaches a destroyed screen.
    pf::NotificationCenter::defaultCenter().removeObserver(this);
}

void LoginViewController::viewDidLoad()
{
    // Read once; the content size, the image swap and the keyboard handling all branch on it.
    m_tallScreen = pf::Screen::isTall();
    buildViews();
    // The scroll area is exactly one screen tall (320×480 or 320×568), so nothing scrolls until
    // the keyboard lifts the form.
    m_sv->setContentSize(QSizeF(320, m_tallScreen ? 568 : 480));
    if (m_tallScreen) {
        UIViewIPhone5View::fixYForIPhone5(m_sv, false, true);
        UIViewIPhone5View::fixYForIPhone5(m_bottomControl, false, true);
        UIViewIPhone5View::fixYForIPhone5(m_background, false, true);
        m_background->setImage(pf::Image::named(QStringLiteral("view_iphone5_bg.png")));
    }

    // The remembered account is applied first, so a number given through m_mobile below replaces
    // it, together with the password LoginSession keeps for that number.
    if (LocalData::getRemember()) {
        m_rememberBtn->setSelected(true);
        if (const std::optional<QJsonObject> account = LocalData::getRememberAccount()) {
            m_phone->setText(account->value(QLatin1String("admin")).toString());
            m_pwd->setText(account->value(QLatin1String("psw")).toString());
        }
    }
    if (!m_mobile.isEmpty()) {
        m_phone->setText(m_mobile);
        m_pwd->setText(LoginSession::storedPassword(m_mobile));
    }
    // Only short screens subscribe to the keyboard notifications; on tall screens the form stays
    // where it is while the keyboard is up.
    if (!m_tallScreen)
        listenToKeyboard();
    // Remember is on whenever the screen opens.
    m_rememberBtn->setSelected(true);
    UIViewIPhone5View::addTapAction(m_rememberLbl, [this] { rememberPassword(); });
    // Both fields rerun the enable check on every edit, so typing or clearing either one flips the
    // log-in button at once.
    for (pf::TextField *field : {m_phone.data(), m_pwd.data()})
        field->addTarget(pf::Control::EditingChanged, [this](pf::Control *) { loginBtnShouldEnabled(); });
    // The show-password state is static, so this screen starts with whatever the last log-in
    // screen of this run chose.
    account::applyPasswordShown(m_showPwdBtn, m_pwd, s_showsPassword);
    // Run once here so that the texts filled in above decide the button's first state.
    loginBtnShouldEnabled();

    // A successful registration elsewhere fills this form and finishes the log-in; see
    // fillLoginInfoAfterRegister.
    pf::NotificationCenter::defaultCenter().addObserver(
        this, AppNotification::kRegisterSuccess,
        [this](const pf::Notification &note) { fillLoginInfoAfterRegister(note); });
}

void LoginViewController::viewDidAppear(bool animated)
{
    pf::ViewController::viewDidAppear(animated);
    // Asked on every appearance; whether the message shows depends only on what
    // takeLogInUnreadable returns.
    if (LMUserDetail::takeLogInUnreadable())
        hud::showErrMsg(kStoredLogInUnreadable, 2);
}

void LoginViewController::buildViews()
{
    pf::View *root = view();
    root->setBackgroundColor(AppColor::pageGrey());
    // The background image sits under the scroll view and does not scroll with it; on tall screens
    // viewDidLoad swaps in the taller image.
    m_background = pf::add(root, new pf::ImageView(QRectF(0, 0, 320, 480)));
    m_sv = pf::add(root, new pf::ScrollView(QRectF(0, 0, 320, 480)));
    m_sv->setShowsVerticalScrollIndicator(false);

    // A screen-sized control behind every field: a touch on empty space reaches it and ends
    // editing, which closes the keyboard.
    m_bottomControl = pf::add(m_sv, new pf::Control(QRectF(0, 0, 320, 480)));
    m_bottomControl->addTarget(pf::Control::TouchDown, [this](pf::Control *) { bottomControlTouchDown(); });

    pf::add(
        m_sv, new pf::Label(QRectF(35, 70, 250, 40), QStringLiteral("账号登录")),
        {.textColor = AppColor::brand(), .font = pf::Font::boldSystemFont(24), .alignment = Qt::AlignCenter});

    m_phone = pf::add(m_sv, account::makeField(QRectF(35, 140, 250, 42), QStringLiteral("手机号码")));
    m_phone->setDelegate(this);
    m_pwd = pf::add(m_sv, account::makeField(QRectF(35, 192, 250, 42), QStringLiteral("密码")));
    m_pwd->setSecureTextEntry(true);
    m_pwd->setDelegate(this);

    m_rememberBtn = pf::add(m_sv, new pf::Button(QRectF(35, 249, 20, 20)));
    account::styleCheckBox(m_rememberBtn);
    m_rememberBtn->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { rememberPassword(); });
    m_rememberLbl = pf::add(m_sv, new pf::Label(QRectF(62, 244, 90, 30), QStringLiteral("记住密码")),
                            {.textColor = pf::Color::darkGray(), .font = AppFont::small()});
    m_showPwdBtn =
        pf::add(m_sv, account::makeTextButton(QRectF(205, 244, 80, 30), QStringLiteral("显示密码")),
                {.alignment = Qt::AlignRight});
    m_showPwdBtn->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { showPwd(); });

    m_loginBtn = pf::add(m_sv, account::makeMainButton(QRectF(35, 290, 250, 44), QStringLiteral("登录")));
    // The disabled look gets its own image, since loginBtnShouldEnabled keeps the button disabled
    // until both fields hold text.
    m_loginBtn->setBackgroundImage(pf::Image::named(QStringLiteral("login_btn_rig.png")),
                                   pf::Control::Disabled);
    m_loginBtn->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { login(); });

    m_registerBtn =
        pf::add(m_sv, account::makeTextButton(QRectF(35, 350, 110, 34), QStringLiteral("注册新账号")),
                {.alignment = Qt::AlignLeft});
    m_registerBtn->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { registerAccount(); });
    m_findPwdBtn =
        pf::add(m_sv, account::makeTextButton(QRectF(175, 350, 110, 34), QStringLiteral("忘记密码？")),
                {.alignment = Qt::AlignRight});
    m_findPwdBtn->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { findPwd(); });
}

void LoginViewController::listenToKeyboard()
{
    pf::NotificationCenter &center = pf::NotificationCenter::defaultCenter();
    center.addObserver(this, QString(pf::Keyboard::WillShowNotification),
                       [this](const pf::Notification &) { keyboardWillShow(); });
    center.addObserver(this, QString(pf::Keyboard::WillHideNotification),
                       [this](const pf::Notification &) { keyboardWillHide(); });
}

void LoginViewController::keyboardWillShow()
{
    // A top inset of -120 lifts the form by 120 points, and the content grows by the same 120 (480
    // to 600, 568 to 688) so the lifted fields can still be scrolled into view.
    m_sv->setContentInset(pf::EdgeInsets{-120, 0, 0, 0});
    m_sv->setContentSize(QSizeF(320, m_tallScreen ? 688 : 600));
}

void LoginViewController::keyboardWillHide()
{
    // The content shrinks first, so that resetting the inset pulls the lifted form back down.
    m_sv->setContentSize(QSizeF(320, m_tallScreen ? 568 : 480));
    m_sv->setContentInset(pf::EdgeInsets{});
    // Scrolls back to the top in case the user scrolled while the keyboard was up.
    m_sv->setContentOffset(QPointF(0, 0));
}

void LoginViewController::loginBtnShouldEnabled()
{
    // Text counts as present only after account::trimmed, the same trimming login applies before
    // sending.
    m_loginBtn->setEnabled(!account::trimmed(m_phone->text()).isEmpty() &&
                           !account::trimmed(m_pwd->text()).isEmpty());
}

void LoginViewController::login()
{
    // Ends editing first, closing the keyboard before the checks and the loading HUD.
    view()->endEditing(true);
    const QString mobile = account::trimmed(m_phone->text());
    const QString password = account::trimmed(m_pwd->text());
    // These checks repeat the button rule for calls of login that do not come from the enabled
    // button; each stops with a short message and sends nothing.
    if (mobile.isEmpty()) {
        hud::showErrMsg(QStringLiteral("请输入手机号码"), 1);
        return;
    }
    if (password.isEmpty()) {
        hud::showErrMsg(QStringLiteral("请输入密码"), 1);
        return;
    }
    hud::showLoading(QStringLiteral("正在登录"));
    // The callback holds copies of mobile and password, so what gets stored is exactly what was
    // sent, even if the fields change meanwhile.
    LMClientAPI::loginNormalWithMobile(
        mobile, password, this,
        [this, mobile, password](const QString &, const QJsonObject &reply) {
            // A reply without a user is no log-in: nothing is stored and the screen stays.
            if (ISNull::isNilOfSender(reply)) {
                hud::hideLoadingWithErr(QStringLiteral("登录失败，请重试"), 1);
                return;
            }
            hud::hideLoading();
            // With the box cleared only the flag is turned off; an account remembered earlier is
            // not rewritten here.
            if (m_rememberBtn->isSelected()) {
                LocalData::updateRemember(true);
                LocalData::updateRememberAccount(mobile, password);
            } else {
                LocalData::updateRemember(false);
            }
            // Credentials and user are stored before the token fetch starts and before the log-in
            // is announced.
            LocalData::updateNormalUserInfo(mobile, password);
            LoginSession::storeUser(reply);
            LoginSession::fetchUserToken();
            loginSuccess();
        },
        [](const QString &, const pf::HttpError &error) { hud::hideLoadingWithErr(error.description, 1); });
}

void LoginViewController::loginSuccess()
{
    // Announces first, then dismisses, so the announcement goes out while this screen is still
    // presented.
    LoginSession::announceLogin();
    dismissViewController(true);
}

void LoginViewController::fillLoginInfoAfterRegister(const pf::Notification &notification)
{
    // The notification names the number only; its password comes from the credentials store.
    const QString mobile = notification.object.toMap().value(QStringLiteral("name")).toString();
    // An empty or missing "name" leaves the fields as they are; the log-in still finishes below.
    if (!mobile.isEmpty()) {
        m_phone->setText(mobile);
        m_pwd->setText(LoginSession::storedPassword(mobile));
        loginBtnShouldEnabled();
    }
    // Posts the set-address request with "1" as its object before this screen closes.
    pf::NotificationCenter::defaultCenter().post(AppNotification::kSetUserAddress, QStringLiteral("1"));
    loginSuccess();
}

void LoginViewController::showPwd()
{
    // Flips the app-wide choice, not only this screen's field.
    s_showsPassword = !s_showsPassword;
    account::applyPasswordShown(m_showPwdBtn, m_pwd, s_showsPassword);
}

void LoginViewController::rememberPassword()
{
    // Both the box and its label call this, so either one toggles the choice login reads.
    m_rememberBtn->setSelected(!m_rememberBtn->isSelected());
}

void LoginViewController::registerAccount()
{
    auto screen = std::make_unique<RegisterCodeController>();
    screen->setIsHiddenTips(false);
    pushIfNavigated(std::move(screen));
}

void LoginViewController::findPwd()
{
    auto screen = std::make_unique<FindPwdController>();
    // Set as delegate so a finished reset comes back through findPasswordSuccessedWithMobile.
    screen->setDelegate(this);
    pushIfNavigated(std::move(screen));
}

void LoginViewController::bottomControlTouchDown()
{
    view()->endEditing(true);
}

bool LoginViewController::textFieldShouldReturn(pf::TextField *textField)
{
    // Return only closes the keyboard; it neither moves to the password field nor logs in.
    textField->resignFirstResponder();
    return true;
}

void LoginViewController::findPasswordSuccessedWithMobile(const QString &mobile, const QString &password)
{
    // Fills the form but does not log in; the user still taps the button, and the remember setting
    // is left as it is.
    m_phone->setText(mobile);
    m_pwd->setText(password);
    loginBtnShouldEnabled();
}
