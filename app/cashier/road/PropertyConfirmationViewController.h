// The cashier of a property-fee order ("订单确认"): the address, the ticked bill months with their
// totals and the amounts after the channel's discount, which it works out again from the bills; the
// order is made under a blocking HUD.
#pragma once

#include "app/cashier/road/CashierViewController.h"
#include "app/propertyfee/records/Item.h"

class PropertyConfirmationViewController : public CashierViewController {
    Q_OBJECT
public:
    const CashierRoad &road() const override { return CashierRoads::propertyFees(); }

    // Set by the order confirmation.
    QList<Item> arrearArr;
    float sum = 0; // the ticked months before any discount
    QString discount;
    QString address;
    QString community_id;
    QString skyvane_id;
    QString build;
    QString room;
    QString customer_name;
    QString skyvane_building;
    QString skyvane_unit;
    QString red_packet_pay;

    // Worked out when the page is drawn: `sum` and the discounted total, both "%.2f".
    QString amount;
    QString countPayStr;

    // The pay tap runs it: creates the property-fee order and pays it on the chosen channel; nothing while a
    // payment is under way.
    virtual void fetchPropertyFees() { sendOrder(); }

protected:
    void createOrder() override { fetchPropertyFees(); }
    qreal drawOrderRows() override;
    BaseHttpClient::Params orderForm() const override;
    TenpayAmounts tenpayAmounts() const override;
};
