// The local server's orders of every kind (property fees, prepayment, parking, electricity, top-up,
// shop), with their amounts, channel and status: "0" unpaid, "1" paid, "96" failed, "98" cancelled, "99"
// completed. What one order pays (a bill, a shop order) is paid once: an unpaid order that pays the same as
// a paid one (see `addSamePayment`) is cancelled.
// Paying through a channel issues a token that the gateways take instead of the order number; the token stays
// with the order once it is settled, so that a gateway asked again answers how it ended. Its 64 random bits
// keep it from naming an order of another account's store: a gateway's request finds the account by it (see
// StateRoutes::claims). An order paid here keeps when it was paid, by the store's clock.
#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace server {

struct Order {
    QString sn;
    QString kind; // "property", "prepay", "parking", "electricity", "topup", "shop"
    QString amount;
    QString bankPay;
    QString redPacketPay;
    QString modelNames;
    QString paymentNames;
    QString status = QStringLiteral("0");
    QString channel;      // the code of the channel last asked for
    QString rechargeCode; // the purchase code of a paid electricity order
    QString token;        // the gateway token of the last channel request
    QString room;         // a property-fee order's room and the bills it pays
    QStringList bills;
    QJsonObject record; // an electricity order's meter, holder, address, channel id and "create_time"
    QString paidTime;   // seconds since 1970 when it was paid here; empty for one not paid here

    bool isUnpaid() const { return status == QStringLiteral("0"); }
    bool isPaid() const { return isPaidStatus(status); }
    static bool isPaidStatus(const QString &status)
    {
        return status == QStringLiteral("1") || status == QStringLiteral("99");
    }
    // What the order's records answer as paid through the channel ("bank_pay"): the amount once it is
    // paid, nothing ("0.00") while it is unpaid, after a payment that failed and once it is cancelled.
    QString paidThroughChannel() const { return paidThroughChannel(status, bankPay); }
    static QString paidThroughChannel(const QString &status, const QString &bankPay)
    {
        return isPaidStatus(status) ? bankPay : QStringLiteral("0.00");
    }
    // The status reply's "info" entry.
    QJsonObject statusInfo() const;
};

class OrderStore {
public:
    // {"orders": [{"sn", "kind", "amount", "bank_pay", "red_packet_pay", "modelNames", "paymentNames",
    //  "status", "recharge_code", "record", "paid_time"}], "bankCodes": ["BOC", …]}
    static OrderStore fromSeed(const QJsonObject &seed);

    Order *find(const QString &sn);
    Order *findByToken(const QString &token);
    const Order *findByToken(const QString &token) const;
    // A fresh token for `order`, replacing its earlier one.
    QString issueToken(Order &order);
    // Marks the order paid ("1", at the store's clock's time; an electricity order gets its purchase code) or
    // failed ("96"). Once the paid listeners have heard it, every unpaid order paying the same is cancelled.
    void settle(Order &order, bool paid);
    // Whether `order` can be paid now: it is unpaid and no paid order pays the same. One that pays the same
    // as a paid one (left so by an earlier run) is cancelled here.
    bool payable(Order &order);
    // Tells that an unpaid order pays the same as a paid one, so that it is cancelled rather than paid too.
    // It is asked with the paid order first: paying one order may pay another with it, which is then no
    // rival of it.
    void addSamePayment(std::function<bool(const Order &paid, const Order &unpaid)> same)
    {
        m_samePayment.push_back(std::move(same));
    }
    // Adds a new unpaid order under a fresh number ("<prefix><date><count>") and answers it.
    Order &add(Order order, const QString &prefix);
    // Every order with its channel, token and bills, and the counters, for the state store.
    QJsonObject saved() const;
    void restore(const QJsonObject &saved);

    // The clock the payments are timed by, seconds since 1970 (the real clock unless set).
    void setClock(std::function<qint64()> now) { m_now = std::move(now); }

    // Heard whenever an order becomes paid, by every listener in the order they were added.
    void addOnPaid(std::function<void(const Order &order)> onPaid) { m_onPaid.push_back(std::move(onPaid)); }
    // Heard whenever an unpaid order can no longer be paid: its payment failed, or it was cancelled
    // because another order paid the same.
    void setOnEnded(std::function<void(const Order &order)> onEnded) { m_onEnded = std::move(onEnded); }

    bool knowsBank(const QString &code) const { return m_bankCodes.contains(code); }
    // The orders of `kind`, oldest first.
    QList<Order> ofKind(const QString &kind) const;

private:
    bool paysSame(const Order &paid, const Order &unpaid) const;
    void cancel(Order &order);

    QList<Order> m_orders;
    QStringList m_bankCodes;
    int m_tokens = 0;
    int m_created = 0;
    std::vector<std::function<void(const Order &)>> m_onPaid;
    std::function<void(const Order &)> m_onEnded;
    std::vector<std::function<bool(const Order &, const Order &)>> m_samePayment;
    std::function<qint64()> m_now;
};

} // namespace server
