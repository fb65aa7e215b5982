/*
 * Keeps every poll's counts and each account's recorded vote, shared by all accounts. `install`
 * loads the seed and registers the vote route only when there are polls. `vote` updates both maps,
 * and `shown` merges the current counts and the viewer's own choice into a message's extinfo.
 * `saved`/`restore` carry both maps.
 */
#include "server/PollRoutes.h"

#include "server/AccountBook.h"
#include "server/ApiServer.h"
#include "server/CursorPage.h"
#include "server/MerchantRoutes.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>

namespace server {

void PollRoutes::install(ApiServer &server, const QJsonObject &seed)
{
    // The seed is read through restore(), so it uses the same "polls"/"voted" layout as a saved
    // state.
    restore(seed);
    // With no polls seeded, the vote route is never registered.
    if (m_polls.isEmpty())
        return;
    server.on("POST", QString::fromLatin1(MerchantRoutes::kEnvelopePath),
              {{QStringLiteral("module"), QStringLiteral("vote")},
               {QStringLiteral("func"), QStringLiteral("checked")}},
              [this, &server](const RecordedRequest &request) {
                  return vote(server.accountMobile(request), envelopeParams(request));
              });
}

QJsonObject PollRoutes::saved() const
{
    QJsonObject voted;
    for (auto it = m_voted.cbegin(); it != m_voted.cend(); ++it)
        voted.insert(it.key(), it.value());
    return QJsonObject{{QStringLiteral("polls"), m_polls}, {QStringLiteral("voted"), voted}};
}

void PollRoutes::restore(const QJsonObject &saved)
{
    // Polls are replaced only when the key is present, so a state without "polls" keeps the polls
    // already loaded; recorded votes are always cleared first.
    if (saved.contains(QStringLiteral("polls")))
        m_polls = saved.value(QStringLiteral("polls")).toObject();
    m_voted.clear();
    const QJsonObject voted = saved.value(QStringLiteral("voted")).toObject();
    for (auto it = voted.constBegin(); it != voted.constEnd(); ++it)
        m_voted.insert(it.key(), it.value().toArray());
}

QJsonObject PollRoutes::shown(const QString &voter, QJsonObject extinfo) const
{
    QJsonObject info = extinfo.value(QStringLiteral("info")).toObject();
    // Ids are compared as text, so a numeric id 3 finds the poll keyed "3".
    const QString id = replyText(info.value(QStringLiteral("id")));
    if (!m_polls.contains(id))
        return extinfo;
    const QJsonObject poll = m_polls.value(id).toObject();
    info.insert(QStringLiteral("voted_users"), poll.value(QStringLiteral("voted_users")));
    extinfo.insert(QStringLiteral("info"), info);
    extinfo.insert(QStringLiteral("item"), poll.value(QStringLiteral("item")));
    const auto vote = m_voted.constFind(voter + QLatin1Char(' ') + id);
    // An empty voter never counts as voted, even if a key beginning with a space exists.
    const bool voted = !voter.isEmpty() && vote != m_voted.constEnd();
    extinfo.insert(QStringLiteral("is_join"), voted ? QStringLiteral("1") : QStringLiteral("0"));
    extinfo.insert(QStringLiteral("voted_item"), voted ? *vote : QJsonArray());
    return extinfo;
}

ApiReply PollRoutes::vote(const QString &voter, const QJsonObject &params)
{
    const QString id = replyText(params.value(QStringLiteral("vote_id")));
    if (!m_polls.contains(id))
        return ApiReply::failure(1, QStringLiteral("投票不存在"));
    QJsonObject poll = m_polls.value(id).toObject();
    QJsonArray items = poll.value(QStringLiteral("item")).toArray();
    // An "item_id" that is not valid JSON, or not a JSON array, yields an empty list. Such a
    // request counts nothing and just answers the poll as it stands, even with no account.
    const QJsonArray chosen =
        QJsonDocument::fromJson(replyText(params.value(QStringLiteral("item_id"))).toUtf8()).array();
    if (!chosen.isEmpty()) {
        if (voter.isEmpty())
            return AccountBook::noAccount();
        // A second vote is refused before any option is checked or counted.
        if (m_voted.contains(voter + QLatin1Char(' ') + id))
            return ApiReply::failure(1, QStringLiteral("您已经投过票了"));
        QList<qsizetype> counted;
        QJsonArray picked;
        for (const QJsonValue &choice : chosen) {
            qsizetype index = -1;
            // If several options share an id, the last one matches. Ids are compared as text, so 3
            // and "3" match.
            for (qsizetype i = 0; i < items.size(); ++i) {
                if (replyText(items.at(i).toObject().value(QStringLiteral("id"))) == replyText(choice))
                    index = i;
            }
            // One unknown option refuses the whole vote. Nothing has been counted yet, because
            // counting happens only after this loop.
            if (index < 0)
                return ApiReply::failure(1, QStringLiteral("投票选项不存在"));
            // Repeated choices count once: ["1","1","2"] adds one vote each to options 1 and 2,
            // and records ["1","2"].
            if (!counted.contains(index)) {
                counted.append(index);
                picked.append(replyText(items.at(index).toObject().value(QStringLiteral("id"))));
            }
        }
        for (const qsizetype index : counted) {
            QJsonObject item = items.at(index).toObject();
            // Votes are kept as text: "7" becomes "8", and a missing or non-numeric count reads as
            // 0 and becomes "1".
            item.insert(QStringLiteral("votes"),
                        QString::number(replyText(item.value(QStringLiteral("votes"))).toInt() + 1));
            items.replace(index, item);
        }
        poll.insert(QStringLiteral("item"), items);
        // "voted_users" grows by one per vote, however many options the vote chose.
        poll.insert(QStringLiteral("voted_users"),
                    QString::number(replyText(poll.value(QStringLiteral("voted_users"))).toInt() + 1));
        m_polls.insert(id, poll);
        m_voted.insert(voter + QLatin1Char(' ') + id, picked);
    }
    // The reply uses the updated poll and options when a vote was counted, and the stored ones
    // otherwise.
    return ApiReply::json(
        QJsonObject{{QStringLiteral("result"), 0},
                    {QStringLiteral("info"),
                     QJsonObject{{QStringLiteral("voted_users"), poll.value(QStringLiteral("voted_users"))}}},
                    {QStringLiteral("vote_item"), items}});
}

} // namespace server
