#include "server/PollRoutes.h"

#include "server/AccountBook.h"
#include "server/ApiServer.h"
#include "server/CursorPage.h"
#include "server/MerchantRoutes.h"

#include <QJsonDocument>

namespace server {

void PollRoutes::install(ApiServer &server, const QJsonObject &seed)
{
    m_polls = seed.value(QStringLiteral("polls")).toObject();
    if (m_polls.isEmpty())
        return;
    server.on("POST", QString::fromLatin1(MerchantRoutes::kEnvelopePath),
              {{QStringLiteral("module"), QStringLiteral("vote")},
               {QStringLiteral("func"), QStringLiteral("checked")}},
              [this, &server](const RecordedRequest &request) {
                  const QByteArray json =
                      request.formValue(QStringLiteral("params")).value_or(QString()).toUtf8();
                  return vote(server.accountMobile(request), QJsonDocument::fromJson(json).object());
              });
}

QJsonObject PollRoutes::saved() const
{
    QStringList votes(m_voted.cbegin(), m_voted.cend());
    votes.sort();
    const QJsonArray voted = QJsonArray::fromStringList(votes);
    return QJsonObject{{QStringLiteral("polls"), m_polls}, {QStringLiteral("voted"), voted}};
}

void PollRoutes::restore(const QJsonObject &saved)
{
    if (saved.contains(QStringLiteral("polls")))
        m_polls = saved.value(QStringLiteral("polls")).toObject();
    m_voted.clear();
    for (const QJsonValue &vote : saved.value(QStringLiteral("voted")).toArray())
        m_voted.insert(vote.toString());
}

ApiReply PollRoutes::vote(const QString &voter, const QJsonObject &params)
{
    const QString id = replyText(params.value(QStringLiteral("vote_id")));
    if (!m_polls.contains(id))
        return ApiReply::failure(1, QStringLiteral("投票不存在"));
    QJsonObject poll = m_polls.value(id).toObject();
    QJsonArray items = poll.value(QStringLiteral("item")).toArray();
    const QJsonArray chosen =
        QJsonDocument::fromJson(replyText(params.value(QStringLiteral("item_id"))).toUtf8()).array();
    if (!chosen.isEmpty()) {
        if (voter.isEmpty())
            return AccountBook::noAccount();
        if (m_voted.contains(voter + QLatin1Char(' ') + id))
            return ApiReply::failure(1, QStringLiteral("您已经投过票了"));
        QList<qsizetype> counted;
        for (const QJsonValue &choice : chosen) {
            qsizetype index = -1;
            for (qsizetype i = 0; i < items.size(); ++i) {
                if (replyText(items.at(i).toObject().value(QStringLiteral("id"))) == replyText(choice))
                    index = i;
            }
            if (index < 0)
                return ApiReply::failure(1, QStringLiteral("投票选项不存在"));
            if (!counted.contains(index))
                counted.append(index);
        }
        for (const qsizetype index : counted) {
            QJsonObject item = items.at(index).toObject();
            item.insert(QStringLiteral("votes"),
                        QString::number(replyText(item.value(QStringLiteral("votes"))).toInt() + 1));
            items.replace(index, item);
        }
        poll.insert(QStringLiteral("item"), items);
        poll.insert(QStringLiteral("voted_users"),
                    QString::number(replyText(poll.value(QStringLiteral("voted_users"))).toInt() + 1));
        m_polls.insert(id, poll);
        m_voted.insert(voter + QLatin1Char(' ') + id);
    }
    return ApiReply::json(
        QJsonObject{{QStringLiteral("result"), 0},
                    {QStringLiteral("info"),
                     QJsonObject{{QStringLiteral("voted_users"), poll.value(QStringLiteral("voted_users"))}}},
                    {QStringLiteral("vote_item"), items}});
}

} // namespace server
