// The message centre's messages and the member cards' messages and unread counters, seeded from
// "state/messages.json" ("messages" with their times written as "today", "thisYear", "lastYear" or "none"
// against the server's clock; "details"; "counters"; "cardMessages"):
//  - POST "/1.0/parvel/messagecenterGetlist" ("LastID", "MainType", "Limit"): the messages of the main
//    type ("0" every one) after the cursor, under "MList", with the next cursor as "LastID" ("0" after
//    the last page);
//  - POST "/1.0/parvel/messagecenterGetunreadlist" ("LastID", "Limit"): the unread ones the same way;
//  - GET "/1.0/parvel/messagecenterCountunread": how many messages are unread, as "unreadcount";
//  - GET "/1.0/parvel/messagecenterSetallread": every message read; POST
//    "/1.0/parvel/messagecenterSetread" ("subtype", "aid"): the messages of that subtype about that
//    related id read;
//  - POST "/1.0/parvel/messagecenterGetmsginfo" ("msgID"), "…Getappointmentinfo" and
//    "…Getfeedbackinfo" ("aid"): the seed's detail reply of that related id (a card message whose reply
//    lacks its "Msg" among them), or a refusal for an unknown id;
//  - envelope "bizmessage"/"checkmsg": the unread counters "c1" to "c16" of each member card under "msgs",
//    as numbers: a kind the centre lists counts the card's unread messages of it (card messages "c1",
//    bookings "c5", feedback "c7", activities "c14", votes "c15"), any other kind (payments, coupons,
//    orders) the card's entry of "counters";
//  - envelope "bizmessage"/"checkmsgupdate" ("msgs", the JSON text of card → kind → the count the app
//    cleared): that many of the card's unread messages of a listed kind are read, and another kind's
//    counter goes down by it (never below 0);
//  - envelope "bizmessage"/"getonlinecardmsg2" ("bid", "last_id", "limits"): the merchant's card messages
//    (its entry of "cardMessages", newest first) after the row whose "tid" is "last_id", under
//    "CardList" (see cursorPage).
// A vote or activity, in a detail or among the card messages, shows the poll or event as residents
// answered it and the resident's own answer (PollRoutes::shown, EventRoutes::shown).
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
    ApiReply counters() const;
    ApiReply clearCounters(const RecordedRequest &request);
    ApiReply cardMessages(const RecordedRequest &request) const;
    // Marks read the messages `matches` picks, at most `most` of them (all for a negative count).
    template <class Match> void markRead(Match matches, int most = -1);
    // A vote's or activity's "msg_extinfo" as the request's resident sees it.
    QJsonObject answered(const RecordedRequest &request, const QString &type, QJsonObject extinfo) const;

    ApiServer *m_server = nullptr;
    QJsonArray m_messages;
    QJsonObject m_details;      // kind → related id → reply
    QJsonObject m_counters;     // card id → kind → count, of the kinds no message counts
    QJsonObject m_cardMessages; // merchant id → card messages, newest first
};

} // namespace server
