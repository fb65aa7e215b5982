// Resetting a forgotten password before log-in: the mobile number is proved with an SMS code, the new
// password is set with the code's one-time token, then the whole log-in stack closes (a screen pushed
// on a stack that was not presented is popped instead) and the new password logs in in the background.
#pragma once

#include "app/account/FindPwdDelegate.h"
#include "app/account/SmsCodeForm.h"
#include "app/shell/PVBaseViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"

#include <QPointer>
#include <functional>
#include <memory>

class FindPwdController : public PVBaseViewController, public pf::TextFieldDelegate {
    Q_OBJECT
public:
    static constexpr int kMinimumPasswordLength = 6;

    FindPwdController();
    ~FindPwdController() override;

    void viewDidLoad() override;

    // The screen that opened this one; not owned.
    FindPwdDelegate *delegate() const { return m_delegate; }
    void setDelegate(FindPwdDelegate *delegate) { m_delegate = delegate; }

    // Whether reset screens show the password as plain text; one choice for the whole app run.
    static bool showsPassword() { return s_showsPassword; }

    void onEditing(pf::TextField *textField);
    void getCheckCode();
    void startTimerCountDown() { m_form.startTimerCountDown(); }
    void stopTimer() { m_form.stopTimer(); }
    void sureFindingPwd();
    void setPassword(const QString &token);
    void showPwdClick();
    void backClicked();

    void backPressed(pf::Control *sender) override;
    bool textFieldShouldReturn(pf::TextField *textField) override;

    int timeout() const { return m_form.timeout(); }
    pf::ScrollView *sv() const { return m_form.scrollView(); }
    pf::TextField *phoneText() const { return m_form.phoneField(); }
    pf::TextField *codeText() const { return m_form.codeField(); }
    pf::TextField *pwdText() const { return m_pwdText; }
    pf::Button *codeBtn() const { return m_form.codeButton(); }
    pf::Button *sureBtn() const { return m_sureBtn; }
    pf::Button *showPwdBtn() const { return m_showPwdBtn; }

private:
    void buildViews();
    // Whether the log-in screen has gone after a reset, and what to do once it has.
    struct LoginClosing {
        bool gone = false;
        std::function<void()> then;
    };
    static void loginWithNewPassword(const QString &mobile, const QString &password,
                                     std::shared_ptr<LoginClosing> closing);
    // After a failed log-in with the new password: the log-in screen again, the number filled in, and
    // why it failed.
    static void presentLoginAgain(const QString &mobile, const QString &reason);

    static inline bool s_showsPassword = false;

    FindPwdDelegate *m_delegate = nullptr;
    QString m_mobile;
    QString m_password;
    QPointer<pf::TextField> m_pwdText;
    QPointer<pf::Button> m_sureBtn;
    QPointer<pf::Button> m_showPwdBtn;
    SmsCodeForm m_form{this};
};
