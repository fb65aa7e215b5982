// The shop of the local server, seeded from "state/shop.json":
//  - GET "/1.0/goods_cheap" ("page", "pagesize"): "goods", the list entries of that page;
//    GET "/1.0/cheapGoods/{id}": the goods' fields at the top level;
//  - GET "/1.0/order" ("page", "pagesize"): the purchase records under "orders";
//    GET "/1.0/order/{id}": one purchase's fields at the top level;
//  - GET "/1.0/paySN" ("order_sn"): a payment number ("pay_sn") for an unpaid shop order of the payment
//    order store, itself an order of the store that the channels pay; a paid, cancelled or unknown order is
//    refused. The order is paid once, under whichever of its numbers is paid first: a payment number paid
//    pays the shop order with it, the order's own number paid pays it alone, and every other number of it
//    is cancelled, so that no channel pays the order twice;
//  - GET "/1.0/integralShopPaySN" ("pay_sn"): the shop orders a payment number covers under "payOrder",
//    each with the status the store has for it (a paid payment number pays them all), its "statusName" and
//    "pay_time", when it was paid here ("0" for one not paid here).
// The payment numbers given out are kept with the orders they cover (the numbers themselves are orders of
// the payment order store, which keeps its own count).
#pragma once

#include "server/ApiReply.h"
#include "server/RecordedRequest.h"
#include "server/StateRoutes.h"

#include <QHash>
#include <QJsonArray>
#include <QStringList>

namespace server {

class PaymentRoutes;
struct Order;

class ShopRoutes : public StateRoutes {
public:
    explicit ShopRoutes(PaymentRoutes &payments) : m_payments(payments) {}

    QString name() const override { return QStringLiteral("shop"); }
    void install(ApiServer &server, const QJsonObject &seed) override;
    QJsonObject saved() const override;
    void restore(const QJsonObject &saved) override;

private:
    ApiReply goodsPage(const RecordedRequest &request) const;
    ApiReply purchasePage(const RecordedRequest &request) const;
    ApiReply paymentNumber(const RecordedRequest &request);
    ApiReply coveredOrders(const RecordedRequest &request);
    void paymentNumberPaid(const Order &payment);
    // The shop orders `order` pays: those a payment number covers, a shop order itself, nothing for an order
    // of another kind.
    QStringList coveredBy(const Order &order) const;

    PaymentRoutes &m_payments;
    QJsonArray m_goods;
    QJsonArray m_purchases;
    QJsonObject m_shopOrders;             // order number → the entry of "payOrder"
    QHash<QString, QStringList> m_paySNs; // payment number → the shop orders it covers
};

} // namespace server
