// The real halvio-server program answers a known route asked for an id its samples do not have as the
// operator would, an empty list or a refusal in words the app shows, never as an unknown route: a
// resident without a community (the app sends "(null)") asking for buildings, a district of no community,
// an unknown or empty id of each route that takes one. Every id the server's own lists offer (a community,
// a building, a shop, a record) is answered by each route that takes it.
#include "tests/server/ServerClient.h"
#include "tests/support/ServerProgram.h"

#include <QJsonArray>
#include <QJsonDocument>

TEST(UnknownIdTest, KnownRoutesAnswerAnIdTheyDoNotKnowInWords)
{
    ServerProgram program;
    const QString address = program.start({"--key", servertest::kKey, "--secret", servertest::kSecret});
    ASSERT_FALSE(address.isEmpty());
    const struct {
        const char *path;
        const char *reason; // the refusal's words; empty for a list
        const char *list;   // the list's key
        qsizetype rows;     // how many rows the list holds
    } cases[] = {
        {"/1.0/building?community_id=(null)", "小区不存在", "", 0},
        {"/1.0/building?community_id=9999", "小区不存在", "", 0},
        {"/1.0/build?community_id=(null)", "小区不存在", "", 0},
        {"/1.0/unit?skyvane_building=9999", "楼栋不存在", "", 0},
        {"/1.0/community?region_id=440104", "", "communitys", 0},
        // The ids the samples have answer their lists as before.
        {"/1.0/building?community_id=1001", "", "buildings", 2},
        {"/1.0/unit?skyvane_building=3001", "", "units", 2},
        {"/1.0/community?region_id=440106", "", "communitys", 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        const servertest::Reply reply = servertest::sendSigned(pf::HttpMethod::Get, address, c.path);
        EXPECT_EQ(reply.status, 200) << reply.text().toStdString();
        if (*c.reason) {
            EXPECT_EQ(reply.json["result"].toInt(), 1);
            EXPECT_EQ(reply.json["reason"].toString(), QString::fromUtf8(c.reason));
        } else {
            EXPECT_EQ(reply.json["result"].toInt(-1), 0);
            EXPECT_TRUE(reply.json[c.list].isArray());
            EXPECT_EQ(reply.json[c.list].toArray().size(), c.rows);
        }
    }
}

namespace unknownid {

using servertest::Reply;

Reply send(const QString &address, const QByteArray &method, const QString &path, const pf::HttpParams &form)
{
    const pf::HttpMethod sent = method == "GET"    ? pf::HttpMethod::Get
                                : method == "PUT"  ? pf::HttpMethod::Put
                                : method == "POST" ? pf::HttpMethod::Post
                                                   : pf::HttpMethod::Delete;
    return servertest::sendSigned(sent, address, path, form);
}

// The "id" of each row of the list `key` of the reply to GET `path` (a bare list when `key` is empty).
QStringList idsOf(const QString &address, const QString &path, const QString &key)
{
    const Reply reply = send(address, "GET", path, {});
    const QJsonArray rows =
        key.isEmpty() ? QJsonDocument::fromJson(reply.body).array() : reply.json[key].toArray();
    QStringList ids;
    for (const QJsonValue &row : rows)
        ids << row["id"].toString();
    return ids;
}

// Every community the lists offer to pick from: those of each district of the region tree and those the
// community search finds.
QStringList offeredCommunities(const QString &address)
{
    QStringList regions = idsOf(address, "/1.0/region", "regions");
    QStringList communities;
    for (qsizetype i = 0; i < regions.size(); ++i) {
        for (const QString &inner : idsOf(address, "/1.0/region?parentid=" + regions[i], "regions")) {
            // A region listed again is a list answered for the wrong parent (a district's regions are none).
            EXPECT_FALSE(regions.contains(inner)) << "the regions of " << regions[i].toStdString();
            if (!regions.contains(inner))
                regions << inner;
        }
        communities << idsOf(address, "/1.0/community?region_id=" + regions[i], "communitys");
    }
    for (const char *search : {"翠湖", "chhy", "花园"})
        communities << idsOf(address, QStringLiteral("/1.0/community/searchCommunity?search=") + search,
                             "communitys");
    communities.removeDuplicates();
    return communities;
}

// Every community, building and shop the lists offer is answered by each route that takes its id: the
// community's record, its two building lists, each building's rooms and each shop's page.
TEST(UnknownIdTest, EveryIdTheListsOfferIsAnsweredByEachRouteThatTakesIt)
{
    ServerProgram program;
    const QString address = program.start({"--key", servertest::kKey, "--secret", servertest::kSecret});
    ASSERT_FALSE(address.isEmpty());
    const QStringList communities = offeredCommunities(address);
    for (const char *id : {"1001", "1002", "1003", "1004", "1005"})
        EXPECT_TRUE(communities.contains(id)) << id;
    QStringList buildings;
    for (const QString &id : communities) {
        SCOPED_TRACE(id.toStdString());
        const Reply community =
            send(address, "POST", "/1.0/parvel/communityGetByLumoraID", {{"communityid", id}});
        EXPECT_EQ(community.json["result"].toInt(-1), 0) << community.text().toStdString();
        EXPECT_EQ(community.json["community"]["id"].toString(), id);
        EXPECT_FALSE(community.json["community"]["name"].toString().isEmpty());
        for (const char *list : {"/1.0/build?community_id=", "/1.0/building?community_id="}) {
            const Reply buildingList = send(address, "GET", list + id, {});
            EXPECT_EQ(buildingList.json["result"].toInt(-1), 0) << list << buildingList.text().toStdString();
        }
        buildings << idsOf(address, "/1.0/building?community_id=" + id, "buildings");
    }
    for (const QString &building : std::as_const(buildings)) {
        const Reply rooms = send(address, "GET", "/1.0/unit?skyvane_building=" + building, {});
        EXPECT_EQ(rooms.json["result"].toInt(-1), 0) << building.toStdString() << rooms.text().toStdString();
        EXPECT_FALSE(rooms.json["units"].toArray().isEmpty()) << building.toStdString();
    }
    QStringList shops;
    for (const QString &category : idsOf(address, "/1.0/personalRepairsInfo/getCategory", "category"))
        shops << idsOf(address, "/1.0/personalRepairsInfo/getShop?category_id=" + category, "shop");
    shops.removeDuplicates();
    EXPECT_FALSE(shops.isEmpty());
    for (const QString &shop : std::as_const(shops)) {
        const Reply page = send(address, "GET", "/1.0/shop/" + shop + "?community_id=1001", {});
        EXPECT_EQ(page.json["result"].toInt(-1), 0) << shop.toStdString() << page.text().toStdString();
        EXPECT_FALSE(page.json["desc_html"].toString().isEmpty()) << shop.toStdString();
    }
}

// Each route that takes an id answers an id one of the server's lists offers with its record, and an id the
// server does not have, an empty one among them, as that route: its refusal in words or its empty answer,
// never as an unknown route.
TEST(UnknownIdTest, RoutesTakingAnIdAnswerAnOfferedOneAndRefuseOthersAsThemselves)
{
    ServerProgram program;
    const QString address = program.start({"--key", servertest::kKey, "--secret", servertest::kSecret});
    ASSERT_FALSE(address.isEmpty());
    // The records are 张三's.
    ASSERT_EQ(send(address, "POST", "/1.0/customer/login", {{"username", "13800138000"}, {"password", "1"}})
                  .json["result"]
                  .toInt(-1),
              0);
    const struct {
        const char *method;
        const char *path;  // "%1" stands for the id
        const char *field; // the form field that carries the id; none when the path does
        const char *list;  // the list that offers ids, its key and the row's field holding the id
        const char *listKey;
        const char *refusal; // the route's words for an id it does not have; none for "ok" 0
    } routes[] = {
        {"GET", "/1.0/repair/%1", nullptr, "/1.0/repair?page=1&pagesize=10", "Repair", "记录不存在"},
        {"GET", "/1.0/contribution/%1", nullptr, "/1.0/contribution?page=1&pagesize=10", "contributions",
         "记录不存在"},
        {"GET", "/1.0/recharge/%1", nullptr, "/1.0/rechargeRecord?page=1&pagesize=10", "records",
         "记录不存在"},
        {"GET", "/1.0/order/%1", nullptr, "/1.0/order?page=1&pagesize=10", "orders", "记录不存在"},
        {"GET", "/1.0/cheapGoods/%1", nullptr, "/1.0/goods_cheap?community_id=1&type=1&page=1&pagesize=10",
         "goods", "记录不存在"},
        {"GET", "/1.0/redPacketDetail/%1", nullptr, "/1.0/redPacketReceive", "receive", "红包记录不存在"},
        {"GET", "/1.0/shop/%1?community_id=1001", nullptr, "/1.0/personalRepairsInfo/getShop?category_id=1",
         "shop", "商家不存在"},
        {"POST", "/1.0/parvel/communityGetByLumoraID", "communityid", "/1.0/community?region_id=440305",
         "communitys", "小区不存在"},
        {"POST", "/1.0/personalRepairsInfo/getInfo", "repairs_id", "/1.0/personalRepairsInfo/getList", "list",
         "记录不存在"},
        {"GET", "/1.0/building?community_id=%1", nullptr, "/1.0/community/searchCommunity?search=花园",
         "communitys", "小区不存在"},
        {"GET", "/1.0/unit?skyvane_building=%1", nullptr, "/1.0/building?community_id=1001", "buildings",
         "楼栋不存在"},
        // Routes that change what they name are asked for ids the server does not have only.
        {"PUT", "/1.0/propertyAddress/%1", nullptr, nullptr, nullptr, nullptr},
        {"DELETE", "/1.0/propertyAddress/%1?v=2", nullptr, nullptr, nullptr, nullptr},
        {"DELETE", "/1.0/parkingAddress/%1", nullptr, nullptr, nullptr, nullptr},
        {"DELETE", "/1.0/powerAddress/%1", nullptr, nullptr, nullptr, nullptr},
    };
    for (const auto &route : routes) {
        SCOPED_TRACE(route.path);
        const auto ask = [&](const QString &id) {
            const QString path = QString::fromUtf8(route.path).replace("%1", id);
            return send(address, route.method, path,
                        route.field ? pf::HttpParams{{route.field, id}} : pf::HttpParams{});
        };
        if (route.list) {
            const QStringList offered = idsOf(address, route.list, route.listKey);
            ASSERT_FALSE(offered.isEmpty()) << route.list;
            const Reply record = ask(offered.first());
            EXPECT_EQ(record.status, 200);
            EXPECT_EQ(record.json["result"].toInt(-1), 0) << record.text().toStdString();
        }
        for (const QString &id : {QStringLiteral("999999"), QString()}) {
            SCOPED_TRACE("id \"" + id.toStdString() + '"');
            const Reply refused = ask(id);
            EXPECT_EQ(refused.status, 200) << refused.text().toStdString();
            EXPECT_FALSE(refused.text().contains("未知接口")) << refused.text().toStdString();
            if (route.refusal) {
                EXPECT_EQ(refused.json["result"].toInt(), 1);
                EXPECT_EQ(refused.json["reason"].toString(), QString::fromUtf8(route.refusal));
            } else {
                EXPECT_EQ(refused.json["result"].toInt(-1), 0);
                EXPECT_EQ(refused.json["ok"].toInt(-1), 0);
            }
        }
    }

    // The merchant of a scanned card code, asked in the envelope's params by the "bid" the recommended
    // cards offer.
    const auto shopInfo = [&](const QString &bid) {
        const QJsonObject params{{"bid", bid}, {"recommendId", "-1"}};
        return send(address, "POST", "/1.0/parvel/businessagentRequest",
                    {{"module", "membercard"},
                     {"func", "getshopinfov3"},
                     {"params", QString::fromUtf8(QJsonDocument(params).toJson(QJsonDocument::Compact))}});
    };
    const QJsonArray recommended =
        send(address, "POST", "/1.0/parvel/membercardRecommendcard", {{"last_id", "0"}, {"pagesize", "5"}})
            .json["list"]
            .toArray();
    ASSERT_FALSE(recommended.isEmpty());
    for (const QJsonValue &row : recommended) {
        const QString bid = row.toObject().value("bid").toString();
        Reply shop = shopInfo(bid);
        EXPECT_EQ(shop.json["cardinfo"].toObject()["businessinfo"].toObject()["bid"].toString(), bid)
            << shop.text().toStdString();
    }
    for (const QString &bid : {QStringLiteral("999999"), QString()}) {
        const Reply refused = shopInfo(bid);
        EXPECT_EQ(refused.json["result"].toInt(), 1) << refused.text().toStdString();
        EXPECT_EQ(refused.json["reason"].toString(), QStringLiteral("商家不存在"));
    }
}

} // namespace unknownid
