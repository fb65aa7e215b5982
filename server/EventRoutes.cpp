/*
 * Stores each resident's join answer per merchant event along with the event's running join count,
 * one copy for all accounts. install restores both maps from the seed and wires the envelope
 * handler only when there are events. answer changes the count and the stored answer together, and
 * shown reads the same two maps to fill a message's extinfo. Both maps are keyed by text: events
 * by id, answers by mobile, a space and the id.
 */
#include "server/EventRoutes.h"

#include "server/AccountBook.h"
#include "server/ApiServer.h"
#include "server/CursorPage.h"
#include "server/MerchantRoutes.h"

namespace server {

namespace {

// Shown as is_join until a resident has answered.
const QString kUndecided = QStringLiteral("3");
// The only answer that counts toward joinmembers; "0" is the other accepted answer.
const QString kJoins = QStringLiteral("1");

} // namespace

void EventRoutes::install(ApiServer &server, const QJsonObject &seed)
{
    restore(seed);
    // With no seeded events the envelope route is never registered.
    if (m_events.isEmpty())
        return;
    server.on("POST", QString::fromLatin1(MerchantRoutes::kEnvelopePath),
              {{QStringLiteral("module"), QStringLiteral("events")},
               {QStringLiteral("func"), QStringLiteral("selected")}},
              [this, &server](const RecordedRequest &request) {
                  // accountMobile is empty for a request acting for no account, which answer
                  // refuses.
                  return answer(server.accountMobile(request), envelopeParams(request));
              });
}

QJsonObject EventRoutes::saved() const
{
    return QJsonObject{{QStringLiteral("events"), m_events}, {QStringLiteral("answers"), m_answers}};
}

void EventRoutes::restore(const QJsonObject &saved)
{
    m_events = saved.value(QStringLiteral("events")).toObject();
    m_answers = saved.value(QStringLiteral("answers")).toObject();
}

QJsonObject EventRoutes::shown(const QString &resident, QJsonObject extinfo) const
{
    QJsonObject info = extinfo.value(QStringLiteral("info")).toObject();
    const QString id = replyText(info.value(QStringLiteral("id")));
    // An id naming no known event leaves extinfo untouched.
    if (!m_events.contains(id))
        return extinfo;
    info.insert(QStringLiteral("joinmembers"),
                m_events.value(id).toObject().value(QStringLiteral("joinmembers")));
    extinfo.insert(QStringLiteral("info"), info);
    const QString key = resident + QLatin1Char(' ') + id;
    extinfo.insert(QStringLiteral("is_join"), resident.isEmpty() || !m_answers.contains(key)
                                                  ? kUndecided
                                                  : replyText(m_answers.value(key)));
    return extinfo;
}

ApiReply EventRoutes::answer(const QString &resident, const QJsonObject &params)
{
    const QString id = replyText(params.value(QStringLiteral("id")));
    const QString given = replyText(params.value(QStringLiteral("is_join")));
    // An unknown event and a bad answer are refused before the account is checked.
    if (!m_events.contains(id))
        return ApiReply::failure(1, QStringLiteral("活动不存在"));
    if (given != kJoins && given != QLatin1String("0"))
        return ApiReply::failure(1, QStringLiteral("请选择是否参加"));
    if (resident.isEmpty())
        return AccountBook::noAccount();
    const QString key = resident + QLatin1Char(' ') + id;
    const bool joined = replyText(m_answers.value(key)) == kJoins;
    QJsonObject event = m_events.value(id).toObject();
    // Removes his old join before adding the new one. With "10" members, a joined resident
    // answering "0" gives 9, and answering "1" again stays at 10, so a repeat is never counted
    // twice.
    const int members = replyText(event.value(QStringLiteral("joinmembers"))).toInt() +
                        (given == kJoins ? 1 : 0) - (joined ? 1 : 0);
    event.insert(QStringLiteral("joinmembers"), QString::number(members));
    m_events.insert(id, event);
    m_answers.insert(key, given);
    return ApiReply::json(QJsonObject{
        {QStringLiteral("result"), 0},
        {QStringLiteral("is_join"), given},
        {QStringLiteral("info"), QJsonObject{{QStringLiteral("joinmembers"), QString::number(members)}}}});
}

} // namespace server
