// The polls of the member cards and the message centre, seeded from "state/polls.json" ("polls": vote id →
// {"voted_users", "item": the options with their "votes"}; "voted": "<mobile> <vote id>" → the option ids
// that resident chose). One copy serves every account, since a poll counts every resident's vote:
//  - envelope "vote"/"checked" ("vote_id", "item_id" the JSON text of a list of option ids): counts the
//    choice of the request's account once in that poll, and answers the poll as it then stands,
//    "voted_users" under "info" and its options with their votes under "vote_item"; an unknown poll or
//    option, a second vote of the same account and a vote acting for no account are refused; no options
//    answers the poll as it stands.
// The message routes show a poll through `shown`, so that a vote reopened shows it was made.
#pragma once

#include "server/ApiReply.h"
#include "server/StateRoutes.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>

namespace server {

class PollRoutes : public StateRoutes {
public:
    QString name() const override { return QStringLiteral("polls"); }
    void install(ApiServer &server, const QJsonObject &seed) override;
    QJsonObject saved() const override;
    void restore(const QJsonObject &saved) override;
    bool sharedByAccounts() const override { return true; }

    // A vote's "msg_extinfo" as the resident `voter` sees it: the options and "voted_users" of the poll
    // its "info" "id" names as it stands, "is_join" "1" with the options he chose as "voted_item" once he
    // voted, else "0" and none. One of no poll is answered as it is.
    QJsonObject shown(const QString &voter, QJsonObject extinfo) const;

private:
    ApiReply vote(const QString &voter, const QJsonObject &params);

    QJsonObject m_polls;
    QHash<QString, QJsonArray> m_voted; // "<mobile> <vote id>" → the option ids of every vote counted
};

} // namespace server
