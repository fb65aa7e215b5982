// The payment-address form: region, community, building and room picked from server lists and, when the
// server's switch asks for it (or a save is answered "type" 0), the last four characters of the owner's
// ID card. It saves the address, tells its opener and pops itself. Two flavours: the payment address
// and, with `isActivity`, the offset address of the fee-offset plans.
#pragma once

#include "app/account/AddCommunityViewControllerDelegate.h"
#include "app/account/AddressCascade.h"
#include "app/shell/BaseViewController.h"
#include "app/shell/ScreenRequests.h"
#include "app/views/WeakDelegate.h"
#include "platform/ui/KeyboardLift.h"
#include "platform/ui/TextField.h"

namespace pf {
class Button;
class ScrollView;
class View;
} // namespace pf

class AddCommunityViewController : public BaseViewController, public pf::TextFieldDelegate {
    Q_OBJECT
public:
    static constexpr int kSwitchTag = 1001;
    static constexpr int kSaveTag = 20;

    AddCommunityViewController();
    ~AddCommunityViewController() override;

    void viewDidLoad() override;
    void reponseDatas(const QJsonObject &data, int tag) override;
    void requestDidFinish(int tag, RequestOutcome outcome) override;
    void backPressed(pf::Control *sender) override;

    void textFieldDidBeginEditing(pf::TextField *textField) override;
    bool textFieldShouldReturn(pf::TextField *textField) override;

    void setDelegate(AddCommunityViewControllerDelegate *delegate) { m_delegate = delegate; }
    bool isActivity = false;

    bool isHaveIDCard() const { return m_isHaveIDCard; }
    AddressCascade *cascade() const { return m_cascade; }
    pf::TextField *textNum() const { return m_textNum; }
    pf::ScrollView *scrollView() const { return m_scrollView; }
    pf::Button *finishButton() const { return m_finishButton; }
    pf::Button *reloadButton() const { return m_reload; }

private:
    // Asks whether the form has the ID row; the form is built when it answers.
    void loadSwitch();
    void layoutForm();
    void addIdRow();
    void save();
    void postSave();
    void saveAnswered(const QJsonObject &data);
    qreal top() const;

    WeakDelegate<AddCommunityViewControllerDelegate> m_delegate;
    AddressCascade *m_cascade = nullptr;
    bool m_isHaveIDCard = false;
    pf::ScrollView *m_scrollView = nullptr;
    QPointer<pf::TextField> m_textNum;
    pf::Button *m_finishButton = nullptr;
    pf::Button *m_reload = nullptr;
    pf::View *m_tips = nullptr;
    pf::KeyboardLift m_lift;
    ScreenRequests m_requests{this};
};
