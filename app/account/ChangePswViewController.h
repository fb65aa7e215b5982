// Changing the logged-in user's password: the old one and the new one. Saved credentials of the user
// follow the new password.
#pragma once

#include "app/shell/PVBaseViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"

#include <QPointer>

class ChangePswViewController : public PVBaseViewController {
    Q_OBJECT
public:
    // Shown when the server refuses without saying why.
    static inline const QString kWrongPassword = QStringLiteral("旧密码错误");

    ChangePswViewController();
    ~ChangePswViewController() override;

    void viewDidLoad() override;

    void submitClicked();
    void bgClicked();
    void backClicked();
    void backPressed(pf::Control *sender) override;

    pf::ScrollView *sv() const { return m_sv; }
    pf::Control *control() const { return m_control; }
    pf::TextField *txtOld() const { return m_txtOld; }
    pf::TextField *txtPsw() const { return m_txtPsw; }
    pf::Button *submitBtn() const { return m_submitBtn; }

private:
    void buildViews();
    static void followNewPassword(const QString &password);

    QPointer<pf::ScrollView> m_sv;
    QPointer<pf::Control> m_control;
    QPointer<pf::TextField> m_txtOld;
    QPointer<pf::TextField> m_txtPsw;
    QPointer<pf::Button> m_submitBtn;
};
