// The coupon side of the local server, seeded from "state/coupons.json": the coupon definitions a
// merchant's code names, the merchants they belong to and the resident's coupons with their codes, whose
// dates are written as days from the server's today, so the demo always shows a used, a not yet valid, a
// usable, an ending-today and an expired code.
//  - "coupon"/"getinfo4scan" ("couponid"): the coupon under "CouponInfo" and its merchant under
//    "BizInfo"; an unknown coupon is refused with a "reason";
//  - "coupon"/"push4scan" ("couponid"): claims it: the resident gets a new code, valid from today for its
//    "expire" days or up to its "end_date"; a coupon whose quota is taken is refused;
//  - POST "/1.0/parvel/couponGetmylist" ("bid", "count", "limit"): the resident's coupons (one merchant's
//    when "bid" is not empty) from the "count"-th on, at most "limit", under "List";
//  - "coupon"/"getcouponlistbysnid4open" ("snid"): the resident's coupon holding that code, under "info",
//    as the message centre opens its detail;
//  - "coupon"/"givenmultitofriends" ("sn" joined by ",", "mobile"): gives usable codes away to the
//    account of that number, whose own list then holds them (ApiServer::accountKind: kept, or taken back,
//    with the giver's in the request's one change); a mobile number that is not 11 digits starting with
//    1, a code that is not the resident's and usable, the resident's own number and a number of no
//    account are refused with a "reason", and every code stays with the giver.
#pragma once

#include "server/ApiReply.h"
#include "server/RecordedRequest.h"
#include "server/StateRoutes.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonObject>

namespace server {

class CouponRoutes : public StateRoutes {
public:
    QString name() const override { return QStringLiteral("coupons"); }
    void install(ApiServer &server, const QJsonObject &seed) override;
    QJsonObject saved() const override;
    void restore(const QJsonObject &saved) override;

    // How many coupons the resident holds, as their list shows them.
    qsizetype count() const { return m_mine.size(); }
    // Takes a code given by another resident: `code` of the coupon `id` of the merchant `bid`, whose
    // `definition` this copy takes when it has none of its own.
    void receive(const QJsonObject &definition, const QString &id, const QJsonValue &bid,
                 const QJsonObject &code);

private:
    QDate today() const;
    QJsonObject entryShown(const QJsonObject &mine) const;

    ApiReply info(const QJsonObject &params) const;
    ApiReply claim(const QJsonObject &params);
    ApiReply myList(const RecordedRequest &request) const;
    ApiReply give(const RecordedRequest &request);
    // Adds `code` to the resident's coupon `id`, a new entry heading the list when he holds none of it.
    void addCode(const QString &id, const QJsonValue &bid, const QJsonObject &code);
    ApiReply byCode(const QJsonObject &params) const;

    ApiServer *m_server = nullptr;
    QJsonObject m_definitions; // coupon id → definition
    QJsonObject m_merchants;   // bid → merchant
    QJsonArray m_mine;         // the resident's coupons: {"coupon_id", "bid", "cardnum", "cardid", "sns"}
    int m_nextSn = 50000;
};

} // namespace server
