/*
 * Keeps each mobile's received and spent red packets in one JSON object, serves them as paged
 * lists and single-packet details, and lets the fee orders record or withdraw spending. install
 * loads the seed and registers the three GET routes; saved and restore round-trip the same object
 * together with the id counter. Every handler and mutator keys by the mobile the property-fee
 * routes report as current, so what a request sees depends on the last log-in. spend reads the
 * clock through the server pointer that install stores, so install must run first.
 */
#include "server/RedPacketRoutes.h"

#include "server/ApiServer.h"
#include "server/PropertyFeeRoutes.h"
#include "server/RoutePath.h"

namespace server {

namespace {

// The spent packet's type name and "to_type" code for each kind of order.
std::pair<QString, QString> spentKind(const QString &kind)
{
    // Kinds not listed here, an empty one included, fall through to the goods-trade name with code
    // "4".
    if (kind == QLatin1String("property"))
        return {QStringLiteral("物业费"), QStringLiteral("1")};
    if (kind == QLatin1String("parking"))
        return {QStringLiteral("停车费"), QStringLiteral("2")};
    if (kind == QLatin1String("prepay"))
        return {QStringLiteral("物业费预缴"), QStringLiteral("3")};
    if (kind == QLatin1String("topup"))
        return {QStringLiteral("手机充值"), QStringLiteral("5")};
    if (kind == QLatin1String("electricity"))
        return {QStringLiteral("电费"), QStringLiteral("6")};
    return {QStringLiteral("商品交易"), QStringLiteral("4")};
}

// A sum of yuan as the lists write it: whole yuan without decimals, else two.
QString yuanText(double yuan)
{
    // The sum is rounded to whole cents before the format is chosen: 12.5 gives 1250 cents and
    // prints "12.50", while 12.004 rounds to 1200 and prints "12".
    const qint64 cents = qRound64(yuan * 100);
    return cents % 100 == 0 ? QString::number(cents / 100) : QString::number(double(cents) / 100, 'f', 2);
}

} // namespace

void RedPacketRoutes::install(ApiServer &server, const QJsonObject &seed)
{
    m_server = &server;
    m_lists = seed.value(QStringLiteral("residents")).toObject();
    // With no "nextId" in the seed, numbering starts at 1.
    m_nextId = seed.value(QStringLiteral("nextId")).toInt(1);
    server.on("GET", "/1.0/redPacketReceive", [this](const RecordedRequest &r) {
        return list(r, QStringLiteral("received"), QStringLiteral("receive"));
    });
    server.on("GET", "/1.0/redPacketExpend", [this](const RecordedRequest &r) {
        return list(r, QStringLiteral("spent"), QStringLiteral("expend"));
    });
    server.on("GET", "/1.0/redPacketDetail/{id}", [this](const RecordedRequest &r) { return detail(r); });
}

QJsonObject RedPacketRoutes::saved() const
{
    return QJsonObject{{QStringLiteral("residents"), m_lists}, {QStringLiteral("nextId"), m_nextId}};
}

void RedPacketRoutes::restore(const QJsonObject &saved)
{
    m_lists = saved.value(QStringLiteral("residents")).toObject();
    // The lists are replaced outright, so a saved object without "residents" leaves every mobile
    // empty; the counter keeps its current value when "nextId" is missing.
    m_nextId = saved.value(QStringLiteral("nextId")).toInt(m_nextId);
}

void RedPacketRoutes::spend(const QString &sn, const QString &kind, const QString &sum)
{
    const QString mobile = m_residents.currentMobile();
    // value() hands back copies, so the resident's object and array are edited locally and written
    // back at the end; skipping that write-back would lose the entry.
    QJsonObject lists = m_lists.value(mobile).toObject();
    QJsonArray spent = lists.value(QStringLiteral("spent")).toArray();
    const auto [typeName, toType] = spentKind(kind);
    // Prepending keeps the newest spending at the head of the list, which is page 1. The id is the
    // counter's value as text, and the counter then advances.
    spent.prepend(QJsonObject{{QStringLiteral("id"), QString::number(m_nextId++)},
                              {QStringLiteral("sn"), sn},
                              {QStringLiteral("type"), QStringLiteral("2")},
                              {QStringLiteral("from_type"), QStringLiteral("0")},
                              {QStringLiteral("to_type"), toType},
                              {QStringLiteral("typeName"), typeName},
                              {QStringLiteral("sum"), sum},
                              {QStringLiteral("create_time"), QString::number(m_server->now())},
                              {QStringLiteral("note"), QString()}});
    lists.insert(QStringLiteral("spent"), spent);
    m_lists.insert(mobile, lists);
}

bool RedPacketRoutes::giveBack(const QString &sn)
{
    const QString mobile = m_residents.currentMobile();
    QJsonObject lists = m_lists.value(mobile).toObject();
    QJsonArray spent = lists.value(QStringLiteral("spent")).toArray();
    const qsizetype before = spent.size();
    // The loop walks backwards so that removeAt does not shift entries not yet checked. Every
    // entry carrying the sn is removed, and an empty sn matches nothing.
    for (qsizetype i = spent.size() - 1; i >= 0; --i) {
        if (!sn.isEmpty() && spent.at(i).toObject().value(QStringLiteral("sn")).toString() == sn)
            spent.removeAt(i);
    }
    // An unchanged count means nothing matched; the stored lists are then left untouched and false
    // tells the caller there is nothing to return to the balance.
    if (spent.size() == before)
        return false;
    lists.insert(QStringLiteral("spent"), spent);
    m_lists.insert(mobile, lists);
    return true;
}

ApiReply RedPacketRoutes::list(const RecordedRequest &request, const QString &side, const QString &key) const
{
    const QJsonArray all = m_lists.value(m_residents.currentMobile()).toObject().value(side).toArray();
    double sum = 0;
    for (const QJsonValue &packet : all)
        sum += packet.toObject().value(QStringLiteral("sum")).toString().toDouble();
    const QString total = yuanText(sum);
    // A missing page, or one below 1, becomes page 1. A missing or non-positive pagesize becomes
    // 10 and is capped at 50. For example, page 3 with pagesize 20 starts at index 40.
    const int page = std::max(1, request.queryValue(QStringLiteral("page")).value_or(QString()).toInt());
    int size = request.queryValue(QStringLiteral("pagesize")).value_or(QString()).toInt();
    size = size > 0 ? std::min(size, 50) : 10;
    QJsonArray rows;
    for (qsizetype i = qsizetype(page - 1) * size; i < all.size() && rows.size() < size; ++i) {
        QJsonObject row = all.at(i).toObject();
        row.insert(QStringLiteral("total"), total);
        rows.append(row);
    }
    return ApiReply::json(QJsonObject{{QStringLiteral("result"), 0}, {key, rows}});
}

ApiReply RedPacketRoutes::detail(const RecordedRequest &request) const
{
    const QJsonObject lists = m_lists.value(m_residents.currentMobile()).toObject();
    // The spent list is searched before the received list, so an id present in both answers with
    // the spent packet.
    for (const QString &side : {QStringLiteral("spent"), QStringLiteral("received")}) {
        for (const QJsonValue &value : lists.value(side).toArray()) {
            const QJsonObject packet = value.toObject();
            if (packet.value(QStringLiteral("id")).toString() != pathId(request))
                continue;
            return ApiReply::json(
                QJsonObject{{QStringLiteral("result"), 0},
                            {QStringLiteral("typeName"), packet.value(QStringLiteral("typeName"))},
                            {QStringLiteral("sn"), packet.value(QStringLiteral("sn"))},
                            {QStringLiteral("sum"), packet.value(QStringLiteral("sum"))}});
        }
    }
    // Failure code 1 is the "unknown id" answer the list routes' callers expect for a missing
    // packet.
    return ApiReply::failure(1, QStringLiteral("红包记录不存在"));
}

} // namespace server
