// The phone top-up ("手机充值"): the red-packet switch (and the balance when it is on), then the channels,
// then the form. The pay button asks the switch again when red packets were on at opening, creates a
// top-up order and runs the chosen channel on the channel road's top-up row.
#pragma once

#include "app/bills/MobileVoucherView.h"
#include "app/cashier/road/CashierViewController.h"
#include "platform/ui/KeyboardLift.h"

#include <QPointer>

class VoucherCenterViewController : public CashierViewController {
    Q_OBJECT
public:
    static constexpr int kSwitchTag = 1003;
    static constexpr int kBalanceTag = 1004;
    static constexpr int kChannelsTag = 1001;
    static constexpr int kFaceValuesTag = 5;
    static constexpr int kDetailsTag = 6;
    static inline const QString kRuleScreen = QStringLiteral("RedBagExplainViewController");

    const CashierRoad &road() const override { return CashierRoads::topUp(); }
    void viewDidLoad() override;

    void loadDefaultData();
    // The pay button of the form.
    void submitOrder();
    void showHow();

    bool isSwitch = false;
    bool isPayOrStart = false;
    QString strBalance;
    QString strRedBagPay;

    MobileVoucherView *mobileVoucherView() const { return m_form; }
    // Whether the switch is being asked again before paying.
    bool isRechecking() const { return m_rechecking; }

protected:
    qreal drawOrderRows() override { return 0; }
    BaseHttpClient::Params orderForm() const override;
    TenpayAmounts tenpayAmounts() const override;

private:
    void ask(const QString &path, int tag);
    void answered(const QJsonObject &data, int tag);
    void switchAnswered(const QJsonObject &data);
    void createBaseView(const QJsonArray &channels);
    void fitContent();

    QPointer<MobileVoucherView> m_form;
    pf::KeyboardLift m_lift;
    bool m_rechecking = false;
};
