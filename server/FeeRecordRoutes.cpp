#include "server/FeeRecordRoutes.h"

#include "server/ApiServer.h"
#include "server/PaymentRoutes.h"
#include "server/RoutePath.h"

namespace server {

namespace {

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

} // namespace

void FeeRecordRoutes::install(ApiServer &server, const QJsonObject &seed)
{
    m_contributions = seed.value(QStringLiteral("contributions")).toArray();
    m_recharges = seed.value(QStringLiteral("recharges")).toArray();
    server.on("GET", "/1.0/contribution", [this](const RecordedRequest &r) { return contributions(r); });
    server.on("GET", "/1.0/contribution/{id}",
              [this](const RecordedRequest &r) { return byId(m_contributions, r); });
    server.on("GET", "/1.0/recharge/{id}", [this](const RecordedRequest &r) { return byId(m_recharges, r); });
    server.on("GET", "/1.0/rechargeRecord",
              [this](const RecordedRequest &r) { return page(m_recharges, r, QStringLiteral("records")); });
}

QJsonObject FeeRecordRoutes::current(QJsonObject record) const
{
    if (const Order *order = m_payments.orders().find(record.value(QStringLiteral("sn")).toString())) {
        record.insert(QStringLiteral("status"), order->status);
        record.insert(QStringLiteral("statusName"), recordStatusName(order->status));
    }
    return record;
}

ApiReply FeeRecordRoutes::contributions(const RecordedRequest &request) const
{
    const QString model = request.queryValue(QStringLiteral("model")).value_or(QString());
    QJsonArray matching;
    for (const QJsonValue &value : m_contributions) {
        if (model.isEmpty() || value.toObject().value(QStringLiteral("model")).toString() == model)
            matching.append(value);
    }
    return page(matching, request, QStringLiteral("contributions"));
}

ApiReply FeeRecordRoutes::page(const QJsonArray &records, const RecordedRequest &request,
                               const QString &key) const
{
    const int page = std::max(1, request.queryValue(QStringLiteral("page")).value_or(QString()).toInt());
    int size = request.queryValue(QStringLiteral("pagesize")).value_or(QString()).toInt();
    size = size > 0 ? std::min(size, 50) : 10;
    QJsonArray rows;
    for (qsizetype i = qsizetype(page - 1) * size; i < records.size() && i < qsizetype(page) * size; ++i) {
        QJsonObject row = current(records.at(i).toObject());
        row.insert(QStringLiteral("total"), QString::number(records.size()));
        rows.append(row);
    }
    return ApiReply::json(QJsonObject{{QStringLiteral("result"), 0}, {key, rows}});
}

ApiReply FeeRecordRoutes::byId(const QJsonArray &records, const RecordedRequest &request) const
{
    const QString id = pathId(request);
    for (const QJsonValue &value : records) {
        if (value.toObject().value(QStringLiteral("id")).toString() == id) {
            QJsonObject record = current(value.toObject());
            record.insert(QStringLiteral("result"), 0);
            return ApiReply::json(record);
        }
    }
    return ApiReply::failure(1, QStringLiteral("记录不存在"));
}

} // namespace server
