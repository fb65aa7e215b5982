// The log-in screen: mobile number and password, remember choice, show-password toggle, and the ways
// to registration and password reset. It closes itself (with its navigation controller) once a log-in
// has succeeded, its own or the registration's.
#pragma once

#include "app/account/FindPwdDelegate.h"
#include "platform/foundation/Notification.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"

#include <QPointer>

class LoginViewController : public pf::ViewController, public pf::TextFieldDelegate, public FindPwdDelegate {
    Q_OBJECT
    // The number to fill in, when the screen opens for a resident whose stored password is lost.
    Q_PROPERTY(QString mobile READ mobile WRITE setMobile)
public:
    LoginViewController();
    ~LoginViewController() override;

    static inline const QString kStoredLogInUnreadable = QStringLiteral("保存的登录信息无法读取，请重新登录");

    void viewDidLoad() override;
    // Says once when a stored log-in could not be read (a damaged file), so the resident knows why.
    void viewDidAppear(bool animated) override;
    // The status bar hides while the log-in screen is in front (and shows on the screens it opens).
    bool prefersStatusBarHidden() const override { return true; }

    // Whether log-in screens show the password as plain text; one choice for the whole app run.
    static bool showsPassword() { return s_showsPassword; }

    QString mobile() const { return m_mobile; }
    void setMobile(const QString &mobile) { m_mobile = mobile; }

    void loginBtnShouldEnabled();
    void login();
    void showPwd();
    void rememberPassword();
    void registerAccount();
    void findPwd();
    void bottomControlTouchDown();
    void fillLoginInfoAfterRegister(const pf::Notification &notification);
    void loginSuccess();

    bool textFieldShouldReturn(pf::TextField *textField) override;
    void findPasswordSuccessedWithMobile(const QString &mobile, const QString &password) override;

    pf::ImageView *viewBackgroundImage() const { return m_background; }
    pf::ScrollView *sv() const { return m_sv; }
    pf::TextField *phoneTextField() const { return m_phone; }
    pf::TextField *pwdTextField() const { return m_pwd; }
    pf::Button *loginBtn() const { return m_loginBtn; }
    pf::Button *registerBtn() const { return m_registerBtn; }
    pf::Button *findPwdBtn() const { return m_findPwdBtn; }
    pf::Button *rememberPwdBtn() const { return m_rememberBtn; }
    pf::Label *rememberPwdLbl() const { return m_rememberLbl; }
    pf::Button *showPwdBtn() const { return m_showPwdBtn; }
    pf::Control *bottomControl() const { return m_bottomControl; }

private:
    void buildViews();
    void listenToKeyboard();
    void keyboardWillShow();
    void keyboardWillHide();

    static inline bool s_showsPassword = false;

    bool m_tallScreen = false;
    QString m_mobile;
    QPointer<pf::ImageView> m_background;
    QPointer<pf::ScrollView> m_sv;
    QPointer<pf::Control> m_bottomControl;
    QPointer<pf::TextField> m_phone;
    QPointer<pf::TextField> m_pwd;
    QPointer<pf::Button> m_loginBtn;
    QPointer<pf::Button> m_registerBtn;
    QPointer<pf::Button> m_findPwdBtn;
    QPointer<pf::Button> m_rememberBtn;
    QPointer<pf::Label> m_rememberLbl;
    QPointer<pf::Button> m_showPwdBtn;
};
