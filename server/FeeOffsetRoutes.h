// The fee-offset plans on the local server, seeded from "state/feeoffset.json":
//  - GET "/1.0/balance/advancePayfee?v=1" ("room_id"): a JSON list whose first element holds the room's
//    monthly "fee", "state" and its plans "activityList" (the seed's "rooms", else "defaultRoom");
//  - GET "/1.0/activity/checkRepeatOrder" ("model", "skyvane_unit"): "verify" 1 when the unit holds an
//    order of that kind that is paid, else 0;
//  - POST "/1.0/activity/orderCreate", "orderPayCreate" and "parkingFeesOrderCreate": a new unpaid order
//    of the plan "rate_id" with its pay page ("url") and number ("SN"); an unknown plan, or an "amount"
//    other than the plan's "invest_money" printed as the app prints it ("%.2f" of the single-precision
//    value), is refused with a "reason";
//  - GET "/1.0/activity/checkPropertyPaycan" and "checkParkingPropertyPaycan" ("ordersn"): "is_can_click"
//    "ok" for an unpaid order, "no" for a paid one, nothing for an unknown one;
//  - GET "/1.0/activity/activityPayAnBangSafe" ("ordersn"): "ok" 1 with the insurer's "msg", "title" and
//    "url" once the order is paid, else "ok" 0; GET "/1.0/activity/lookUpOrderUrl": the order's "url";
//  - GET "/1.0/activity/activityOrderList" ("model", "page", "pagesize"): the orders of the kind, newest
//    first, under "activityList", each with its one time "payTime": when it was paid, else when it was
//    ordered (by the server's clock);
//  - GET "/1.0/activity/getSuccessFlag", "getSuccessFlagArrear" and "getSuccessFlagParking": "verify" 1
//    when the resident holds a successful order (status "99") of the property-fee, past-due or parking
//    kind, else 0;
//  - GET "/1.0/activity/totalInvestmentmingxi" ("model"): the totals of the kind's successful orders under
//    "resultData": "totalInvestAmount" and "hasPrincipal" their amounts, "totalInterestAmount" and
//    "recievedInterest" their plans' "earnings", "withdrawalAmount" both (what the plans return at their
//    end), "recivedPrincipal" and "freezeAmount" 0, each as text with two decimals;
//  - GET "/1.0/activity/investmentDetails" ("model"): one entry of the kind's successful orders each, newest
//    first, under "resultData": the order's address and amount, its plan's earnings, both together and
//    the plan's period;
//  - GET "/1.0/activity/propertyFeeCostDetail" ("order_id", the "id" of an order's row): a successful
//    property-fee order's "payAmount", the monthly offset its order named ("reduction"; else its room's
//    monthly fee) as "discountPerMonth" and one entry a month of the plan's period, "已冲抵" before the
//    server's current month and "待冲抵" from it on; "status" 1, or 0 for any other order;
//  - GET "/1.0/activity/propertyArrearCostDetail" ("order_id"): a successful past-due order's "payAmount",
//    what it offsets (its order's "reduction" as the plan screen showed it, else the sum of its bills) as
//    "discountPerMonth", and the bills its order named (as they were then) under "arrearlist", each
//    "已冲抵" once the plan's months before the server's current one have offset their share of that
//    amount up to it and every bill before it, else "待冲抵"; "pay_or_not" 1, or 0 for any other order;
//  - GET "/1.0/arrears?v=3" ("address_id"): the past-due bills of an offset address, the same unpaid bills
//    of its room as the property fees answer (so a month paid there is gone here), their sum as
//    "totalMoney" and the seed's "pastDuePlans" of the address; "total" 0 for an address without any;
//  - GET "/1.0/activity/parkingFeesActivity" ("reduction", "community_id"): the parking plans of every
//    duration, each with its "month";
//  - POST "/1.0/activity/checkParkingRepeatOrder" ("car_number"): "verify" 1 for a plate of the seed's
//    "joinedPlates" or with a successful parking order, else 0;
//  - unsigned on the API server (the plan documents' host): "/rule.html", "/rulephone.html" and
//    "/xieyiphone<plan id>.html";
//  - on the server's port of pages (ApiServer::pagesBaseUrl), an origin of its own: the pay page
//    "/planpay/<page token>", a payment stand-in showing the order with "确认支付" ("?action=pay": the
//    order is paid) and "模拟支付失败" ("?action=fail": it stays unpaid), and the insurer's page
//    "/insurance". Each order has a random page token of its own, kept with it (an order kept without
//    one gets one), so that its page's address names the order, and so its resident, alone: the page acts
//    for that resident whoever signed last, and answers before and after a restart (the port of pages is
//    kept with the state). A payment there is kept as every request's change is, in the request's one
//    transaction; one that cannot be kept leaves the order unpaid and the page says, with status 500,
//    that the payment was not made. An address of no order, and every other refusal, is a page in words.
// The orders are kept, and the next order's count comes from them: the number of an order is "PA", the
// date and 5000 plus the count, and no order is ever removed, so a restored count continues past every
// order kept and no number is given twice, on another day neither.
#pragma once

#include "server/ApiReply.h"
#include "server/RecordedRequest.h"
#include "server/StateRoutes.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>

namespace server {

class PropertyFeeRoutes;

class FeeOffsetRoutes : public StateRoutes {
public:
    explicit FeeOffsetRoutes(PropertyFeeRoutes &propertyFees);
    ~FeeOffsetRoutes() override;

    QString name() const override { return QStringLiteral("feeoffset"); }
    void install(ApiServer &server, const QJsonObject &seed) override;
    QJsonObject saved() const override;
    void restore(const QJsonObject &saved) override;
    bool claims(const RecordedRequest &request) const override;

private:
    struct PlanOrder {
        QString sn;
        QString model;
        QString rateId;
        QString unit;
        QString amount;
        QString statusName;
        QString status;
        QString payTime; // when it was paid, else when it was ordered: "yyyy-MM-dd HH:mm:ss"
        QString address;
        QString carNumber;
        QString page;      // the random token its pay page's address names
        QString reduction; // the monthly offset the order's screens showed ("reduction"), as sent
        QJsonArray bills;  // of a past-due order: {"date", "tollitemname", "amount"} of each bill it offsets
        bool paid() const;
        bool succeeded() const { return status == QLatin1String("99"); }
        // The order's "id" in the lists, by which its cost detail is asked.
        QString id() const { return sn.right(4); }
    };

    ApiReply monthFee(const RecordedRequest &request) const;
    ApiReply repeat(const RecordedRequest &request) const;
    ApiReply createOrder(const RecordedRequest &request, const QString &model);
    ApiReply payCheck(const RecordedRequest &request);
    ApiReply insurance(const RecordedRequest &request);
    ApiReply orderUrl(const RecordedRequest &request);
    ApiReply orderList(const RecordedRequest &request) const;
    ApiReply successFlag(const QString &model) const;
    ApiReply totals(const RecordedRequest &request) const;
    ApiReply investments(const RecordedRequest &request) const;
    ApiReply propertyFeeDetail(const RecordedRequest &request) const;
    ApiReply pastDueDetail(const RecordedRequest &request) const;
    // The successful orders of `model`, newest first.
    QList<const PlanOrder *> succeededOrders(const QString &model) const;
    // The successful order of `model` whose "id" the request's "order_id" names; null for none.
    const PlanOrder *succeededOrder(const RecordedRequest &request, const QString &model) const;
    // How many months of `plan`'s period came before the server's current month.
    int monthsPast(const QJsonObject &plan) const;
    ApiReply pastDue(const RecordedRequest &request) const;
    ApiReply parkingPlans() const;
    ApiReply parkingRepeat(const RecordedRequest &request) const;
    QJsonArray plansOf(const QJsonArray &ids) const;
    QJsonObject plan(const QString &id) const;
    // The seed's entry of `room` ("fee", "plans"), or its "defaultRoom".
    QJsonObject roomEntry(const QString &room) const;
    PlanOrder *find(const QString &sn);
    // The order whose pay page `token` names; null for none.
    const PlanOrder *withPage(const QString &token) const;
    // The server's clock's time as the orders' "payTime" writes it.
    QString nowText() const;
    // The address of the order's pay page.
    QString payPage(const PlanOrder &order) const;
    ApiReply answerPayPage(const RecordedRequest &request);

    PropertyFeeRoutes &m_propertyFees;
    ApiServer *m_server = nullptr;
    QJsonArray m_plans;
    QJsonObject m_rooms;
    QJsonObject m_defaultRoom;
    QJsonObject m_insurance;
    QJsonObject m_pastDuePlans;
    QStringList m_joinedPlates;
    QList<PlanOrder> m_orders;
    int m_nextOrder = 1;
};

} // namespace server
