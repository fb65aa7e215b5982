// Registration: mobile number, SMS code, password and an optional invitation code. Registering checks the
// code, creates the account, logs it in and reads its community address, then leaves the stack and tells
// the log-in screen ("registerSuccess", naming the number) to close.
#pragma once

#include "app/account/SmsCodeForm.h"
#include "app/shell/PVBaseViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"

#include <QJsonObject>
#include <QPointer>

class RegisterCodeController : public PVBaseViewController, public pf::TextFieldDelegate {
    Q_OBJECT
public:
    // This tag is set on the password field in buildViews.
    static constexpr int kPasswordTag = 102;

    RegisterCodeController();
    ~RegisterCodeController() override;

    void viewDidLoad() override;

    bool isHiddenTips() const { return m_isHiddenTips; }
    void setIsHiddenTips(bool hidden) { m_isHiddenTips = hidden; }

    // Whether registration screens show the password as plain text; one choice for the whole app run.
    static bool showsPassword() { return s_showsPassword; }

    void registerBtnShouldEnabled();
    void onEditing(pf::TextField *textField);
    void sendCodeToPhone();
    void getCheckCode();
    // Both countdown calls forward to the shared form, which also reports the remaining time
    // through timeout().
    void startTimerCountDown() { m_form.startTimerCountDown(); }
    void stopTimer() { m_form.stopTimer(); }
    void registerClick();
    void registerUser(const QString &token);
    void showPwd();
    void back();
    void gotoRead();
    void readBtnClick();

    void backPressed(pf::Control *sender) override;
    bool textFieldShouldReturn(pf::TextField *textField) override;

    int timeout() const { return m_form.timeout(); }
    // These hold trimmed values from the last edit or register step. After registerUser, code()
    // returns the invitation text rather than the SMS code.
    QString phone() const { return m_phone; }
    QString pwd() const { return m_pwd; }
    QString code() const { return m_code; }

    pf::ScrollView *sv() const { return m_form.scrollView(); }
    pf::TextField *phoneTextField() const { return m_form.phoneField(); }
    pf::TextField *codeTextField() const { return m_form.codeField(); }
    pf::TextField *pwdTextField() const { return m_pwdField; }
    pf::TextField *inviterTextField() const { return m_inviterField; }
    pf::Button *codeBtn() const { return m_form.codeButton(); }
    pf::Button *registerBtn() const { return m_registerBtn; }
    pf::Button *showPwdBtn() const { return m_showPwdBtn; }
    pf::Button *readBtn() const { return m_readBtn; }
    pf::Button *agreementBtn() const { return m_agreementBtn; }
    // This is the small tip label next to the round brand-coloured image; both are hidden when
    // isHiddenTips is set before loading.
    pf::Label *codeFromBgServiceLbl() const { return m_codeTipLbl; }
    pf::ImageView *codeTipsImage() const { return m_codeTipImage; }

private:
    void buildViews();
    void loginAfterRegister();
    // It is static and captures only the user ID, so its reply handler never touches this
    // controller, which may already be popped.
    static void readCommunityAddress(const QString &userId);

    // There is one value for all instances, and showPwd toggles it.
    static inline bool s_showsPassword = false;

    bool m_isHiddenTips = false;
    QString m_phone;
    QString m_pwd;
    QString m_code;

    QPointer<pf::ImageView> m_background;
    QPointer<pf::TextField> m_pwdField;
    QPointer<pf::TextField> m_inviterField;
    QPointer<pf::Button> m_registerBtn;
    QPointer<pf::Button> m_showPwdBtn;
    QPointer<pf::Button> m_readBtn;
    QPointer<pf::Button> m_agreementBtn;
    QPointer<pf::Label> m_codeTipLbl;
    QPointer<pf::ImageView> m_codeTipImage;
    // The form owns the phone and code fields, the code button, the scroll view and the countdown
    // that the accessors above forward to.
    SmsCodeForm m_form{this};
};
