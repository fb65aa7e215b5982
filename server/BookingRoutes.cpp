/*
 * Serves resident bookings and feedback per merchant through the envelope endpoint, keeping them
 * as JSON arrays keyed by merchant id with newest rows first. install turns the seed's relative
 * day offsets into absolute times against the server clock and registers four module/func
 * handlers: two page through the stored arrays and two prepend new rows. saved and restore
 * round-trip both maps and the id counter, so state and ids carry over between runs.
 */
#include "server/BookingRoutes.h"

#include "server/ApiServer.h"
#include "server/CursorPage.h"
#include "server/MerchantRoutes.h"

#include <QDateTime>

namespace server {

namespace {

// Seconds in a day, scaling the seed's fractional day offsets.
constexpr qint64 kDay = 86400;

QJsonArray rowsOf(const QJsonObject &byMerchant, const QString &bid)
{
    return byMerchant.value(bid).toArray();
}

} // namespace

QJsonObject BookingRoutes::saved() const
{
    return QJsonObject{{QStringLiteral("bookings"), m_bookings},
                       {QStringLiteral("feedback"), m_feedback},
                       {QStringLiteral("nextId"), m_nextId}};
}

void BookingRoutes::restore(const QJsonObject &saved)
{
    m_bookings = saved.value(QStringLiteral("bookings")).toObject();
    m_feedback = saved.value(QStringLiteral("feedback")).toObject();
    // An absent or non-numeric "nextId" keeps the current counter.
    m_nextId = saved.value(QStringLiteral("nextId")).toInt(m_nextId);
}

void BookingRoutes::install(ApiServer &server, const QJsonObject &seed)
{
    // With an empty seed no handler is registered.
    if (seed.isEmpty())
        return;
    // Must be set before dated(), which reads the server clock through it.
    m_server = &server;
    m_bookings = dated(seed.value(QStringLiteral("bookings")).toObject());
    m_feedback = dated(seed.value(QStringLiteral("feedback")).toObject());

    const auto envelope = [&server](const char *module, const char *func,
                                    std::function<ApiReply(const QJsonObject &)> handler) {
        server.on("POST", QString::fromLatin1(MerchantRoutes::kEnvelopePath),
                  {{QStringLiteral("module"), QString::fromLatin1(module)},
                   {QStringLiteral("func"), QString::fromLatin1(func)}},
                  [handler](const RecordedRequest &r) { return handler(envelopeParams(r)); });
    };
    // Captures a pointer to the member rather than a copy, so each page reads the rows as book()
    // and feedback() have since changed them.
    const auto lister = [](const QJsonObject *byMerchant, const char *idKey) {
        return [byMerchant, idKey](const QJsonObject &p) {
            return ApiReply::json(
                cursorPage(rowsOf(*byMerchant, replyText(p.value(QStringLiteral("bid")))),
                           QString::fromLatin1(idKey), replyText(p.value(QStringLiteral("last_id"))),
                           replyText(p.value(QStringLiteral("pagesize"))).toInt(), QStringLiteral("list")));
        };
    };
    envelope("appointment", "getlistbybid", lister(&m_bookings, "aid"));
    envelope("feedback", "getlistbybid", lister(&m_feedback, "id"));
    envelope("membercard", "appointment", [this](const QJsonObject &p) { return book(p); });
    envelope("membercard", "feedback", [this](const QJsonObject &p) { return feedback(p); });
}

QJsonObject BookingRoutes::dated(const QJsonObject &seeded) const
{
    const qint64 now = m_server->now();
    QJsonObject byMerchant;
    for (auto it = seeded.constBegin(); it != seeded.constEnd(); ++it) {
        QJsonArray rows;
        for (const QJsonValue &value : it.value().toArray()) {
            QJsonObject row = value.toObject();
            // The offset may be fractional: "daysAgo": 1.5 gives now minus 129600 seconds; take()
            // removes the key so only the absolute time is stored.
            const qint64 created = now - qint64(row.take(QStringLiteral("daysAgo")).toDouble() * kDay);
            row.insert(QStringLiteral("creationtime"), QString::number(created));
            if (row.contains(QStringLiteral("bookDaysAhead")))
                row.insert(QStringLiteral("booktime"),
                           QString::number(
                               now + qint64(row.take(QStringLiteral("bookDaysAhead")).toDouble() * kDay)));
            rows.append(row);
        }
        byMerchant.insert(it.key(), rows);
    }
    return byMerchant;
}

ApiReply BookingRoutes::book(const QJsonObject &params)
{
    const QString content = replyText(params.value(QStringLiteral("content"))).trimmed();
    const QString bid = replyText(params.value(QStringLiteral("bid")));
    const QDateTime time = QDateTime::fromString(replyText(params.value(QStringLiteral("booktime"))),
                                                 QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (content.isEmpty())
        return ApiReply::failure(1, QStringLiteral("请填写预约内容"));
    // The time must parse in exactly that format and not lie before the server clock; a time equal
    // to the current second is still accepted.
    if (!time.isValid() || time.toSecsSinceEpoch() < m_server->now())
        return ApiReply::failure(2, QStringLiteral("预约时间无效"));
    // rowsOf returns the array by value, so the new row goes into a copy that must be written back
    // under the same bid.
    QJsonArray rows = rowsOf(m_bookings, bid);
    // The counter is shared with feedback, so booking and feedback ids never collide; ids are
    // stored as texts like the seed's.
    rows.prepend(QJsonObject{{QStringLiteral("aid"), QString::number(m_nextId++)},
                             {QStringLiteral("anum"), QStringLiteral("1")},
                             {QStringLiteral("bid"), bid},
                             {QStringLiteral("booktime"), QString::number(time.toSecsSinceEpoch())},
                             {QStringLiteral("content"), content},
                             {QStringLiteral("creationtime"), QString::number(m_server->now())},
                             {QStringLiteral("status"), QStringLiteral("1")}});
    m_bookings.insert(bid, rows);
    return ApiReply::json(QJsonObject{{QStringLiteral("result"), 0}});
}

ApiReply BookingRoutes::feedback(const QJsonObject &params)
{
    const QString content = replyText(params.value(QStringLiteral("content"))).trimmed();
    const QString bid = replyText(params.value(QStringLiteral("bid")));
    if (content.isEmpty())
        return ApiReply::failure(1, QStringLiteral("请填写内容"));
    // Contact is optional; it is stored both as the message's contact and as the poster's login
    // name.
    const QString contact = replyText(params.value(QStringLiteral("contact")));
    QJsonArray rows = rowsOf(m_feedback, bid);
    rows.prepend(
        QJsonObject{{QStringLiteral("id"), QString::number(m_nextId++)},
                    {QStringLiteral("bid"), bid},
                    {QStringLiteral("contact"), contact},
                    {QStringLiteral("content"), content},
                    {QStringLiteral("creationtime"), QString::number(m_server->now())},
                    {QStringLiteral("replycontent"), QString()},
                    {QStringLiteral("userinfo"), QJsonObject{{QStringLiteral("loginname"), contact}}}});
    m_feedback.insert(bid, rows);
    return ApiReply::json(QJsonObject{{QStringLiteral("result"), 0}});
}

} // namespace server
