// The base of the fee-entry screens that offer red packets and pay channels before a cashier: it runs the
// red-packet switch (and the balance when it is on) before the screen's own data, asks the switch again
// before paying with a red packet entered (refusing when it is now off), builds the `FeeEntryPanel` from
// the channel reply, lifts the red-packet field above the keyboard while it is edited, and checks the chosen
// channel against the UnionPay limit. A screen supplies its `FeeEntryRules` and its own steps.
#pragma once

#include "app/cashier/entry/FeeEntryPanel.h"
#include "app/shell/BaseViewController.h"
#include "app/shell/ScreenRequests.h"
#include "platform/ui/KeyboardLift.h"

#include <QPointer>
#include <optional>

namespace pf {
class ScrollView;
} // namespace pf

struct FeeEntryRules {
    QString title = {};
    QString switchPath = QStringLiteral("/1.0/getPropertySwitch");
    int switchTag = 1003;
    int balanceTag = 1004;
    int channelTag = 1002;
    bool reloadOnAppear = false;
    QString zeroSumToast = {}; // when the red-packet field is started with nothing to pay
    FeeEntryPanel::Options panel = {};
    bool switchOnLoad = true;     // false: the screen asks the switch itself once it has its data
    bool recheckOnAmount = false; // the re-check runs for a red packet above 0, not for any text
};

class FeeEntryViewController : public BaseViewController {
    Q_OBJECT
public:
    static inline const QString kChannelsPath = QStringLiteral("/1.0/payment?v=2");

    FeeEntryViewController();
    ~FeeEntryViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void backPressed(pf::Control *sender) override;
    void reponseDatas(const QJsonObject &data, int tag) override;

    void getPropertySwitch();
    void fetchCustomerBalance();
    void getUserDataPayment();
    // The pay button (tag 23): the screen's own checks, then the switch asked again when red packets are
    // entered, else the hand-over.
    void buttonEvents(int tag);
    // The pay road after the screen's own checks: the re-check when it applies, then the hand-over.
    void continuePay();
    // The red-packet hint; puts the keyboard away unless the screen opens its rules page.
    virtual void didPressedShowHow();
    // Ends editing; the lifted content comes back as the keyboard goes.
    virtual void resignKeyboard();
    void showAlertMsg(const QString &message);

    bool isSwitch = false;
    bool isPayOrStart = false;
    QString strBalance;

    virtual const FeeEntryRules &rules() const = 0;

    pf::ScrollView *scrollView() const { return m_scrollView; }
    FeeEntryPanel *panel() const { return m_panel; }
    // The red-packet field's text; empty before the panel exists.
    QString redPacketText() const;

protected:
    // Resets the screen's fields before a load; the load then asks the switch.
    virtual void loadDefaultData() = 0;
    // The screen's own data, asked once the switch (and balance) have answered.
    virtual void loadScreenData() = 0;
    virtual void screenReply(const QJsonObject &data, int tag) = 0;
    // Where the panel goes in the scroll content; the panel's height change is passed on.
    virtual qreal panelTop() const = 0;
    virtual void panelLaidOut() = 0;
    // The sum the red packet is capped at.
    virtual float capSum() const = 0;
    // Whether the red-packet field may be edited now, as it starts; false shows the zero-sum toast and
    // disables the field.
    virtual bool redPacketMayBegin() = 0;
    // Recomputes and shows the total.
    virtual void updateTotal() = 0;
    // The hand-over after the switch allowed it; `recheckPath` when the switch was asked again.
    virtual void handOver(bool recheckPath) = 0;
    // The screen's checks before the re-check; false stops the payment (the screen may go on later with
    // `continuePay`).
    virtual bool mayPay() { return true; }

    // The chosen channel, or none: no channel at all, or "unionpay" above the limit for `amount` (the
    // alert is shown).
    std::optional<PaymentsModel> channelFor(float amount);
    // Runs the cap, then the total.
    void showOrHiddlePayWay();
    // Lifts the content as far as the red-packet field needs above the keyboard.
    void liftRedPacketField();
    void startLoad();
    void removePanel();
    void toast(const QString &text, int seconds = 1);
    qreal scrollTop() const;
    // The screen's requests: one of a kind at a time.
    ScreenRequests &requests() { return m_requests; }

private:
    void buildPanel(const QJsonArray &channels);
    void switchAnswered(const QJsonObject &data);

    QPointer<pf::ScrollView> m_scrollView;
    QPointer<FeeEntryPanel> m_panel;
    pf::KeyboardLift m_lift;
    // The switch request, on load and as the re-check before paying: one at a time.
    ScreenRequests m_requests{this};
};
