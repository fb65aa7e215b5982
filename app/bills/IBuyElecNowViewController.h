// The electricity purchase ("购买充值卡") for one meter card: one of twelve fixed amounts, then the red
// packets and channels of the fee entry, priced like parking (the channel's parking discount and the
// parking switch); paying hands the purchase to the electricity cashier.
#pragma once

#include "app/bills/ParkingPricedEntry.h"
#include "app/views/ColorPopupView.h"
#include "platform/ui/Label.h"

#include <QJsonArray>

class IBuyElecNowViewController : public ParkingPricedEntry, public ColorPopupViewDelegate {
    Q_OBJECT
public:
    static constexpr int kCardsTag = 200;
    static constexpr int kCustomerTag = 100;
    static constexpr int kAmountRowTag = 3;
    static constexpr int kAmountPickerTag = 7;
    static inline const QString kPageName = QStringLiteral("IBuyElecNowView");
    static const QList<int> &amounts();

    IBuyElecNowViewController();
    ~IBuyElecNowViewController() override;

    const FeeEntryRules &rules() const override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // Set by the opener.
    QString recMeter;
    QString recMeter_address;
    QString recCustomer_name;

    int selectedMoney = 0;
    QString community_id;
    QString room;
    QString build;

    void popupView(ColorPopupView *popup, int selectItemIndex) override;
    void didPressedShowHow() override;

    pf::Label *amountLabel() const { return m_amount; }
    pf::Label *needPayLabel() const { return m_needPay; }
    ColorPopupView *popup() const { return m_popup; }

protected:
    void loadDefaultData() override;
    void loadScreenData() override { getUserDataPayment(); }
    void screenReply(const QJsonObject &data, int tag) override;
    qreal panelTop() const override { return 235; }
    bool redPacketMayBegin() override;
    void showDue() override;
    bool mayPay() override;
    void handOver(bool recheckPath) override;

private:
    void createUpperView();
    void drawCardPanel();
    void cardsAnswered(const QJsonArray &cards);

    QPointer<pf::Label> m_amount;
    QPointer<pf::Label> m_needPay;
    QPointer<ColorPopupView> m_popup;
};
