// The coupon state of the local server: claims against the quota, the resident's list by count with code
// dates from the server's clock, and gifts that reach the friend's own list and refuse a malformed number,
// a number of no account or a code that cannot be given.
#include "server/CouponRoutes.h"

#include "server/ApiServer.h"
#include "tests/server/ServerClient.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

// 2014-05-14 00:53:20 in Asia/Shanghai.
constexpr qint64 kNow = 1400000000;

// Each test starts on a fresh server with a fixed clock and the sample data, logged in as
// 13800138000, so the quotas and lists it checks start from the same state every time.
class CouponRoutesTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A fixed clock makes the dates of a newly claimed code predictable: a claim now starts on
        // 2014-05-14.
        server.setClock([] { return kNow; });
        ASSERT_NE(server.listenLocal(), 0);
        ASSERT_TRUE(server.loadSamples(HALVIO_SAMPLE_DIR).error.isEmpty());
        ASSERT_EQ(client.logIn("13800138000"), 0);
    }
    // Every coupon call goes through the one business-agent route: the call's name goes in "func",
    // and its params go as compact JSON text in a single form field.
    servertest::Reply coupon(const char *func, const QJsonObject &params)
    {
        return client.post(
            "/1.0/parvel/businessagentRequest",
            {{"module", "coupon"},
             {"func", func},
             {"params", QString::fromUtf8(QJsonDocument(params).toJson(QJsonDocument::Compact))}});
    }
    // The resident's own list, paged by "count" as an offset and "limit" as the page size. An
    // answer with no "List" gives an empty array.
    QJsonArray mine(const QString &count = "0", const QString &limit = "10")
    {
        return client.post("/1.0/parvel/couponGetmylist", {{"bid", ""}, {"count", count}, {"limit", limit}})
            .json.value("List")
            .toArray();
    }

    // `client` is declared after `server`, so it is built after the server it refers to.
    server::ApiServer server{{servertest::kKey, servertest::kSecret}};
    servertest::ServerClient client{server};
};

} // namespace

TEST_F(CouponRoutesTest, ClaimsCountAgainstTheQuotaAndAddACodeValidFromToday)
{
    EXPECT_EQ(coupon("getinfo4scan", {{"couponid", "404"}}).json.value("result").toInt(), 1);
    // Coupon 11 has 99 of 100 taken: one more claim, then it is refused.
    EXPECT_EQ(coupon("push4scan", {{"couponid", "11"}}).json.value("result").toInt(), 0);
    const servertest::Reply full = coupon("push4scan", {{"couponid", "11"}});
    EXPECT_EQ(full.json.value("result").toInt(), 2);
    EXPECT_FALSE(full.json.value("reason").toString().isEmpty());
    // Entry 1 is the gym coupon. The claim above makes its code count 4 and puts the new code
    // last.
    const QJsonObject gym = mine().at(1).toObject();
    const QJsonArray codes = gym.value("sns").toArray();
    ASSERT_EQ(codes.size(), 4);
    EXPECT_EQ(codes.last().toObject().value("start_date").toString(), "2014-05-14");
    // The end date is 2014-05-20, six days after the start, so the code is valid on 7 days
    // counting both ends.
    EXPECT_EQ(codes.last().toObject().value("end_date").toString(), "2014-05-20") << "7 days";
    EXPECT_EQ(gym.value("unuse").toString(), "4");
}

TEST_F(CouponRoutesTest, TheListPagesByCountAndCountsCodeStates)
{
    const QJsonArray first = mine("0", "10");
    ASSERT_EQ(first.size(), 10);
    // The sample list holds 14 entries: 10 on the first page and the remaining 4 from offset 10.
    EXPECT_EQ(mine("10", "10").size(), 4);
    const QJsonObject latte = first.first().toObject();
    EXPECT_EQ(latte.value("used").toString(), "1");
    EXPECT_EQ(latte.value("unuse").toString(), "3") << "not yet valid, usable and ending today";
    EXPECT_EQ(latte.value("expire").toString(), "1");
}

TEST_F(CouponRoutesTest, GiftsRefuseABadNumberOrACodeThatCannotGo)
{
    struct Case {
        const char *sn, *mobile;
        int result;
    };
    // Order matters because a gift that goes moves codes away. The partial gift with NOPE moves
    // nothing, so the last case can still give GY31020001 and GY31020003.
    const Case cases[] = {
        {"GY31020001", "1380013800", 1},       // ten digits
        {"", "13800138001", 2},                // no code
        {"CF20010001", "13800138001", 3},      // used
        {"CF20010002", "13800138001", 3},      // not yet valid
        {"GY31020001,NOPE", "13800138001", 3}, // one unknown: none goes
        {"GY31020001,GY31020003", "13900139000", 0},
    };
    // Result codes: 1 for a malformed number, 2 for no code, 3 for a code that cannot be given, 0
    // for given.
    for (const Case &c : cases)
        EXPECT_EQ(
            coupon("givenmultitofriends", {{"sn", c.sn}, {"mobile", c.mobile}}).json.value("result").toInt(),
            c.result)
            << c.sn << " " << c.mobile;
    // Only GY31020002 is left with the giver once the last case has given the other two.
    const QJsonArray left = mine().at(1).toObject().value("sns").toArray();
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(left.first().toObject().value("sn").toString(), "GY31020002");
}

TEST_F(CouponRoutesTest, AGiftReachesTheFriendsOwnListAndNoOneElses)
{
    // The codes of each coupon held, by title.
    const auto codes = [this] {
        // Each held code becomes "title sn end_date", so comparing lists also catches a changed
        // end date.
        QStringList held;
        for (const QJsonValue &entry : mine("0", "100")) {
            for (const QJsonValue &code : entry.toObject().value("sns").toArray())
                held << entry.toObject().value("title").toString() + ' ' +
                            code.toObject().value("sn").toString() + ' ' +
                            code.toObject().value("end_date").toString();
        }
        return held;
    };
    const QStringList before = codes();
    const QString gym = before.filter("GY31020001").value(0);
    ASSERT_TRUE(gym.startsWith("健身体验券 GY31020001 ")) << gym.toStdString();
    // 13700000099 has no account and 13800138000 is the giver's own number; both are refused with
    // 4 and move nothing.
    for (const char *mobile : {"13700000099", "13800138000"}) {
        SCOPED_TRACE(mobile);
        const servertest::Reply refused =
            coupon("givenmultitofriends", {{"sn", "GY31020001"}, {"mobile", mobile}});
        EXPECT_EQ(refused.json.value("result").toInt(), 4);
        EXPECT_FALSE(refused.json.value("reason").toString().isEmpty()) << "refused in words";
        EXPECT_EQ(codes(), before) << "the code stays with the giver";
    }

    // The friend starts with no codes, so after the gift his list is exactly the one code given.
    ASSERT_EQ(client.logIn("13900139000"), 0);
    EXPECT_TRUE(codes().isEmpty());
    ASSERT_EQ(client.logIn("13800138000"), 0);
    ASSERT_EQ(coupon("givenmultitofriends", {{"sn", "GY31020001"}, {"mobile", "13900139000"}})
                  .json.value("result")
                  .toInt(),
              0);
    EXPECT_FALSE(codes().contains(gym));
    ASSERT_EQ(client.logIn("13900139000"), 0);
    EXPECT_EQ(codes(), QStringList{gym}) << "the friend's, valid as it was";
}
