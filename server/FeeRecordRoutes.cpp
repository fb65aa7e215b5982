/*
 * Serves the resident's fee and top-up records by rebuilding the list on every request. withOrders
 * turns the payment store's orders of the asked kinds into records, sorts them newest first and
 * appends the seeded records. current() overlays each record's status and payment time from the
 * store. The list routes then filter (contributions by model) and cut a page, while the id routes
 * search the same rebuilt list, so a payment made through PaymentRoutes shows in the next answer
 * without any state kept here. Nothing is saved by this class; its two arrays come from the seed
 * at install.
 */
#include "server/FeeRecordRoutes.h"

#include "server/ApiServer.h"
#include "server/PaymentRoutes.h"
#include "server/RoutePath.h"

namespace server {

namespace {

// Labels a store status for "statusName": each of the three listed codes gets its own label, and
// every other code, empty included, is labelled as paid.
QString recordStatusName(const QString &status)
{
    if (status == QStringLiteral("0"))
        return QStringLiteral("待付款");
    if (status == QStringLiteral("98"))
        return QStringLiteral("订单已取消");
    if (status == QStringLiteral("96"))
        return QStringLiteral("支付失败");
    return QStringLiteral("已付款");
}

// The record model of each kind of fee order.
QString feeModel(const QString &kind)
{
    if (kind == QLatin1String("property"))
        return QStringLiteral("PropertyFees");
    if (kind == QLatin1String("prepay"))
        return QStringLiteral("AdvanceFees");
    if (kind == QLatin1String("parking"))
        return QStringLiteral("ParkingFees");
    // A "topup" kind gets an empty model; withOrders calls this only for the fee kinds, since
    // top-ups take the other branch.
    return {};
}

} // namespace

void FeeRecordRoutes::install(ApiServer &server, const QJsonObject &seed)
{
    // The seeded records are kept as given; orders made here are joined to them on each request
    // and never stored into these arrays.
    m_contributions = seed.value(QStringLiteral("contributions")).toArray();
    m_recharges = seed.value(QStringLiteral("recharges")).toArray();
    server.on("GET", "/1.0/contribution", [this](const RecordedRequest &r) { return contributions(r); });
    // The id routes search the same rebuilt list as the list routes, so a number answered by an
    // order creation is found here too, under an "id" equal to its "sn".
    server.on("GET", "/1.0/contribution/{id}",
              [this](const RecordedRequest &r) { return byId(withOrders(m_contributions, false), r); });
    server.on("GET", "/1.0/recharge/{id}",
              [this](const RecordedRequest &r) { return byId(withOrders(m_recharges, true), r); });
    server.on("GET", "/1.0/rechargeRecord", [this](const RecordedRequest &r) {
        return page(withOrders(m_recharges, true), r, QStringLiteral("records"));
    });
}

QJsonArray FeeRecordRoutes::withOrders(const QJsonArray &seeded, bool topUps) const
{
    QList<QJsonObject> made;
    for (const QString &kind : {QStringLiteral("property"), QStringLiteral("prepay"),
                                QStringLiteral("parking"), QStringLiteral("topup")}) {
        // A kind is taken only when its being "topup" matches topUps: true keeps just the top-ups,
        // false keeps the three fee kinds.
        if ((kind == QLatin1String("topup")) != topUps)
            continue;
        for (const Order &order : m_payments.orders().ofKind(kind)) {
            const QJsonObject &kept = order.record;
            // Orders whose kept record has no "CustomerName" are left out of the records entirely.
            if (!kept.contains(QStringLiteral("CustomerName")))
                continue;
            QJsonObject record{{QStringLiteral("id"), order.sn},
                               {QStringLiteral("sn"), order.sn},
                               {QStringLiteral("amount"), order.amount},
                               {QStringLiteral("create_time"), kept.value(QStringLiteral("create_time"))},
                               {QStringLiteral("payment_id"), kept.value(QStringLiteral("payment_id"))},
                               {QStringLiteral("status"), order.status}};
            if (topUps) {
                record.insert(QStringLiteral("bank_pay"), order.bankPay);
                record.insert(QStringLiteral("red_packet_pay"), order.redPacketPay);
                // Not paid yet; current() gives the time it is paid.
                record.insert(QStringLiteral("pay_time"), QStringLiteral("0"));
                record.insert(QStringLiteral("gameUserId"), kept.value(QStringLiteral("gameUserId")));
                record.insert(QStringLiteral("virtualType"), order.modelNames);
                record.insert(QStringLiteral("payment"), order.paymentNames);
                record.insert(QStringLiteral("payCode"), order.channel);
                record.insert(QStringLiteral("cardNum"), QStringLiteral("1"));
                record.insert(QStringLiteral("incomePrice"), order.amount);
                for (const char *key : {"gameName", "cardId", "gameArea", "gameSrv"})
                    record.insert(QLatin1String(key), QString());
            } else {
                record.insert(QStringLiteral("model"), feeModel(kind));
                record.insert(QStringLiteral("paymentName"), order.paymentNames);
                record.insert(QStringLiteral("CustomerName"), kept.value(QStringLiteral("CustomerName")));
                record.insert(QStringLiteral("customerAdress"), kept.value(QStringLiteral("customerAdress")));
                record.insert(QStringLiteral("car_num"), kept.value(QStringLiteral("car_num")));
                record.insert(QStringLiteral("note"), QString());
            }
            // Prepending reverses the store's order within each kind, so among records with equal
            // times the later one in the store stays first through the stable sort below.
            made.prepend(current(record, topUps));
        }
    }
    // Newest first across the kinds.
    std::stable_sort(made.begin(), made.end(), [](const QJsonObject &a, const QJsonObject &b) {
        // The key is "create_time" after current(), so a paid fee order sorts by its payment time.
        // A missing or non-numeric time reads as 0 and sorts last. For example, times "200" and
        // "150" put the 200 record first.
        return a.value(QStringLiteral("create_time")).toString().toLongLong() >
               b.value(QStringLiteral("create_time")).toString().toLongLong();
    });
    QJsonArray records;
    for (const QJsonObject &record : made)
        records.append(record);
    // Seeded records come after all made orders, in seed order and unsorted, each also passed
    // through current() so a seeded number the store knows shows its store status.
    for (const QJsonValue &record : seeded)
        records.append(current(record.toObject(), topUps));
    return records;
}

QJsonObject FeeRecordRoutes::current(QJsonObject record, bool topUp) const
{
    // Matching is by "sn"; a record whose number the store does not know keeps its own status and
    // times.
    if (const Order *order = m_payments.orders().find(record.value(QStringLiteral("sn")).toString())) {
        record.insert(QStringLiteral("status"), order->status);
        record.insert(QStringLiteral("statusName"), recordStatusName(order->status));
        if (!order->paidTime.isEmpty())
            record.insert(topUp ? QStringLiteral("pay_time") : QStringLiteral("create_time"),
                          order->paidTime);
    }
    // A top-up not paid (yet, or whose payment failed, or cancelled) had nothing paid through its channel.
    if (topUp)
        record.insert(QStringLiteral("bank_pay"),
                      Order::paidThroughChannel(record.value(QStringLiteral("status")).toString(),
                                                record.value(QStringLiteral("bank_pay")).toString()));
    return record;
}

ApiReply FeeRecordRoutes::contributions(const RecordedRequest &request) const
{
    // A missing "model" reads as empty and keeps every record; filtering happens before paging, so
    // "total" counts only the matching ones.
    const QString model = request.queryValue(QStringLiteral("model")).value_or(QString());
    QJsonArray matching;
    for (const QJsonValue &value : withOrders(m_contributions, false)) {
        if (model.isEmpty() || value.toObject().value(QStringLiteral("model")).toString() == model)
            matching.append(value);
    }
    return page(matching, request, QStringLiteral("contributions"));
}

ApiReply FeeRecordRoutes::page(const QJsonArray &records, const RecordedRequest &request,
                               const QString &key) const
{
    // A missing, non-numeric or non-positive page reads as page 1.
    const int page = std::max(1, request.queryValue(QStringLiteral("page")).value_or(QString()).toInt());
    int size = request.queryValue(QStringLiteral("pagesize")).value_or(QString()).toInt();
    // For example, a pagesize of 80 becomes 50, and 0 or an absent one becomes 10.
    size = size > 0 ? std::min(size, 50) : 10;
    QJsonArray rows;
    // Rows run from (page-1)*size up to page*size, clipped to the list. Page 3 of size 20 takes
    // indices 40 to 59, and a page past the end answers an empty list with result 0.
    for (qsizetype i = qsizetype(page - 1) * size; i < records.size() && i < qsizetype(page) * size; ++i) {
        QJsonObject row = records.at(i).toObject();
        // Each row carries the full filtered count as text, not the page's own count.
        row.insert(QStringLiteral("total"), QString::number(records.size()));
        rows.append(row);
    }
    return ApiReply::json(QJsonObject{{QStringLiteral("result"), 0}, {key, rows}});
}

ApiReply FeeRecordRoutes::byId(const QJsonArray &records, const RecordedRequest &request) const
{
    const QString id = pathId(request);
    for (const QJsonValue &value : records) {
        // The first record whose "id" text equals the path id is answered, with "result" 0 added
        // to its own fields.
        if (value.toObject().value(QStringLiteral("id")).toString() == id) {
            QJsonObject record = value.toObject();
            record.insert(QStringLiteral("result"), 0);
            return ApiReply::json(record);
        }
    }
    return ApiReply::failure(1, QStringLiteral("记录不存在"));
}

} // namespace server
