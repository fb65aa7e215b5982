// The polls of the member cards and the message centre, seeded from "state/polls.json" ("polls": vote id →
// {"voted_users", "item": the options with their "votes"}). One copy serves every account, since a poll
// counts every resident's vote:
//  - envelope "vote"/"checked" ("vote_id", "item_id" the JSON text of a list of option ids): counts the
//    choice of the request's account once in that poll, and answers the poll as it then stands,
//    "voted_users" under "info" and its options with their votes under "vote_item"; an unknown poll or
//    option, a second vote of the same account and a vote acting for no account are refused; no options
//    answers the poll as it stands.
#pragma once

#include "server/ApiReply.h"
#include "server/StateRoutes.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSet>

namespace server {

class PollRoutes : public StateRoutes {
public:
    QString name() const override { return QStringLiteral("polls"); }
    void install(ApiServer &server, const QJsonObject &seed) override;
    QJsonObject saved() const override;
    void restore(const QJsonObject &saved) override;
    bool sharedByAccounts() const override { return true; }

private:
    ApiReply vote(const QString &voter, const QJsonObject &params);

    QJsonObject m_polls;
    QSet<QString> m_voted; // "<mobile> <vote id>" of every vote counted
};

} // namespace server
