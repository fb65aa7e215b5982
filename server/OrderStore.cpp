/*
 * Holds the orders in one list and moves their status through payment. `fromSeed` and `restore`
 * build the list from JSON, and `saved` writes it back. `find` and `findByToken` search it by
 * number or by gateway token, `add` numbers new orders, and `issueToken` gives one a fresh token.
 * `settle` and `payable` ask the registered same-payment predicates so that one payment is made
 * once, and they call the paid and ended listeners. Listeners, predicates, clock and bank codes
 * are set from code and are not part of the saved state.
 */
#include "server/OrderStore.h"

#include <QDate>
#include <QDateTime>
#include <QRandomGenerator>
#include <algorithm>

namespace server {

QJsonObject Order::statusInfo() const
{
    return QJsonObject{{QStringLiteral("status"), status},
                       {QStringLiteral("amount"), amount},
                       {QStringLiteral("bank_pay"), paidThroughChannel()},
                       {QStringLiteral("red_packet_pay"), redPacketPay},
                       {QStringLiteral("modelNames"), modelNames},
                       {QStringLiteral("paymentNames"), paymentNames}};
}

OrderStore OrderStore::fromSeed(const QJsonObject &seed)
{
    OrderStore store;
    const QJsonArray orders = seed.value(QStringLiteral("orders")).toArray();
    for (const QJsonValue &value : orders) {
        const QJsonObject o = value.toObject();
        const auto text = [&](const char *key) { return o.value(QLatin1String(key)).toString(); };
        Order order;
        order.sn = text("sn");
        order.kind = text("kind");
        order.amount = text("amount");
        order.bankPay = text("bank_pay");
        order.redPacketPay = text("red_packet_pay");
        order.modelNames = text("modelNames");
        order.paymentNames = text("paymentNames");
        // Only a missing "status" means unpaid; a present one is taken as given.
        order.status = o.contains(QStringLiteral("status")) ? text("status") : QStringLiteral("0");
        order.rechargeCode = text("recharge_code");
        order.record = o.value(QStringLiteral("record")).toObject();
        order.paidTime = text("paid_time");
        store.m_orders.append(order);
    }
    for (const QJsonValue &code : seed.value(QStringLiteral("bankCodes")).toArray())
        store.m_bankCodes << code.toString();
    return store;
}

QJsonObject OrderStore::saved() const
{
    QJsonArray orders;
    for (const Order &order : m_orders) {
        // Unlike the seed, this writes each order's channel, token, room and bills, which
        // `restore` reads back separately.
        orders.append(QJsonObject{{QStringLiteral("sn"), order.sn},
                                  {QStringLiteral("kind"), order.kind},
                                  {QStringLiteral("amount"), order.amount},
                                  {QStringLiteral("bank_pay"), order.bankPay},
                                  {QStringLiteral("red_packet_pay"), order.redPacketPay},
                                  {QStringLiteral("modelNames"), order.modelNames},
                                  {QStringLiteral("paymentNames"), order.paymentNames},
                                  {QStringLiteral("status"), order.status},
                                  {QStringLiteral("channel"), order.channel},
                                  {QStringLiteral("recharge_code"), order.rechargeCode},
                                  {QStringLiteral("token"), order.token},
                                  {QStringLiteral("room"), order.room},
                                  {QStringLiteral("bills"), QJsonArray::fromStringList(order.bills)},
                                  {QStringLiteral("record"), order.record},
                                  {QStringLiteral("paid_time"), order.paidTime}});
    }
    return QJsonObject{{QStringLiteral("orders"), orders},
                       {QStringLiteral("tokens"), m_tokens},
                       {QStringLiteral("created"), m_created}};
}

void OrderStore::restore(const QJsonObject &saved)
{
    // The saved state carries no bank codes, so the ones held before the restore are kept.
    const QStringList bankCodes = m_bankCodes;
    OrderStore restored = fromSeed(saved);
    const QJsonArray orders = saved.value(QStringLiteral("orders")).toArray();
    // `fromSeed` appended one order per array element in the same order, so index `i` names the
    // same order in both.
    for (qsizetype i = 0; i < orders.size(); ++i) {
        const QJsonObject o = orders.at(i).toObject();
        Order &order = restored.m_orders[i];
        order.channel = o.value(QStringLiteral("channel")).toString();
        order.token = o.value(QStringLiteral("token")).toString();
        order.room = o.value(QStringLiteral("room")).toString();
        for (const QJsonValue &bill : o.value(QStringLiteral("bills")).toArray())
            order.bills << bill.toString();
    }
    m_orders = restored.m_orders;
    // The counters come back so that new numbers and tokens continue after the old ones instead of
    // repeating them; a missing counter reads as 0.
    m_tokens = saved.value(QStringLiteral("tokens")).toInt();
    m_created = saved.value(QStringLiteral("created")).toInt();
    m_bankCodes = bankCodes;
}

QList<Order> OrderStore::ofKind(const QString &kind) const
{
    QList<Order> found;
    for (const Order &order : m_orders) {
        if (order.kind == kind)
            found.append(order);
    }
    return found;
}

Order *OrderStore::find(const QString &sn)
{
    for (Order &order : m_orders) {
        // An empty number never matches, not even an order whose own number is empty.
        if (!sn.isEmpty() && order.sn == sn)
            return &order;
    }
    return nullptr;
}

Order *OrderStore::findByToken(const QString &token)
{
    // Shares the search with the const overload.
    return const_cast<Order *>(std::as_const(*this).findByToken(token));
}

const Order *OrderStore::findByToken(const QString &token) const
{
    for (const Order &order : m_orders) {
        if (!token.isEmpty() && order.token == token)
            return &order;
    }
    return nullptr;
}

QString OrderStore::issueToken(Order &order)
{
    // The counter is padded to four digits and followed by the 64 random bits as 16 hex digits.
    // For example, the 7th token with random value 0xab is "0007" followed by "00000000000000ab".
    order.token = QStringLiteral("%1%2")
                      .arg(++m_tokens, 4, 10, QLatin1Char('0'))
                      .arg(QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0'));
    return order.token;
}

void OrderStore::settle(Order &order, bool paid)
{
    order.status = paid ? QStringLiteral("1") : QStringLiteral("96");
    if (paid)
        order.paidTime = QString::number(m_now ? m_now() : QDateTime::currentSecsSinceEpoch());
    // Nine digits drawn from [100000000, 999999999), and only when the order has none yet, so
    // settling again keeps the same code.
    if (paid && order.kind == QStringLiteral("electricity") && order.rechargeCode.isEmpty())
        order.rechargeCode =
            QStringLiteral("%1").arg(QRandomGenerator::system()->bounded(100000000, 999999999));
    // A failed payment only tells the ended listener: no other order is cancelled.
    if (!paid) {
        if (m_onEnded)
            m_onEnded(order);
        return;
    }
    // The paid listeners run before the sweep, so they still see the rival orders unpaid; each
    // rival that is then cancelled reaches the ended listener.
    for (const auto &onPaid : m_onPaid)
        onPaid(order);
    for (Order &other : m_orders) {
        if (other.isUnpaid() && paysSame(order, other))
            cancel(other);
    }
}

bool OrderStore::payable(Order &order)
{
    // A paid, failed or cancelled order answers false without being cancelled.
    if (!order.isUnpaid())
        return false;
    // `std::as_const` keeps the loop from detaching the list while `order` refers into it.
    for (const Order &other : std::as_const(m_orders)) {
        if (other.isPaid() && paysSame(other, order)) {
            cancel(order);
            return false;
        }
    }
    return true;
}

bool OrderStore::paysSame(const Order &paid, const Order &unpaid) const
{
    // An order never rivals itself, even as a copy with the same number.
    if (&paid == &unpaid || paid.sn == unpaid.sn)
        return false;
    return std::any_of(m_samePayment.cbegin(), m_samePayment.cend(),
                       [&](const auto &same) { return same(paid, unpaid); });
}

void OrderStore::cancel(Order &order)
{
    order.status = QStringLiteral("98");
    if (m_onEnded)
        m_onEnded(order);
}

Order &OrderStore::add(Order order, const QString &prefix)
{
    // The number is the prefix, today's date from the system clock (not the store's clock) as
    // yyyyMMdd, and the creation counter padded to four digits. For example, the 3rd order gives
    // "<prefix><yyyyMMdd>0003".
    order.sn = QStringLiteral("%1%2%3")
                   .arg(prefix, QDate::currentDate().toString(QStringLiteral("yyyyMMdd")))
                   .arg(++m_created, 4, 10, QLatin1Char('0'));
    m_orders.append(order);
    // The reference points into the list and holds only until the list is next changed.
    return m_orders.last();
}

} // namespace server
