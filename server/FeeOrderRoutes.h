// The fee orders of the local server, seeded from "state/feeorders.json": the red-packet switch and the
// residents' red-packet balances, prepayment fees by months, and the four order creations. The app
// works out "amount", "bank_pay" and "red_packet_pay" itself and form bodies are not signed, so every
// order is worked out again here with the server's own single-precision arithmetic and refused
// ("result" 1 with a "reason") when a figure differs:
//  - GET "/1.0/getPropertySwitch" and "/1.0/getParkingSwitch": "verify"; GET "/1.0/customerBalance": the
//    resident's "balance"; GET "/1.0/parkingFeesType" ("community_id"): that community's "parkingTypes";
//  - GET "/1.0/balance/advancePayfee" ("room_id", "month" 1, 3, 6 or 12): a JSON list with the fee;
//  - POST "/1.0/propertyFees": the bills of "skyvane_bills" of the room "skyvane_unit", category 4
//    discounted by the channel's property factor; POST "/1.0/balance/orderCreate": a positive
//    prepayment; POST "/1.0/parkingFees": the garage type's fee times "period", and POST
//    "/1.0/powerFees": "period" yuan, both discounted by the channel's parking factor.
// The phone top-up: GET "/1.0/getTelRechargeSwitch", "/1.0/parValue" (the face values) and
// "/1.0/mobInfo" ("mobile", "facevalue": the number's region and the face value's price); POST
// "/1.0/recharge" checks "incomePrice" against the face value's price and "bank_pay" against the price
// less the red packet, and answers the order's number as "sn".
// Red packets are taken from the balance when the order is made (and listed among the spent ones); an order
// they cover answers "use_bank_or_not" "0" and is paid at once. An order whose payment fails can no longer
// be paid: its red packets come back to the balance and leave the spent list, once. A paid property-fee order
// takes its bills out of the arrears and cancels every other unpaid order naming one of them (a bill is paid
// once; their red packets come back the same way), and a paid prepayment ("skyvane_unit" its room) adds to
// the room's prepaid balance. Each order keeps in its record what the fee records show of it: the channel's
// "payment_id", the resident's "CustomerName" and "customerAdress", the "car_num" and "create_time" (by the
// server's clock).
#pragma once

#include "server/ApiReply.h"
#include "server/RecordedRequest.h"
#include "server/StateRoutes.h"

#include <QJsonArray>
#include <QJsonObject>
#include <optional>

namespace server {

class PaymentRoutes;
class PropertyFeeRoutes;
class RedPacketRoutes;
struct Order;

class FeeOrderRoutes : public StateRoutes {
public:
    FeeOrderRoutes(PaymentRoutes &payments, PropertyFeeRoutes &propertyFees, RedPacketRoutes &redPackets)
        : m_payments(payments), m_propertyFees(propertyFees), m_redPacketLists(redPackets)
    {}

    QString name() const override { return QStringLiteral("feeorders"); }
    void install(ApiServer &server, const QJsonObject &seed) override;
    QJsonObject saved() const override { return QJsonObject{{QStringLiteral("redPackets"), m_redPackets}}; }
    void restore(const QJsonObject &saved) override;

    // The red-packet balance of the resident the requests answer for ("164.00"), which every order
    // takes its red packets from.
    QString redPacketBalance() const;

    // The discount rule as the server applies it: the fee itself for a factor of exactly 1, else the
    // single-precision product, one cent added for a third decimal of 7 to 9 (or 5 with a fourth
    // decimal), then cut down to two decimals.
    static float discounted(float fee, float factor);

private:
    ApiReply balance() const;
    ApiReply parkingTypes(const RecordedRequest &request) const;
    ApiReply advancePayfee(const RecordedRequest &request) const;
    ApiReply propertyFees(const RecordedRequest &request);
    ApiReply prepayment(const RecordedRequest &request);
    ApiReply parkingFees(const RecordedRequest &request);
    ApiReply powerFees(const RecordedRequest &request);
    ApiReply faceValues() const;
    ApiReply mobileInfo(const RecordedRequest &request) const;
    ApiReply recharge(const RecordedRequest &request);
    // The price text of a face value; empty for one not offered.
    QString priceOf(const QString &faceValue) const;
    // Checks the amount against `expected` ("%.2f"), the red packet against the balance and the bank
    // part against both; creates the order, takes the red packet and answers the order reply.
    ApiReply create(const RecordedRequest &request, const QString &expected, Order order,
                    const QString &prefix, const QString &amountKey = QStringLiteral("amount"),
                    const QString &snKey = QStringLiteral("SN"));

    const ApiServer *m_server = nullptr;
    PaymentRoutes &m_payments;
    PropertyFeeRoutes &m_propertyFees;
    RedPacketRoutes &m_redPacketLists;
    QString m_switch;
    QString m_parkingSwitch;
    QString m_telSwitch;
    QJsonArray m_faceValues;
    QJsonObject m_regions;      // the number's first two digits → its region
    QJsonObject m_redPackets;   // mobile → balance text
    QJsonObject m_monthlyFees;  // room id → one month's prepayment
    QJsonObject m_parkingTypes; // type id → {"name", "fees", "communities"}
};

} // namespace server
