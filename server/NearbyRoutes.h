// The nearby merchants of the local server, seeded from "state/nearby.json": the kinds of shop ("shops":
// each a "name", its "industryid" and the sample "picture" that shows it), the sample communities
// (merchant-platform "bid", name, address, BD-09 position, province, city and district) and, per
// community, how many merchants lie around it. The merchants are made here, spread around their
// community at growing distances (60 m, then 100 m further each) with the kinds of shop in turn, each
// named "<kind><n>号店" with its kind's industry and picture,
// and handed to the member-card routes so that "/1.0/parvel/membercardGet" and joining know them; a
// merchant's "cardnum" is the resident's card number there, "0" without one. Envelope routes of module
// "community":
//  - "getlocalcommunity" ("longitude", "latitude" BD-09, "limit", "skip"): the community nearest the point
//    under "community", with its merchants within the default radius under "shoplist", "total" and
//    "radius";
//  - "searchbygis4open" ("bid", "radius", "limit", "skip", "industryid", optional "keyword"): the
//    merchants of the community within the radius (metres), of the industry ("0" for all) and with the
//    keyword in their name, a page from "skip", with "total" and the community's position under "biz";
//    an unknown community has none;
//  - "getlist" ("cityid", "districtid"): the communities of the city, or of one district ("0" for all),
//    under "communitylist".
#pragma once

#include "server/ApiReply.h"
#include "server/StateRoutes.h"

#include <QJsonArray>
#include <QJsonObject>

namespace server {

class MerchantRoutes;

class NearbyRoutes : public StateRoutes {
public:
    explicit NearbyRoutes(MerchantRoutes &merchants) : m_merchantRoutes(merchants) {}

    QString name() const override { return QStringLiteral("nearby"); }
    void install(ApiServer &server, const QJsonObject &seed) override;

private:
    void makeMerchants(const QJsonObject &community, int count);
    QJsonArray merchantsWithin(const QString &bid, double radius, const QString &industryid,
                               const QString &keyword);
    QJsonObject community(const QString &bid) const;
    static QJsonObject page(QJsonArray merchants, const QJsonObject &params);

    ApiReply localCommunity(const QJsonObject &params);
    ApiReply nearShops(const QJsonObject &params);
    ApiReply communityList(const QJsonObject &params) const;

    MerchantRoutes &m_merchantRoutes;
    QJsonArray m_communities;
    QJsonArray m_shops;
    QHash<QString, QJsonArray> m_merchants; // community bid → merchants, nearest first
    QString m_defaultRadius;
};

} // namespace server
