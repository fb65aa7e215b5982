/*
 * Serves the shop's goods and purchase records from the seed's arrays, and gives out payment
 * numbers: each one is a new "shop" order in the payment order store, copied from an unpaid shop
 * order, with m_paySNs mapping the number to the orders it covers. install must run first: it
 * loads the seed, rebuilds m_paySNs from the seed's "paySNs" through restore, and registers two
 * hooks on the order store. One settles the covered orders when a payment number is paid; the
 * other treats a shop order and every number covering it as one payment. coveredOrders reports the
 * covered orders' statuses and settles any still unpaid once their number is paid. saved and
 * restore round-trip only m_paySNs.
 */
#include "server/ShopRoutes.h"

#include "server/ApiServer.h"
#include "server/PaymentRoutes.h"
#include "server/RoutePath.h"

#include <algorithm>

namespace server {

namespace {

// The entries of `rows` on page `page` of `size` ("page" and "pagesize" of the request; 10 a page
// unless asked otherwise, at most 50).
QJsonArray shopPage(const QJsonArray &rows, const RecordedRequest &request)
{
    // A missing, non-numeric or sub-1 page becomes 1; a missing or non-positive pagesize becomes
    // 10 and one above 50 becomes 50. For page=3 and pagesize=20 this returns indices 40 to 59,
    // and a page past the end returns an empty array.
    const int page = std::max(1, request.queryValue(QStringLiteral("page")).value_or(QString()).toInt());
    int size = request.queryValue(QStringLiteral("pagesize")).value_or(QString()).toInt();
    size = size > 0 ? std::min(size, 50) : 10;
    QJsonArray result;
    // The start is computed in qsizetype, so a large page number cannot overflow int.
    for (qsizetype i = qsizetype(page - 1) * size; i < rows.size() && i < qsizetype(page) * size; ++i)
        result.append(rows.at(i));
    return result;
}

ApiReply shopEntryById(const QJsonArray &rows, const RecordedRequest &request)
{
    // The "id" is compared as text. The matched entry is copied with "result": 0 added, which
    // leaves `rows` unchanged; no match answers failure code 1.
    const QString id = pathId(request);
    for (const QJsonValue &value : rows) {
        if (value.toObject().value(QStringLiteral("id")).toString() == id) {
            QJsonObject entry = value.toObject();
            entry.insert(QStringLiteral("result"), 0);
            return ApiReply::json(entry);
        }
    }
    return ApiReply::failure(1, QStringLiteral("记录不存在"));
}

// Only "0", "98" and "96" get names of their own; every other status, the empty one included, gets
// the last name.
QString shopStatusName(const QString &status)
{
    if (status == QStringLiteral("0"))
        return QStringLiteral("已下单，待付款");
    if (status == QStringLiteral("98"))
        return QStringLiteral("订单已取消");
    if (status == QStringLiteral("96"))
        return QStringLiteral("支付失败");
    return QStringLiteral("已付款");
}

} // namespace

void ShopRoutes::install(ApiServer &server, const QJsonObject &seed)
{
    // The seed's arrays replace whatever an earlier install loaded, and restore then takes the
    // payment numbers from the seed's "paySNs".
    m_goods = seed.value(QStringLiteral("goods")).toArray();
    m_purchases = seed.value(QStringLiteral("orders")).toArray();
    m_shopOrders = seed.value(QStringLiteral("shopOrders")).toObject();
    restore(seed);
    m_payments.orders().addOnPaid([this](const Order &payment) { paymentNumberPaid(payment); });
    // A shop order is paid once, under whichever of its numbers is paid first: two numbers that cover one
    // shop order pay the same. A paid payment number pays the shop order it covers with it (see
    // paymentNumberPaid) rather than cancelling it.
    m_payments.orders().addSamePayment([this](const Order &paid, const Order &unpaid) {
        // Returns true when paying `paid` makes `unpaid` the same payment. With shop order S
        // covered by numbers PS1 and PS2: paying PS1 returns true for the unpaid PS2, since both
        // cover S, but false for S itself, because paymentNumberPaid pays S instead. Paying S
        // returns true for PS1 and PS2.
        if (m_paySNs.value(paid.sn).contains(unpaid.sn))
            return false;
        const QStringList covered = coveredBy(paid);
        const QStringList others = coveredBy(unpaid);
        return std::any_of(covered.cbegin(), covered.cend(),
                           [&others](const QString &sn) { return others.contains(sn); });
    });
    server.on("GET", "/1.0/goods_cheap", [this](const RecordedRequest &r) { return goodsPage(r); });
    server.on("GET", "/1.0/cheapGoods/{id}",
              [this](const RecordedRequest &r) { return shopEntryById(m_goods, r); });
    server.on("GET", "/1.0/order", [this](const RecordedRequest &r) { return purchasePage(r); });
    server.on("GET", "/1.0/order/{id}",
              [this](const RecordedRequest &r) { return shopEntryById(m_purchases, r); });
    server.on("GET", "/1.0/paySN", [this](const RecordedRequest &r) { return paymentNumber(r); });
    server.on("GET", "/1.0/integralShopPaySN", [this](const RecordedRequest &r) { return coveredOrders(r); });
}

// The goods, purchases and "payOrder" entries are not saved; they come from the seed on every
// install.
QJsonObject ShopRoutes::saved() const
{
    QJsonObject paySNs;
    for (auto it = m_paySNs.cbegin(); it != m_paySNs.cend(); ++it)
        paySNs.insert(it.key(), QJsonArray::fromStringList(it.value()));
    return QJsonObject{{QStringLiteral("paySNs"), paySNs}};
}

void ShopRoutes::restore(const QJsonObject &saved)
{
    // Cleared first, so a restore replaces the map rather than merging into it; a missing "paySNs"
    // leaves it empty.
    m_paySNs.clear();
    const QJsonObject paySNs = saved.value(QStringLiteral("paySNs")).toObject();
    for (auto it = paySNs.begin(); it != paySNs.end(); ++it) {
        for (const QJsonValue &sn : it.value().toArray())
            m_paySNs[it.key()] << sn.toString();
    }
}

ApiReply ShopRoutes::goodsPage(const RecordedRequest &request) const
{
    QJsonArray entries;
    for (const QJsonValue &value : shopPage(m_goods, request)) {
        const QJsonObject goods = value.toObject();
        QJsonObject entry;
        for (const char *key : {"id", "name", "market_price", "customer_price", "goodImgUrl"})
            entry.insert(QLatin1String(key), goods.value(QLatin1String(key)));
        entries.append(entry);
    }
    return ApiReply::json(QJsonObject{{QStringLiteral("result"), 0}, {QStringLiteral("goods"), entries}});
}

ApiReply ShopRoutes::purchasePage(const RecordedRequest &request) const
{
    return ApiReply::json(QJsonObject{{QStringLiteral("result"), 0},
                                      {QStringLiteral("orders"), shopPage(m_purchases, request)}});
}

ApiReply ShopRoutes::paymentNumber(const RecordedRequest &request)
{
    OrderStore &store = m_payments.orders();
    const QString sn = request.queryValue(QStringLiteral("order_sn")).value_or(QString());
    const Order *order = store.find(sn);
    // A missing order, or one of another kind, gets the same refusal.
    if (!order || order->kind != QStringLiteral("shop"))
        return ApiReply::failure(1, QStringLiteral("订单不存在"));
    if (!order->isUnpaid())
        return ApiReply::failure(1, QStringLiteral("订单已支付"));
    // The amount and its split between bank and red packets are copied, so the new number charges
    // what the order does; paidTime is not copied.
    Order payment;
    payment.kind = QStringLiteral("shop");
    payment.amount = order->amount;
    payment.bankPay = order->bankPay;
    payment.redPacketPay = order->redPacketPay;
    payment.modelNames = order->modelNames;
    // Each call makes a new number, and earlier numbers for the same order stay in m_paySNs, so
    // one order may have several.
    const QString paySN = store.add(payment, QStringLiteral("PS")).sn;
    m_paySNs[paySN] = QStringList{sn};
    return ApiReply::json(QJsonObject{{QStringLiteral("result"), 0}, {QStringLiteral("pay_sn"), paySN}});
}

QStringList ShopRoutes::coveredBy(const Order &order) const
{
    // A payment number covers the orders listed for it. A "shop" order that is not a key covers
    // only itself, and an order of any other kind covers nothing.
    if (const auto found = m_paySNs.constFind(order.sn); found != m_paySNs.cend())
        return *found;
    if (order.kind == QStringLiteral("shop"))
        return {order.sn};
    return {};
}

// The shop orders a paid payment number covers are paid with it.
void ShopRoutes::paymentNumberPaid(const Order &payment)
{
    OrderStore &store = m_payments.orders();
    // value() gives an empty list for a number not given out here, so paying an ordinary order
    // does nothing in this method.
    for (const QString &sn : m_paySNs.value(payment.sn)) {
        Order *order = store.find(sn);
        if (order && order->isUnpaid()) {
            // Orders already paid or cancelled are left as they are; each settled order takes the
            // payment's paid time.
            store.settle(*order, true);
            order->paidTime = payment.paidTime;
        }
    }
}

ApiReply ShopRoutes::coveredOrders(const RecordedRequest &request)
{
    OrderStore &store = m_payments.orders();
    const QString paySN = request.queryValue(QStringLiteral("pay_sn")).value_or(QString());
    const Order *payment = store.find(paySN);
    // An unknown pay_sn counts as unpaid and has no covered orders, so the reply is "result": 0
    // with an empty "payOrder".
    const bool paid = payment && payment->isPaid();
    QJsonArray entries;
    for (const QString &sn : m_paySNs.value(paySN)) {
        // Starts from the seed's entry for the number (an empty object when there is none); "sn"
        // is always set from the map.
        QJsonObject entry = m_shopOrders.value(sn).toObject();
        entry.insert(QStringLiteral("sn"), sn);
        // An order the store does not hold keeps only its seed fields, with no status or pay time.
        if (Order *order = store.find(sn)) {
            // This GET changes state: a paid number settles every covered order that is still
            // unpaid, just as paymentNumberPaid does.
            if (paid && order->isUnpaid()) {
                store.settle(*order, true);
                // Paid when its payment number was, which may be before it is asked.
                if (!payment->paidTime.isEmpty())
                    order->paidTime = payment->paidTime;
            }
            entry.insert(QStringLiteral("status"), order->status);
            entry.insert(QStringLiteral("statusName"), shopStatusName(order->status));
            // "0" stands for an order with no pay time recorded.
            entry.insert(QStringLiteral("pay_time"),
                         order->paidTime.isEmpty() ? QStringLiteral("0") : order->paidTime);
        }
        entries.append(entry);
    }
    return ApiReply::json(QJsonObject{{QStringLiteral("result"), 0}, {QStringLiteral("payOrder"), entries}});
}

} // namespace server
