// The cashier of a prepayment of property fees ("订单确认"): the address and five rows; a prepayment takes
// no channel discount, so the discount row always reads "￥0.00".
#pragma once

#include "app/cashier/road/CashierViewController.h"

class UnitePayViewController : public CashierViewController {
    Q_OBJECT
public:
    const CashierRoad &road() const override { return CashierRoads::prepayment(); }

    // Set by the prepayment screen.
    QString address;
    QString community_id;
    QString build;
    QString room;
    QString customer_name;
    QString skyvane_building;
    QString skyvane_unit;
    QString skyvane_id; // not sent: the prepayment order does not name the house
    float sum = 0;
    QString discount; // not applied
    QString strRedBag;

    // Worked out when the page is drawn: `sum` "%.2f", and the "实缴金额 :" text.
    QString amount;
    QString countPayStr;

    // The pay tap runs it: creates the prepayment order and pays it on the chosen channel; nothing while a
    // payment is under way.
    virtual void fetchOrderCreate() { sendOrder(); }

protected:
    void createOrder() override { fetchOrderCreate(); }
    qreal drawOrderRows() override;
    BaseHttpClient::Params orderForm() const override;
    TenpayAmounts tenpayAmounts() const override;
};
