/*
 * Answers the "community" envelope calls: the community nearest a point, the merchants around a
 * community, and a city's communities, all built from a seed of communities and shop templates.
 * install builds each community's merchants once, from its "merchants" count and the templates,
 * placing them at growing distances. Each merchant is also registered with the shared
 * MerchantRoutes, so the card routes know it and each listed merchant can carry the resident's
 * card number. Lists are filtered by distance, industry and name, then cut into pages by skip and
 * limit; only the card numbers are read anew on each call.
 */
#include "server/NearbyRoutes.h"

#include "server/ApiServer.h"
#include "server/CursorPage.h"
#include "server/MerchantRoutes.h"

#include <cmath>

namespace server {

namespace {

// Metres in one degree of latitude, used to turn metre offsets into degree offsets.
constexpr double kNearbyMetresPerDegree = 111320;

QJsonObject nearbySucceeded(QJsonObject reply)
{
    reply.insert(QStringLiteral("result"), 0);
    return reply;
}

QString nearbyNumber(double value)
{
    // Coordinates are written as text with six decimals.
    return QString::number(value, 'f', 6);
}

} // namespace

void NearbyRoutes::install(ApiServer &server, const QJsonObject &seed)
{
    // With no seed no route is registered and no merchant is made.
    if (seed.isEmpty())
        return;
    m_communities = seed.value(QStringLiteral("communities")).toArray();
    m_shops = seed.value(QStringLiteral("shops")).toArray();
    // "defaultRadius" is read as text; a missing or non-text value gives "5000" metres.
    m_defaultRadius = seed.value(QStringLiteral("defaultRadius")).toString(QStringLiteral("5000"));
    for (const QJsonValue &entry : m_communities) {
        const QJsonObject community = entry.toObject();
        makeMerchants(community, community.value(QStringLiteral("merchants")).toInt());
    }
    // Every call shares the envelope path and is told apart by module "community" and its "func";
    // each handler gets the envelope's params rather than the request.
    const auto envelope = [this, &server](const char *func,
                                          std::function<ApiReply(const QJsonObject &)> handler) {
        server.on("POST", QString::fromLatin1(MerchantRoutes::kEnvelopePath),
                  {{QStringLiteral("module"), QStringLiteral("community")},
                   {QStringLiteral("func"), QString::fromLatin1(func)}},
                  [handler](const RecordedRequest &r) { return handler(envelopeParams(r)); });
    };
    envelope("getlocalcommunity", [this](const QJsonObject &p) { return localCommunity(p); });
    envelope("searchbygis4open", [this](const QJsonObject &p) { return nearShops(p); });
    envelope("getlist", [this](const QJsonObject &p) { return communityList(p); });
}

// Merchant i lies 60 + 100·i metres from the community, turned by the golden angle from the one before.
void NearbyRoutes::makeMerchants(const QJsonObject &community, int count)
{
    const QString communityBid = community.value(QStringLiteral("bid")).toString();
    const int first = community.value(QStringLiteral("firstMerchant")).toInt();
    const double latitude = replyText(community.value(QStringLiteral("latitude"))).toDouble();
    const double longitude = replyText(community.value(QStringLiteral("longitude"))).toDouble();
    QJsonArray merchants;
    // Without shop templates no merchant is made, though the community still gets an empty list.
    if (m_shops.isEmpty())
        count = 0;
    for (int i = 0; i < count; ++i) {
        const QString bid = QString::number(first + i);
        // The templates repeat in turn, and the name's number counts the round: with 3 templates,
        // merchant 4 uses the second template and is its number 2.
        const QJsonObject shop = m_shops.at(i % m_shops.size()).toObject();
        const QString name = QStringLiteral("%1%2号店")
                                 .arg(shop.value(QStringLiteral("name")).toString())
                                 .arg(i / m_shops.size() + 1);
        const double distance = 60 + 100.0 * i;
        const double angle = i * 2.39996;
        // Latitude moves by distance·cos(angle)/111320 degrees: merchant 0, at 60 m and angle 0,
        // sits about 0.000539° north of the community with the same longitude.
        const QString lat = nearbyNumber(latitude + distance * std::cos(angle) / kNearbyMetresPerDegree);
        // A degree of longitude shrinks by cos(latitude) away from the equator, so the east offset
        // is divided by it to keep the distance in metres.
        const QString lon =
            nearbyNumber(longitude + distance * std::sin(angle) /
                                         (kNearbyMetresPerDegree * std::cos(latitude * M_PI / 180)));
        const QString address =
            QStringLiteral("%1%2 号").arg(community.value(QStringLiteral("street")).toString()).arg(i + 1);
        // The phone number ends in the index padded to four digits, so merchant 7 ends in 0007.
        const QString tel = QStringLiteral("020-8765%1").arg(i, 4, 10, QLatin1Char('0'));
        const QString intro =
            QStringLiteral("%1，就在%2旁边。").arg(name, community.value(QStringLiteral("name")).toString());
        const QString picture =
            QStringLiteral("{{origin}}/files/") + shop.value(QStringLiteral("picture")).toString();
        const QString industry = replyText(shop.value(QStringLiteral("industryid")));
        // The bid counts from "firstMerchant" and the card id adds 600000 to it: with
        // firstMerchant 100, merchant 2 has bid "102" and card id "600102".
        const QString cardid = QString::number(600000 + first + i);
        const QJsonObject bizcard{{"cardid", cardid},
                                  {"bid", bid},
                                  {"frontimageurl", picture},
                                  {"cardname", QString(name + QStringLiteral("会员卡"))}};
        const QJsonObject info{{"bid", bid},       {"name", name},           {"logourl", ""},
                               {"rank", "1"},      {"rankname", "普通商户"}, {"tel", tel},
                               {"website", ""},    {"address", address},     {"latitude", lat},
                               {"longitude", lon}, {"intro", intro},         {"industryid", industry}};
        // Registering the merchant with MerchantRoutes lets its shop-info and card routes answer
        // for it like a seeded merchant.
        m_merchantRoutes.addMerchant(bid, {{"info", info},
                                           {"businessinfo", info},
                                           {"bizcard", bizcard},
                                           {"branch", QJsonArray{QJsonObject{{"name", name},
                                                                             {"address", address},
                                                                             {"tel", tel},
                                                                             {"latitude", lat},
                                                                             {"longitude", lon}}}}});
        // The list entry keeps the distance as whole metres in text, which the radius filter
        // reads; entries stay in index order, so the nearest comes first.
        merchants.append(QJsonObject{{"longitude", lon},
                                     {"latitude", lat},
                                     {"address", address},
                                     {"bid", bid},
                                     {"cardid", cardid},
                                     {"distance", QString::number(int(distance))},
                                     {"email", ""},
                                     {"frontimageurl", picture},
                                     {"intro", intro},
                                     {"name", name},
                                     {"tel", tel},
                                     {"industryid", industry}});
    }
    // A community bid seen twice keeps the merchants made last.
    m_merchants.insert(communityBid, merchants);
}

QJsonObject NearbyRoutes::community(const QString &bid) const
{
    for (const QJsonValue &entry : m_communities) {
        // The first community with that bid is returned; an empty object when there is none.
        if (entry.toObject().value(QStringLiteral("bid")).toString() == bid)
            return entry.toObject();
    }
    return {};
}

QJsonArray NearbyRoutes::merchantsWithin(const QString &bid, double radius, const QString &industryid,
                                         const QString &keyword)
{
    QJsonArray found;
    for (const QJsonValue &entry : m_merchants.value(bid)) {
        QJsonObject merchant = entry.toObject();
        // A merchant exactly at the radius is kept; only farther ones drop.
        if (replyText(merchant.value(QStringLiteral("distance"))).toDouble() > radius)
            continue;
        // An industry of "0" or empty matches every industry.
        if (industryid != u"0" && !industryid.isEmpty() &&
            replyText(merchant.value(QStringLiteral("industryid"))) != industryid)
            continue;
        // The keyword must appear in the name as given, with case counted.
        if (!keyword.isEmpty() && !merchant.value(QStringLiteral("name")).toString().contains(keyword))
            continue;
        // Each entry found gets the resident's card number at that merchant, asked anew on every
        // call, and loses "industryid", which served only the filter.
        merchant.insert(QStringLiteral("cardnum"),
                        m_merchantRoutes.cardNumber(merchant.value(QStringLiteral("bid")).toString()));
        merchant.remove(QStringLiteral("industryid"));
        found.append(merchant);
    }
    return found;
}

// "skip" rows on, at most "limit" (20 when absent), with the whole count under "total".
QJsonObject NearbyRoutes::page(QJsonArray merchants, const QJsonObject &params)
{
    // A negative skip counts from the start, and a skip past the end gives an empty page. Example:
    // 45 merchants, skip 40 and limit 0 answer 5 rows with total "45".
    const int skip = std::max(0, replyText(params.value(QStringLiteral("skip"))).toInt());
    int limit = replyText(params.value(QStringLiteral("limit"))).toInt();
    if (limit <= 0)
        limit = 20;
    QJsonArray shown;
    for (qsizetype i = skip; i < merchants.size() && shown.size() < limit; ++i)
        shown.append(merchants.at(i));
    return {{"shoplist", shown}, {"total", QString::number(merchants.size())}};
}

ApiReply NearbyRoutes::localCommunity(const QJsonObject &params)
{
    const double lon = replyText(params.value(QStringLiteral("longitude"))).toDouble();
    const double lat = replyText(params.value(QStringLiteral("latitude"))).toDouble();
    QJsonObject nearest;
    double best = 0;
    for (const QJsonValue &entry : m_communities) {
        const QJsonObject candidate = entry.toObject();
        const double dLat = replyText(candidate.value(QStringLiteral("latitude"))).toDouble() - lat;
        const double dLon = replyText(candidate.value(QStringLiteral("longitude"))).toDouble() - lon;
        // Squared differences in degrees, not metres, serve only to rank closeness; on a tie the
        // community listed first stays.
        const double distance = dLat * dLat + dLon * dLon;
        if (nearest.isEmpty() || distance < best) {
            nearest = candidate;
            best = distance;
        }
    }
    // With no seeded communities the call is refused.
    if (nearest.isEmpty())
        return ApiReply::failure(1, QStringLiteral("附近没有小区"));
    const QString bid = nearest.value(QStringLiteral("bid")).toString();
    // The nearest community's merchants within the default radius, of any industry or name, paged
    // by the same params.
    QJsonObject reply = page(merchantsWithin(bid, m_defaultRadius.toDouble(), QString(), QString()), params);
    // Keys used only to build merchants are removed before the community is answered.
    for (const char *key : {"merchants", "firstMerchant", "street"})
        nearest.remove(QLatin1String(key));
    reply.insert(QStringLiteral("community"), nearest);
    reply.insert(QStringLiteral("radius"), m_defaultRadius);
    return ApiReply::json(nearbySucceeded(reply));
}

ApiReply NearbyRoutes::nearShops(const QJsonObject &params)
{
    const QString bid = replyText(params.value(QStringLiteral("bid")));
    double radius = replyText(params.value(QStringLiteral("radius"))).toDouble();
    // A missing, zero or negative radius falls back to the default.
    if (radius <= 0)
        radius = m_defaultRadius.toDouble();
    QJsonObject reply =
        page(merchantsWithin(bid, radius, replyText(params.value(QStringLiteral("industryid"))),
                             replyText(params.value(QStringLiteral("keyword"))).trimmed()),
             params);
    // The centre's coordinates are added only for a known community; an unknown bid gives an empty
    // list with total "0".
    const QJsonObject centre = community(bid);
    if (!centre.isEmpty())
        reply.insert(QStringLiteral("biz"),
                     QJsonObject{{"latitude", centre.value(QStringLiteral("latitude"))},
                                 {"longitude", centre.value(QStringLiteral("longitude"))}});
    return ApiReply::json(nearbySucceeded(reply));
}

ApiReply NearbyRoutes::communityList(const QJsonObject &params) const
{
    const QString cityid = replyText(params.value(QStringLiteral("cityid")));
    const QString districtid = replyText(params.value(QStringLiteral("districtid")));
    // Both ids are needed; otherwise the call is refused with result 1.
    if (cityid.isEmpty() || districtid.isEmpty())
        return ApiReply::failure(1, QStringLiteral("参数错误"));
    QJsonArray found;
    for (const QJsonValue &entry : m_communities) {
        QJsonObject community = entry.toObject();
        if (community.value(QStringLiteral("cityid")).toString() != cityid)
            continue;
        // A district of "0" takes every community of the city.
        if (districtid != u"0" && community.value(QStringLiteral("districtid")).toString() != districtid)
            continue;
        for (const char *key : {"merchants", "firstMerchant", "street"})
            community.remove(QLatin1String(key));
        found.append(community);
    }
    return ApiReply::json(nearbySucceeded({{"communitylist", found}}));
}

} // namespace server
