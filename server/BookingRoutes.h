// The bookings and feedback the resident sends merchants, seeded from "state/bookings.json" with their
// times written as days (and hours) before the server's clock, and the message centre's read marks:
//  - "appointment"/"getlistbybid" and "feedback"/"getlistbybid" ("bid", "last_id", "pagesize"): the
//    merchant's bookings or feedback under "list", newest first, paged by the "last_id" cursor;
//  - "membercard"/"appointment" ("content", "bid", "booktime" written "yyyy-MM-dd HH:mm:ss"): a new
//    booking, submitted (status "1"), heading the merchant's bookings; an empty text or an unreadable or
//    past time is refused with a "reason";
//  - "membercard"/"feedback" ("content", "bid", "contact"): a new, unanswered message heading the
//    merchant's feedback; an empty text is refused.
#pragma once

#include "server/ApiReply.h"
#include "server/RecordedRequest.h"
#include "server/StateRoutes.h"

#include <QJsonArray>
#include <QJsonObject>

namespace server {

class BookingRoutes : public StateRoutes {
public:
    QString name() const override { return QStringLiteral("bookings"); }
    void install(ApiServer &server, const QJsonObject &seed) override;
    QJsonObject saved() const override;
    void restore(const QJsonObject &saved) override;

private:
    // The seed's rows with "creationtime" (and "booktime") from their day and hour offsets.
    QJsonObject dated(const QJsonObject &seeded) const;
    ApiReply book(const QJsonObject &params);
    ApiReply feedback(const QJsonObject &params);

    ApiServer *m_server = nullptr;
    QJsonObject m_bookings; // bid → bookings, newest first
    QJsonObject m_feedback; // bid → messages, newest first
    int m_nextId = 7000;
};

} // namespace server
