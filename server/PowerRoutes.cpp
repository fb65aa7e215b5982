/*
 * Serves the current resident's meter cards and lists the electricity purchases of one meter.
 * Cards live in m_cards under the mobile number PropertyFeeRoutes reports as current, so each card
 * request reads and writes only that resident's array. Meter addresses come only from the seed
 * given to install. Purchase rows are built on each request from the electricity orders
 * PaymentRoutes holds, so they show those orders as they stand at that moment. saved and restore
 * carry the cards and the id counter from one run to the next.
 */
#include "server/PowerRoutes.h"

#include "server/ApiServer.h"
#include "server/PaymentRoutes.h"
#include "server/PropertyFeeRoutes.h"
#include "server/RoutePath.h"

#include <QRegularExpression>
#include <algorithm>

namespace server {

namespace {

// A missing form field reads as an empty string, so the checks below treat an absent field and an
// empty one alike.
QString powerForm(const RecordedRequest &request, const char *key)
{
    return request.formValue(QString::fromLatin1(key)).value_or(QString());
}

QString powerQuery(const RecordedRequest &request, const char *key)
{
    return request.queryValue(QString::fromLatin1(key)).value_or(QString());
}

} // namespace

void PowerRoutes::install(ApiServer &server, const QJsonObject &seed)
{
    // Seeding replaces any cards already held and sets the meter addresses, which nothing else
    // changes.
    m_cards = seed.value(QStringLiteral("cards")).toObject();
    m_meters = seed.value(QStringLiteral("meters")).toObject();
    server.on("GET", "/1.0/powerAddress", [this](const RecordedRequest &) {
        return ApiReply::json(
            QJsonObject{{QStringLiteral("result"), 0}, {QStringLiteral("powerAddress"), cards()}});
    });
    server.on("POST", "/1.0/powerAddress", [this](const RecordedRequest &r) { return addCard(r); });
    server.on("DELETE", "/1.0/powerAddress/{id}", [this](const RecordedRequest &r) { return removeCard(r); });
    server.on("GET", "/1.0/powerFees", [this](const RecordedRequest &r) { return purchases(r); });
}

QJsonObject PowerRoutes::saved() const
{
    return QJsonObject{{QStringLiteral("cards"), m_cards}, {QStringLiteral("nextCardId"), m_nextCardId}};
}

void PowerRoutes::restore(const QJsonObject &saved)
{
    // Only the cards and the counter are restored; the meter addresses stay as the seed gave them.
    m_cards = saved.value(QStringLiteral("cards")).toObject();
    m_nextCardId = saved.value(QStringLiteral("nextCardId")).toInt(m_nextCardId);
    // The counter is raised past every kept card id, read through toVariant so both "6105" and
    // 6105 count: a saved counter of 6101 with a card "6105" becomes 6106. An id that is not a
    // number reads as 0 and does not lower the counter.
    for (const QJsonValue &mine : std::as_const(m_cards)) {
        for (const QJsonValue &card : mine.toArray())
            m_nextCardId = std::max(
                m_nextCardId, card.toObject().value(QStringLiteral("id")).toVariant().toString().toInt() + 1);
    }
}

// The cards of the resident the requests answer for; the callers that change them write them back.
QJsonArray PowerRoutes::cards() const
{
    // A resident with no entry gets an empty array, so their first card creates the entry when it
    // is written back.
    return m_cards.value(m_propertyFees.currentMobile()).toArray();
}

ApiReply PowerRoutes::addCard(const RecordedRequest &request)
{
    const QString meter = powerForm(request, "meter");
    static const QRegularExpression elevenDigits(QStringLiteral("^\\d{11}$"));
    // The pattern is anchored at both ends, so the meter must be exactly eleven digits with
    // nothing around them.
    if (!elevenDigits.match(meter).hasMatch())
        return ApiReply::failure(1, QStringLiteral("电表卡号有误"));
    if (powerForm(request, "customer_name").isEmpty() || powerForm(request, "community_id").isEmpty())
        return ApiReply::failure(1, QStringLiteral("签约人或小区不完整"));
    QJsonArray mine = cards();
    // Duplicates are looked for only among this resident's cards; another resident may add the
    // same meter.
    for (const QJsonValue &card : mine) {
        if (card.toObject().value(QStringLiteral("meter")).toString() == meter)
            return ApiReply::failure(1, QStringLiteral("该电表已添加"));
    }
    // A meter missing from the seed's table gets the address "商铺 " followed by the meter number.
    const QString address = m_meters.value(meter).toString(QStringLiteral("商铺 %1").arg(meter));
    // The counter moves only here, after every check has passed, so a refused request uses no id;
    // the id is stored as text.
    mine.append(QJsonObject{{QStringLiteral("id"), QString::number(m_nextCardId++)},
                            {QStringLiteral("meter"), meter},
                            {QStringLiteral("meter_address"), address},
                            {QStringLiteral("customer_name"), powerForm(request, "customer_name")},
                            {QStringLiteral("community_id"), powerForm(request, "community_id")}});
    // The changed copy is written back under the current mobile, creating the resident's entry on
    // their first card.
    m_cards.insert(m_propertyFees.currentMobile(), mine);
    return ApiReply::json(QJsonObject{{QStringLiteral("result"), 0},
                                      {QStringLiteral("customer_name"), powerForm(request, "customer_name")},
                                      {QStringLiteral("meter"), meter},
                                      {QStringLiteral("meter_addrress"), address}});
}

ApiReply PowerRoutes::removeCard(const RecordedRequest &request)
{
    QJsonArray mine = cards();
    for (qsizetype i = 0; i < mine.size(); ++i) {
        // Ids are compared as text through toVariant, so a seeded numeric id and a string id both
        // match the path's id.
        if (mine.at(i).toObject().value(QStringLiteral("id")).toVariant().toString() == pathId(request)) {
            mine.removeAt(i);
            m_cards.insert(m_propertyFees.currentMobile(), mine);
            return ApiReply::json(QJsonObject{{QStringLiteral("result"), 0}, {QStringLiteral("ok"), 1}});
        }
    }
    // An id the resident does not have still answers result 0, with ok 0, and changes nothing.
    return ApiReply::json(QJsonObject{{QStringLiteral("result"), 0}, {QStringLiteral("ok"), 0}});
}

ApiReply PowerRoutes::purchases(const RecordedRequest &request) const
{
    const QString meter = powerQuery(request, "meter");
    QJsonArray all;
    // Walking the list from its end puts the last order in the store first in the rows.
    const QList<Order> orders = m_payments.orders().ofKind(QStringLiteral("electricity"));
    for (auto it = orders.crbegin(); it != orders.crend(); ++it) {
        // The meter must match exactly; without a "meter" query only orders whose record has no
        // meter or an empty one are listed.
        if (it->record.value(QStringLiteral("meter")).toString() != meter)
            continue;
        QJsonObject row = it->record;
        row.insert(QStringLiteral("sn"), it->sn);
        row.insert(QStringLiteral("status"), it->status);
        row.insert(QStringLiteral("amount"), it->amount);
        row.insert(QStringLiteral("bank_pay"), it->paidThroughChannel());
        row.insert(QStringLiteral("red_packet_pay"), it->redPacketPay);
        row.insert(QStringLiteral("recharge_code"), it->rechargeCode);
        // The records show one time: when the purchase was paid, once it was paid here.
        if (!it->paidTime.isEmpty())
            row.insert(QStringLiteral("create_time"), it->paidTime);
        all.append(row);
    }
    // A missing, zero or negative page means page 1, and a missing or non-positive pagesize means
    // 10. Page 3 of size 10 takes rows 20 to 29; a page that starts past the end answers an empty
    // list.
    const int page = std::max(1, powerQuery(request, "page").toInt());
    int size = powerQuery(request, "pagesize").toInt();
    if (size <= 0)
        size = 10;
    QJsonArray rows;
    for (qsizetype i = qsizetype(page - 1) * size; i < all.size() && rows.size() < size; ++i)
        rows.append(all.at(i));
    return ApiReply::json(QJsonObject{{QStringLiteral("result"), 0}, {QStringLiteral("powerFees"), rows}});
}

} // namespace server
