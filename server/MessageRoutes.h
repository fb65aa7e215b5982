// The message centre's messages, seeded from "state/messages.json" with their times written as "today",
// "thisYear", "lastYear" or "none" against the server's clock:
//  - POST "/1.0/parvel/messagecenterGetlist" ("LastID", "MainType", "Limit"): the messages of the main
//    type ("0" every one) after the cursor, under "MList", with the next cursor as "LastID" ("0" after
//    the last page);
//  - POST "/1.0/parvel/messagecenterGetunreadlist" ("LastID", "Limit"): the unread ones the same way;
//  - GET "/1.0/parvel/messagecenterSetallread": every message read; POST
//    "/1.0/parvel/messagecenterSetread" ("subtype", "aid"): the messages of that subtype about that
//    related id read;
//  - POST "/1.0/parvel/messagecenterGetmsginfo" ("msgID"), "…Getappointmentinfo" and
//    "…Getfeedbackinfo" ("aid"): the seed's detail reply of that related id (a card message whose reply
//    lacks its "Msg" among them), or a refusal for an unknown id.
#pragma once

#include "server/ApiReply.h"
#include "server/RecordedRequest.h"
#include "server/StateRoutes.h"

#include <QJsonArray>
#include <QJsonObject>

namespace server {

class MessageRoutes : public StateRoutes {
public:
    QString name() const override { return QStringLiteral("messages"); }
    void install(ApiServer &server, const QJsonObject &seed) override;
    QJsonObject saved() const override;
    void restore(const QJsonObject &saved) override;

private:
    ApiReply page(const RecordedRequest &request, bool unreadOnly) const;
    ApiReply detail(const RecordedRequest &request, const QString &kind, const QString &idField) const;

    ApiServer *m_server = nullptr;
    QJsonArray m_messages;
    QJsonObject m_details; // kind → related id → reply
};

} // namespace server
