// The nearby merchants of the local server: the community nearest a point, a community's merchants by
// radius, industry and page, the communities of a city or a district, and a joined merchant's card number.
#include "server/ApiServer.h"
#include "tests/server/ServerClient.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

// SetUp stops at the first failed step. The server must listen locally, load the sample directory
// with an empty error, and log in the resident before any route is called.
class NearbyRoutesTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(server.listenLocal(), 0);
        ASSERT_TRUE(server.loadSamples(HALVIO_SAMPLE_DIR).error.isEmpty());
        ASSERT_EQ(client.logIn("13800138000"), 0);
    }
    QJsonObject envelope(const char *module, const char *func, const QJsonObject &params)
    {
        return client.envelope(module, func, params);
    }
    // Lists merchants of community 50001, twenty at a time, starting `skip` entries in. The tests
    // read industry "0" as all industries (total 45) and "2" as one industry (total 9).
    QJsonObject shops(const QString &radius, const QString &industry, const QString &skip)
    {
        return envelope("community", "searchbygis4open",
                        {{"bid", "50001"},
                         {"radius", radius},
                         {"limit", "20"},
                         {"skip", skip},
                         {"industryid", industry}});
    }

    // `server` is declared before `client` because members are built in declaration order, and
    // `client` is constructed from `server`.
    server::ApiServer server{{servertest::kKey, servertest::kSecret}};
    servertest::ServerClient client{server};
};

} // namespace

TEST_F(NearbyRoutesTest, CommunitiesAndTheirMerchantsByRadiusIndustryAndPage)
{
    // The point resolves to community 50001. Its 45 merchants within a radius of 5000 come back
    // with the first page of 20.
    const QJsonObject local =
        envelope("community", "getlocalcommunity",
                 {{"longitude", "113.3339"}, {"latitude", "23.1351"}, {"limit", "20"}, {"skip", "0"}});
    EXPECT_EQ(local.value("community").toObject().value("bid").toString(), "50001");
    EXPECT_EQ(local.value("total").toString(), "45");
    EXPECT_EQ(local.value("radius").toString(), "5000");
    EXPECT_EQ(local.value("shoplist").toArray().size(), 20);

    // Skipping 40 of 45 leaves a last page of 5.
    const QJsonObject last = shops("5000", "0", "40");
    EXPECT_EQ(last.value("shoplist").toArray().size(), 5);
    EXPECT_EQ(last.value("biz").toObject().value("latitude").toString(), "23.135530");
    // A radius of 500 narrows the 45 merchants to 5.
    EXPECT_EQ(shops("500", "0", "0").value("total").toString(), "5");
    EXPECT_EQ(shops("5000", "2", "0").value("total").toString(), "9");
    // An unknown community answers a total of "0" rather than failing.
    EXPECT_EQ(
        envelope("community", "searchbygis4open", {{"bid", "404"}, {"skip", "0"}}).value("total").toString(),
        "0");

    // District "0" lists all four communities of city 4401, while district 440104 narrows them to
    // one.
    EXPECT_EQ(envelope("community", "getlist", {{"cityid", "4401"}, {"districtid", "0"}})
                  .value("communitylist")
                  .toArray()
                  .size(),
              4);
    EXPECT_EQ(envelope("community", "getlist", {{"cityid", "4401"}, {"districtid", "440104"}})
                  .value("communitylist")
                  .toArray()
                  .size(),
              1);

    // Joined, the merchant names the resident's card number.
    const QJsonObject first = shops("5000", "0", "0").value("shoplist").toArray().first().toObject();
    // The card number is read before joining, so the later query shows the join changing it from
    // "0".
    EXPECT_EQ(first.value("cardnum").toString(), "0");
    EXPECT_EQ(envelope("membercard", "addonlinecard",
                       {{"bid", first.value("bid")}, {"cardId", first.value("cardid")}})
                  .value("result")
                  .toInt(),
              0);
    EXPECT_NE(
        shops("5000", "0", "0").value("shoplist").toArray().first().toObject().value("cardnum").toString(),
        "0");
}
