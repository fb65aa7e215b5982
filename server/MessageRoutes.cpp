/*
 * Serves the message centre's lists, unread counts, read marks and details, and the member cards'
 * counters and card messages. All of them work from one message list that the seed fills and the
 * resident's reads change. install turns each seeded message's "time" word into a "creationtime",
 * then registers the plain routes and three "bizmessage" envelope routes. Every route reads or
 * writes the shared m_messages, so a read mark set by one route shows in every later count and
 * list. Card counters add unread messages whose subtype counterOf maps to m_counters, and clearing
 * goes through markRead. Votes and activities are rewritten by the poll or event routes the server
 * holds under their shared names.
 */
#include "server/MessageRoutes.h"

#include "server/ApiServer.h"
#include "server/CursorPage.h"
#include "server/EventRoutes.h"
#include "server/MerchantRoutes.h"
#include "server/PollRoutes.h"

#include <QDateTime>
#include <QJsonDocument>

namespace server {

namespace {

// The creation time a seed's "time" word stands for, in the server's time zone.
QString timeOf(const QString &word, qint64 now)
{
    // `now` is read in the server's local zone, so "today" and the year boundaries follow local
    // midnight and the local New Year.
    const QDateTime current = QDateTime::fromSecsSinceEpoch(now);
    const QDate today = current.date();
    // For "today" the time lies at most 60 seconds before now and never before local midnight: at
    // 00:00:30 it is now − 30, the day's start, while at 14:00 it is now − 60.
    if (word == QLatin1String("today"))
        return QString::number(now - qMin<qint64>(60, current.time().msecsSinceStartOfDay() / 1000));
    if (word == QLatin1String("thisYear")) {
        // New Year's morning: another day of this year unless today is New Year's Day itself.
        const QTime time = today.dayOfYear() > 1 ? QTime(10, 0) : QTime(0, 0);
        // On New Year's Day the time is that midnight, so it never lies after now even before
        // 10:00; any later day gets 10:00 on 1 January.
        return QString::number(QDateTime(QDate(today.year(), 1, 1), time).toSecsSinceEpoch());
    }
    // "lastYear" gives 15 June at 09:00 of the previous year, whatever today's date.
    if (word == QLatin1String("lastYear"))
        return QString::number(QDateTime(QDate(today.year() - 1, 6, 15), QTime(9, 0)).toSecsSinceEpoch());
    // Any other word, or a message with no "time", gives "0".
    return QStringLiteral("0");
}

// The counter of each subtype the centre lists that a member card counts.
QString counterOf(const QString &subtype)
{
    // Only these five subtypes have a counter; any other subtype gives an empty string, which
    // counters() and clearCounters() treat as no counted kind.
    static const QHash<QString, QString> counters{{QStringLiteral("8"), QStringLiteral("c1")},
                                                  {QStringLiteral("6"), QStringLiteral("c5")},
                                                  {QStringLiteral("7"), QStringLiteral("c7")},
                                                  {QStringLiteral("9"), QStringLiteral("c14")},
                                                  {QStringLiteral("10"), QStringLiteral("c15")}};
    return counters.value(subtype);
}

QString messageField(const QJsonObject &message, const char *key)
{
    return replyText(message.value(QLatin1String(key)));
}

bool isUnread(const QJsonObject &message)
{
    // A message counts as unread only when its "isread" reads exactly "0"; any other value counts
    // as read.
    return messageField(message, "isread") == QLatin1String("0");
}

ApiReply messagesDone()
{
    return ApiReply::json(QJsonObject{{QStringLiteral("result"), 0}});
}

} // namespace

QJsonObject MessageRoutes::saved() const
{
    // Only the messages and counters are kept; details and card messages come from the seed again
    // on each install.
    return QJsonObject{{QStringLiteral("messages"), m_messages}, {QStringLiteral("counters"), m_counters}};
}

void MessageRoutes::restore(const QJsonObject &saved)
{
    // A saved object without "messages" leaves the list empty, since toArray of a missing value is
    // an empty array.
    m_messages = saved.value(QStringLiteral("messages")).toArray();
    // An earlier run kept no counters: the seed's stand.
    if (saved.contains(QStringLiteral("counters")))
        m_counters = saved.value(QStringLiteral("counters")).toObject();
}

void MessageRoutes::install(ApiServer &server, const QJsonObject &seed)
{
    // With no seed no route is registered and m_server stays null.
    if (seed.isEmpty())
        return;
    m_server = &server;
    const qint64 now = server.now();
    for (const QJsonValue &value : seed.value(QStringLiteral("messages")).toArray()) {
        QJsonObject message = value.toObject();
        // The seed's "time" word is taken out and replaced by the seconds it stands for, computed
        // once against the server's clock at install.
        message.insert(QStringLiteral("creationtime"),
                       timeOf(message.take(QStringLiteral("time")).toString(), now));
        m_messages.append(message);
    }
    m_details = seed.value(QStringLiteral("details")).toObject();
    m_counters = seed.value(QStringLiteral("counters")).toObject();
    m_cardMessages = seed.value(QStringLiteral("cardMessages")).toObject();

    server.on("POST", "/1.0/parvel/messagecenterGetlist",
              [this](const RecordedRequest &r) { return page(r, false); });
    server.on("POST", "/1.0/parvel/messagecenterGetunreadlist",
              [this](const RecordedRequest &r) { return page(r, true); });
    server.on("GET", "/1.0/parvel/messagecenterCountunread", [this](const RecordedRequest &) {
        // Counts every unread message, whatever its main type or card.
        const auto unread = std::count_if(m_messages.cbegin(), m_messages.cend(),
                                          [](const QJsonValue &m) { return isUnread(m.toObject()); });
        return ApiReply::json(QJsonObject{{QStringLiteral("result"), 0},
                                          {QStringLiteral("unreadcount"), QString::number(unread)}});
    });
    server.on("GET", "/1.0/parvel/messagecenterSetallread", [this](const RecordedRequest &) {
        markRead([](const QJsonObject &) { return true; });
        return messagesDone();
    });
    server.on("POST", "/1.0/parvel/messagecenterSetread", [this](const RecordedRequest &r) {
        // A missing form value is an empty string, which then matches only messages whose subtype
        // or related id read empty.
        const QString subtype = r.formValue(QStringLiteral("subtype")).value_or(QString());
        const QString related = r.formValue(QStringLiteral("aid")).value_or(QString());
        // Both the subtype and the related id must match; every matching unread message is marked,
        // with no limit.
        markRead([&](const QJsonObject &message) {
            return messageField(message, "subtype") == subtype &&
                   messageField(message, "relatedid") == related;
        });
        return messagesDone();
    });
    server.on("POST", "/1.0/parvel/messagecenterGetmsginfo", [this](const RecordedRequest &r) {
        return detail(r, QStringLiteral("msginfo"), QStringLiteral("msgID"));
    });
    server.on("POST", "/1.0/parvel/messagecenterGetappointmentinfo", [this](const RecordedRequest &r) {
        return detail(r, QStringLiteral("appointment"), QStringLiteral("aid"));
    });
    server.on("POST", "/1.0/parvel/messagecenterGetfeedbackinfo", [this](const RecordedRequest &r) {
        return detail(r, QStringLiteral("feedback"), QStringLiteral("aid"));
    });
    // Envelope routes share one path and are told apart by the form's "module" and "func"; this
    // helper fixes the module as "bizmessage".
    const auto envelope = [&server](const char *func, ApiHandler handler) {
        server.on("POST", QString::fromLatin1(MerchantRoutes::kEnvelopePath),
                  {{QStringLiteral("module"), QStringLiteral("bizmessage")},
                   {QStringLiteral("func"), QString::fromLatin1(func)}},
                  std::move(handler));
    };
    envelope("checkmsg", [this](const RecordedRequest &) { return counters(); });
    envelope("checkmsgupdate", [this](const RecordedRequest &r) { return clearCounters(r); });
    envelope("getonlinecardmsg2", [this](const RecordedRequest &r) { return cardMessages(r); });
}

template <class Match> void MessageRoutes::markRead(Match matches, int most)
{
    for (QJsonValueRef value : m_messages) {
        QJsonObject message = value.toObject();
        // The limit is checked before each message, so a negative `most` never reaches 0 and marks
        // every match, while 0 marks none. Messages are marked in list order: asked for 2 with
        // three matching unread ones, the first two become read.
        if (most == 0)
            return;
        if (!isUnread(message) || !matches(message))
            continue;
        message.insert(QStringLiteral("isread"), QStringLiteral("1"));
        // Writing through the reference puts the changed copy back into m_messages.
        value = message;
        --most;
    }
}

ApiReply MessageRoutes::counters() const
{
    QHash<QString, QHash<QString, int>> counts; // card → kind → count
    // Each card's totals start from its kept counts, read as integers through replyText.
    for (auto card = m_counters.constBegin(); card != m_counters.constEnd(); ++card) {
        const QJsonObject kinds = card.value().toObject();
        for (auto kind = kinds.constBegin(); kind != kinds.constEnd(); ++kind)
            counts[card.key()][kind.key()] += replyText(kind.value()).toInt();
    }
    for (const QJsonValue &value : m_messages) {
        const QJsonObject message = value.toObject();
        const QString card = messageField(message, "cardid");
        const QString kind = counterOf(messageField(message, "subtype"));
        // A message adds to its card only when it names a card, its subtype has a counter and it
        // is unread.
        if (!card.isEmpty() && !kind.isEmpty() && isUnread(message))
            ++counts[card][kind];
    }
    QJsonObject msgs;
    for (auto card = counts.constBegin(); card != counts.constEnd(); ++card) {
        QJsonObject kinds;
        // Every card gets all sixteen keys, with 0 for a kind it has no count of, and kinds
        // outside c1–c16 are left out. Example: card "7" with a kept "c3" of "2" and one unread
        // subtype-"8" message answers c1 1, c3 2 and 0 elsewhere. A card in neither source gets no
        // entry.
        for (int i = 1; i <= 16; ++i)
            kinds.insert(QStringLiteral("c%1").arg(i), card.value().value(QStringLiteral("c%1").arg(i)));
        msgs.insert(card.key(), kinds);
    }
    return ApiReply::json(QJsonObject{{QStringLiteral("result"), 0}, {QStringLiteral("msgs"), msgs}});
}

ApiReply MessageRoutes::clearCounters(const RecordedRequest &request)
{
    // "msgs" is JSON text inside the envelope's params; text that does not parse to an object
    // clears nothing.
    const QJsonObject cleared =
        QJsonDocument::fromJson(replyText(envelopeParams(request).value(QStringLiteral("msgs"))).toUtf8())
            .object();
    for (auto card = cleared.constBegin(); card != cleared.constEnd(); ++card) {
        const QJsonObject kinds = card.value().toObject();
        for (auto kind = kinds.constBegin(); kind != kinds.constEnd(); ++kind) {
            // Negative or unreadable counts become 0 and are skipped.
            const int count = std::max(0, replyText(kind.value()).toInt());
            const QString cardId = card.key();
            const QString counter = kind.key();
            if (count == 0)
                continue;
            // Up to `count` unread messages of this card whose subtype maps to this counter are
            // marked read, in list order.
            markRead(
                [&](const QJsonObject &message) {
                    return messageField(message, "cardid") == cardId &&
                           counterOf(messageField(message, "subtype")) == counter;
                },
                count);
            QJsonObject kept = m_counters.value(cardId).toObject();
            // A kept counter goes down only when the card already has it, is never created, and
            // never drops below 0: a kept "2" cleared by 5 becomes 0, stored back as a number.
            if (kept.contains(counter)) {
                kept.insert(counter, std::max(0, replyText(kept.value(counter)).toInt() - count));
                m_counters.insert(cardId, kept);
            }
        }
    }
    return messagesDone();
}

ApiReply MessageRoutes::cardMessages(const RecordedRequest &request) const
{
    const QJsonObject params = envelopeParams(request);
    // An unknown or missing "bid" gives an empty list, so the page is empty.
    const QJsonArray all = m_cardMessages.value(replyText(params.value(QStringLiteral("bid")))).toArray();
    QJsonObject reply =
        cursorPage(all, QStringLiteral("tid"), replyText(params.value(QStringLiteral("last_id"))),
                   replyText(params.value(QStringLiteral("limits"))).toInt(), QStringLiteral("CardList"));
    QJsonArray rows = reply.value(QStringLiteral("CardList")).toArray();
    // Only the rows of this page are rewritten; rows without "msg_extinfo" pass through unchanged.
    for (QJsonValueRef value : rows) {
        QJsonObject row = value.toObject();
        if (row.contains(QStringLiteral("msg_extinfo"))) {
            row.insert(QStringLiteral("msg_extinfo"),
                       answered(request, messageField(row, "msg_type"),
                                row.value(QStringLiteral("msg_extinfo")).toObject()));
            value = row;
        }
    }
    reply.insert(QStringLiteral("CardList"), rows);
    return ApiReply::json(reply);
}

QJsonObject MessageRoutes::answered(const RecordedRequest &request, const QString &type,
                                    QJsonObject extinfo) const
{
    // The resident is the account whose mobile the server ties to this request, so the poll or
    // event routes can show that resident's own answer.
    const QString resident = m_server->accountMobile(request);
    if (type == QLatin1String("vote")) {
        // When the server has no "polls" kind, or that kind is not a PollRoutes, the extinfo comes
        // back as it was; the same holds for events and for any other type.
        if (const auto *polls =
                dynamic_cast<const PollRoutes *>(m_server->sharedKind(QStringLiteral("polls"))))
            return polls->shown(resident, extinfo);
    } else if (type == QLatin1String("events")) {
        if (const auto *events =
                dynamic_cast<const EventRoutes *>(m_server->sharedKind(QStringLiteral("events"))))
            return events->shown(resident, extinfo);
    }
    return extinfo;
}

ApiReply MessageRoutes::page(const RecordedRequest &request, bool unreadOnly) const
{
    // Without "MainType" every message is eligible.
    const QString mainType = request.formValue(QStringLiteral("MainType")).value_or(QStringLiteral("0"));
    QJsonArray chosen;
    for (const QJsonValue &value : m_messages) {
        const QJsonObject message = value.toObject();
        // The unread list ignores "MainType"; the full list filters by it only when it is not "0".
        if (unreadOnly && message.value(QStringLiteral("isread")).toString() != QLatin1String("0"))
            continue;
        if (!unreadOnly && mainType != QLatin1String("0") &&
            message.value(QStringLiteral("maintype")).toString() != mainType)
            continue;
        chosen.append(message);
    }
    QJsonObject reply = cursorPage(
        chosen, QStringLiteral("id"), request.formValue(QStringLiteral("LastID")).value_or(QString()),
        request.formValue(QStringLiteral("Limit")).value_or(QString()).toInt(), QStringLiteral("MList"));
    // The cursor is answered as "LastID", the name the request uses, and cursorPage's
    // "last_datetime" is dropped.
    reply.insert(QStringLiteral("LastID"), reply.take(QStringLiteral("last_id")));
    reply.remove(QStringLiteral("last_datetime"));
    return ApiReply::json(reply);
}

ApiReply MessageRoutes::detail(const RecordedRequest &request, const QString &kind,
                               const QString &idField) const
{
    const QString id = request.formValue(idField).value_or(QString());
    const QJsonObject replies = m_details.value(kind).toObject();
    // An unknown id, or a kind with no seeded details, is refused with result 1.
    if (!replies.contains(id))
        return ApiReply::failure(1, QStringLiteral("消息不存在"));
    QJsonObject reply = replies.value(id).toObject();
    if (!reply.contains(QStringLiteral("result")))
        reply.insert(QStringLiteral("result"), 0);
    // A vote's or activity's detail is the message's about it.
    if (reply.contains(QStringLiteral("msg_extinfo"))) {
        // The first message whose related id is this id decides the type: subtype "10" a vote, "9"
        // an activity. Any other subtype, or no such message, leaves the extinfo as seeded.
        for (const QJsonValue &value : m_messages) {
            const QJsonObject message = value.toObject();
            if (messageField(message, "relatedid") != id)
                continue;
            const QString subtype = messageField(message, "subtype");
            const QString type = subtype == QLatin1String("10")  ? QStringLiteral("vote")
                                 : subtype == QLatin1String("9") ? QStringLiteral("events")
                                                                 : QString();
            reply.insert(QStringLiteral("msg_extinfo"),
                         answered(request, type, reply.value(QStringLiteral("msg_extinfo")).toObject()));
            break;
        }
    }
    return ApiReply::json(reply);
}

} // namespace server
