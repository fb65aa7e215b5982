// The shop's cashier ("选择支付方式"): the opener hands in a shop order's number and amounts; the resident
// picks a channel and confirms. The order is paid under a payment number asked for it, on the channel
// road's shop row; its back button and its result page return to the root screen.
#pragma once

#include "app/cashier/road/CashierViewController.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <QJsonArray>

namespace pf {
class TableView;
} // namespace pf

class PayWayViewController : public CashierViewController,
                             public pf::TableViewDataSource,
                             public pf::TableViewDelegate {
    Q_OBJECT
    Q_PROPERTY(QString strSN MEMBER strSN)
    Q_PROPERTY(QString strPay MEMBER strPay)
    Q_PROPERTY(QString strRedPay MEMBER strRedPay)
public:
    static constexpr int kChannelsTag = 1001;

    ~PayWayViewController() override;

    const CashierRoad &road() const override { return CashierRoads::shop(); }
    void viewDidLoad() override;
    void didPressedSure();

    QString strSN;
    QString strPay;
    QString strRedPay;

    int iSelect = 0;
    const QJsonArray &arrPayList() const { return m_arrPayList; }
    pf::TableView *tableViewPay() const { return m_tableViewPay; }
    pf::Button *btnSure() const { return m_btnSure; }

    int numberOfRowsInSection(pf::TableView *tableView, int section) override;
    pf::TableViewCell *cellForRowAtIndexPath(pf::TableView *tableView,
                                             const pf::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(pf::TableView *, const pf::IndexPath &) override { return 60; }
    void didSelectRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath) override;

protected:
    qreal drawOrderRows() override;
    TenpayAmounts tenpayAmounts() const override { return {strPay, strRedPay, strPay}; }
    QString existingOrderSN() const override { return strSN; }
    float limitAmount() const override;

private:
    void fetchUserDataPayment();
    void chooseRow(int row);

    QJsonArray m_arrPayList;
    QPointer<pf::TableView> m_tableViewPay;
    QPointer<pf::Button> m_btnSure;
};
