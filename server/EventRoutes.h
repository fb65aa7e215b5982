// The merchants' events of the member cards and the message centre, seeded from "state/events.json"
// ("events": event id → {"joinmembers"}; "answers": "<mobile> <event id>" → that resident's "is_join").
// One copy serves every account, since an event counts every resident who joins it:
//  - envelope "events"/"selected" ("id", "is_join" "1" to join or "0" not to): keeps the answer of the
//    request's account, counting him among the event's "joinmembers" while he joins, and answers
//    {"is_join", "info": {"joinmembers"}}; he may change it later. An unknown event, an answer other
//    than "1" or "0" and a request acting for no account are refused.
// The message routes show an event through `shown`, so that an event reopened shows the answer given.
#pragma once

#include "server/ApiReply.h"
#include "server/StateRoutes.h"

#include <QJsonObject>

namespace server {

class EventRoutes : public StateRoutes {
public:
    QString name() const override { return QStringLiteral("events"); }
    void install(ApiServer &server, const QJsonObject &seed) override;
    QJsonObject saved() const override;
    void restore(const QJsonObject &saved) override;
    bool sharedByAccounts() const override { return true; }

    // An event's "msg_extinfo" as the resident `resident` sees it: the "joinmembers" of the event its
    // "info" "id" names as it stands, and his answer as "is_join" ("3" until he gave one). One of no event
    // is answered as it is.
    QJsonObject shown(const QString &resident, QJsonObject extinfo) const;

private:
    ApiReply answer(const QString &resident, const QJsonObject &params);

    QJsonObject m_events;
    QJsonObject m_answers;
};

} // namespace server
