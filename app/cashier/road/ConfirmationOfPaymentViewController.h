// The cashier of a parking fee ("确认缴费信息"): eight rows with the plate, the garage type and the amount
// after the channel's parking discount, laid out again at every appearance.
#pragma once

#include "app/cashier/road/CashierViewController.h"

class ConfirmationOfPaymentViewController : public CashierViewController {
    Q_OBJECT
public:
    const CashierRoad &road() const override { return CashierRoads::parking(); }

    // Set by the parking fee entry.
    QString address;
    QString car_number;
    QString type_id;
    QString typeName;
    QString strSurePay; // before the discount, "%.2f"
    QString discount;
    QString community_id;
    QString room;
    QString build_id;
    QString period;
    QString strRedPacket;
    QString note; // not sent: the order says "no"

    // The discounted amount, "%.2f", worked out at every layout.
    QString amount;

    // The pay tap runs it: creates the parking order and pays it on the chosen channel; nothing while a
    // payment is under way.
    virtual void fetchParkingFees() { sendOrder(); }

protected:
    void createOrder() override { fetchParkingFees(); }
    qreal drawOrderRows() override;
    BaseHttpClient::Params orderForm() const override;
    TenpayAmounts tenpayAmounts() const override { return lessRedPacket(amount, amount, strRedPacket); }
};
