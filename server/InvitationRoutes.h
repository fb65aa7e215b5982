// The invitations a resident sends to friends, seeded from "state/invitations.json" ("records": the
// invitations sent, oldest first, each {"mobile", "create_time", "status", "register_time"}; "refused":
// numbers the operator does not invite):
//  - GET "/1.0/invite" ("mobile"): invites the friend of that number: "ok" 1 and a new record, sent now
//    and registering (status "2"), at the end of the list (a number invited before is invited again: its
//    record's time moves to now); "ok" 0 for a number that is not a mobile number or one the operator
//    refuses;
//  - GET "/1.0/inviteRecord" ("page", "pagesize"): a page of the records under "inviteRecord", with
//    their count as "inviteCount".
#pragma once

#include "server/ApiReply.h"
#include "server/RecordedRequest.h"
#include "server/StateRoutes.h"

#include <QJsonArray>
#include <QStringList>

namespace server {

class InvitationRoutes : public StateRoutes {
public:
    QString name() const override { return QStringLiteral("invitations"); }
    void install(ApiServer &server, const QJsonObject &seed) override;
    QJsonObject saved() const override;
    void restore(const QJsonObject &saved) override;

private:
    ApiReply invite(const RecordedRequest &request);
    ApiReply records(const RecordedRequest &request) const;

    ApiServer *m_server = nullptr;
    QJsonArray m_records;
    QStringList m_refused;
};

} // namespace server
