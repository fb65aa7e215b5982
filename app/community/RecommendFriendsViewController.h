// The compact invitation ("邀请注册") of the home grid: a picture, the number field and one send button;
// any non-empty number is sent, and a sent invitation shows as a toast.
#pragma once

#include "app/community/InviteFormViewController.h"
#include "platform/ui/KeyboardLift.h"

class RecommendFriendsViewController : public InviteFormViewController {
    Q_OBJECT
public:
    static inline const QString kPageName = QStringLiteral("RecommendFriendsView");

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void sendButtonPressed();

    bool textFieldShouldBeginEditing(pf::TextField *textField) override;

protected:
    void invitationSent() override;

private:
    pf::KeyboardLift m_lift;
};
