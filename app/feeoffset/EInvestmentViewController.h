// "订单确认": the pay step of an order just created. It sums up the order and, with "去预存", checks that
// the order may still be paid and opens its pay page; back from the page it asks whether the payment is
// done and then asks the server for the result and the insurer's offer.
#pragma once

#include "app/feeoffset/PlanHandOver.h"
#include "app/shell/BaseViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

#include <QPointer>

class PayCheckFlow;

class EInvestmentViewController : public BaseViewController {
    Q_OBJECT
public:
    EInvestmentViewController();
    ~EInvestmentViewController() override;

    // What the order confirmation hands over.
    PlanHandOver handOver;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void backPressed(pf::Control *sender) override;
    void creatBaseView();
    void showTheDetailData();
    void buttonClicked();
    void reponseDatas(const QJsonObject &data, int tag) override;

    PayCheckFlow *flow() const { return m_flow; }

private:
    bool isParking() const;

    PayCheckFlow *m_flow = nullptr;
    QPointer<pf::Label> m_addressLabel;
    QPointer<pf::Label> m_carNumberLabel;
    QPointer<pf::Label> m_monthReduceLabel;
    QPointer<pf::Label> m_reduceTimeLabel;
    QPointer<pf::Label> m_profitLabel;
    QPointer<pf::Label> m_investMoneyLabel;
    QPointer<pf::Label> m_totalMoneyLabel;
};
