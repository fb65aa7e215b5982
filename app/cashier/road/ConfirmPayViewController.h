// The cashier of an electricity purchase ("订单确认"): seven rows with the meter card, the amount after the
// channel's parking discount (which no row shows) and the red packet, laid out again at every appearance.
#pragma once

#include "app/cashier/road/CashierViewController.h"

class ConfirmPayViewController : public CashierViewController {
    Q_OBJECT
public:
    const CashierRoad &road() const override { return CashierRoads::electricity(); }

    // Set by the electricity purchase.
    QString meter;
    QString meter_address;
    QString customer_name;
    QString community_id;
    QString room;
    QString build;
    QString strSurePay; // the purchase, "%.2f"
    QString discount;
    QString period; // the purchase in whole yuan
    QString strRedPacket;
    QString note; // not sent: the order says "no"

    // The discounted amount, "%.2f", worked out at every layout.
    QString amount;

    void tableViewHeight(int height) override;

protected:
    qreal drawOrderRows() override;
    BaseHttpClient::Params orderForm() const override;
    TenpayAmounts tenpayAmounts() const override { return lessRedPacket(amount, amount, strRedPacket); }
};
