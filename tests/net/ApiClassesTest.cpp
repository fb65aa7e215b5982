/*
 * Checks the network API classes against a test server that records every request: the envelope
 * calls that post module, func and params to one path, the plain path calls, push registration and
 * the two-step log-in. SetUp makes the envelope path answer success by default, and a test
 * overrides it with server.on where it needs another reply. lastEnvelope waits for a request and
 * turns its form into module, function and parsed params; expectEnvelopes runs a table of calls
 * through it, clearing recorded requests first. Tables that reuse outcome swap in a fresh Outcome
 * before each call so callback counts start at zero.
 */
#include "app/common/LMUserDetail.h"
#include "app/common/LocalData.h"
#include "app/net/LMAddressAPI.h"
#include "app/net/LMClientAPI.h"
#include "app/net/LMCouponAPI.h"
#include "app/net/LMGoodAPI.h"
#include "app/net/LMMemberCardAPI.h"
#include "app/net/LMMessageAPI.h"
#include "app/net/LMNeighborAPI.h"
#include "app/net/LMNoticeAPI.h"
#include "app/net/LMSurroundAPI.h"
#include "app/net/PushAPI.h"
#include "platform/foundation/Log.h"
#include "tests/net/NetFixture.h"

#include <QCoreApplication>
#include <QJsonArray>

using server::ApiReply;

namespace {

// Every envelope call posts here; the module and func fields tell the calls apart.
const QString kEnvelope = QStringLiteral("/1.0/parvel/businessagentRequest");

class ApiClassesTest : public NetFixture {
protected:
    void SetUp() override
    {
        NetFixture::SetUp();
        // A bare result 0 is a success reply, so envelope calls succeed unless a test replaces it.
        server.on("POST", kEnvelope, ApiReply::json(json(R"({"result":0})")));
    }

    // The envelope's form fields of the last request.
    struct Envelope {
        QString module, func, paramsText;
        QJsonObject params;
    };
    // Waits for at least one request, checks it went to the envelope path with a valid signature,
    // then reads the fields; a missing field reads as empty. params is also parsed so cases
    // compare it as an object, while paramsText keeps the exact text sent.
    Envelope lastEnvelope()
    {
        waitForRequests(1);
        const server::RecordedRequest &request = lastRequest();
        EXPECT_EQ(request.path, kEnvelope);
        EXPECT_TRUE(request.signatureValid);
        Envelope envelope{request.formValue("module").value_or(""),
                          request.formValue("func").value_or(""),
                          request.formValue("params").value_or(""),
                          {}};
        envelope.params = json(envelope.paramsText);
        return envelope;
    }

    // One call each, and the envelope it sent: the module, the function and the parameters.
    struct EnvelopeCase {
        const char *name;
        std::function<void()> call;
        QString func;
        QJsonObject params;
    };
    // Each case's call runs after the recorded requests are cleared, so lastEnvelope sees that
    // call alone. An empty module skips the module check, for tables that mix API classes.
    template <size_t N> void expectEnvelopes(const EnvelopeCase (&cases)[N], const QString &module)
    {
        for (const EnvelopeCase &c : cases) {
            SCOPED_TRACE(c.name);
            server.clearRequests();
            c.call();
            const Envelope envelope = lastEnvelope();
            if (!module.isEmpty()) {
                EXPECT_EQ(envelope.module, module);
            }
            EXPECT_EQ(envelope.func, c.func);
            EXPECT_EQ(envelope.params, c.params);
        }
    }

    // Stores user 7 with username u7, so later calls see a logged-in user.
    void logIn()
    {
        LMUserDetail user;
        user.ID = "7";
        user.username = "u7";
        LMUserDetail::updateUserDetail(user);
    }
};

} // namespace

TEST_F(ApiClassesTest, EnvelopeCarriesModuleFunctionAndCompactParams)
{
    LMMemberCardAPI::joinMemberWithBID("b1", "c2", nullptr, suc(), failure());
    const Envelope envelope = lastEnvelope();
    EXPECT_EQ(envelope.module, "membercard");
    EXPECT_EQ(envelope.func, "addonlinecard");
    // Compact text, no spaces, with bid before cardId.
    EXPECT_EQ(envelope.paramsText, R"({"bid":"b1","cardId":"c2"})");
    EXPECT_TRUE(finish().succeeded());
}

TEST_F(ApiClassesTest, EnvelopeRepliesAreScreened)
{
    // result 1 makes the reply a failure, and its reason becomes the failure message.
    server.on("POST", kEnvelope, ApiReply::json(json(R"({"result":1,"reason":"卡已删除"})")));
    LMMemberCardAPI::deleteMemberCardWithCardID("9", nullptr, suc(), failure());
    EXPECT_EQ(finish().message(), "卡已删除");
}

TEST_F(ApiClassesTest, EnvelopeParameterRules)
{
    const QJsonArray noItems;
    // Traced rules: a blank recommender goes as -1; an empty item list drops item_id; the replace
    // flag goes as 1 whatever is passed; an upper-case Q first part picks the QR function while a
    // lower-case q does not, and the second part is the tnum; a null argument is left out; unread
    // counters nest id 17 over name c3 over count 0 as JSON text.
    const EnvelopeCase cases[] = {
        {"recommender -1 when empty",
         [&] { LMMemberCardAPI::scanningBusinessAgentWithBID("b", " ", nullptr, suc(), failure()); },
         "getshopinfov3", QJsonObject{{"bid", "b"}, {"recommendId", "-1"}}},
        {"vote without items",
         [&] { LMMemberCardAPI::joinVoteMsgBID("b", "v", noItems, nullptr, suc(), failure()); }, "checked",
         QJsonObject{{"bid", "b"}, {"vote_id", "v"}}},
        {"vote items as JSON text",
         [&] {
             LMMemberCardAPI::joinVoteMsgBID("b", "v", QJsonArray{"1", "2"}, nullptr, suc(), failure());
         },
         "checked", QJsonObject{{"bid", "b"}, {"vote_id", "v"}, {"item_id", R"(["1","2"])"}}},
        {"replace flag always 1",
         [&] { LMMemberCardAPI::transfercardBID("b", "t", "0", nullptr, suc(), failure()); }, "transfercard",
         QJsonObject{{"bid", "b"}, {"tcid", "t"}, {"isreplacecard", "1"}}},
        {"lower-case q is not a QR transaction",
         [&] {
             LMMemberCardAPI::requestTrsDetailTransactionNo({"q", "88"}, nullptr, suc(), failure());
         },
         "trsinfobytnum", QJsonObject{{"tnum", "88"}}},
        {"Q transaction",
         [&] {
             LMMemberCardAPI::requestTrsDetailTransactionNo({"Q", "88"}, nullptr, suc(), failure());
         },
         "qrtrsrequest", QJsonObject{{"tnum", "88"}}},
        {"missing argument left out",
         [&] {
             LMCouponAPI::giveCouponToMutipleFriendsWithSN("s1,s2", QString(), nullptr, suc(), failure());
         },
         "givenmultitofriends", QJsonObject{{"sn", "s1,s2"}}},
        {"unread counters", [&] { PushAPI::updatePushAmountsName("c3", 0, "17", nullptr, suc(), failure()); },
         "checkmsgupdate", QJsonObject{{"msgs", R"({"17":{"c3":0}})"}}},
    };
    // Empty module: these calls come from member card, coupon and push classes.
    expectEnvelopes(cases, QString());
}

TEST_F(ApiClassesTest, PushTokenCallsNeedALoginAndASixCharacterToken)
{
    // The part of the user token before # is sent as objid, 42 here.
    LocalData::updateUserToken("42#abc");
    LocalData::updateDeviceToken("abcdef");
    // Refused while logged out: a null URL comes back.
    EXPECT_TRUE(PushAPI::RegisterDeviceBlockSuc(nullptr, suc(), failure()).isNull()); // logged out

    logIn();
    // A five-character device token is refused too, even when logged in.
    LocalData::updateDeviceToken("abcde");
    EXPECT_TRUE(PushAPI::RegisterDeviceBlockSuc(nullptr, suc(), failure()).isNull());
    // Lets any queued request go out before checking that none was sent.
    QCoreApplication::processEvents();
    EXPECT_TRUE(server.requests().isEmpty());

    LocalData::updateDeviceToken("abcdef");
    // A non-null URL means the request was made.
    EXPECT_FALSE(PushAPI::RegisterDeviceBlockSuc(nullptr, suc(), failure()).isNull());
    EXPECT_EQ(lastEnvelope().params, (QJsonObject{{"MemberIDType", "cid"},
                                                  {"objid", "42"},
                                                  {"pushtoken", "abcdef"},
                                                  {"platform", "lumora"},
                                                  {"type", "1"}}));

    PushAPI::UnRegisterDeviceBlockSuc(nullptr, suc(), failure());
    // The register request was not cleared, so the unregister call is the second.
    waitForRequests(2);
    const Envelope unregister = lastEnvelope();
    EXPECT_EQ(unregister.func, "unregtoken");
    // Unregistering sends no push token.
    EXPECT_FALSE(unregister.params.contains("pushtoken"));
}

TEST_F(ApiClassesTest, PushLogNeverShowsTheWholeToken)
{
    logIn();
    LocalData::updateUserToken("4242424242#abc");
    LocalData::updateDeviceToken("d3v1c3t0k3n5ecret");
    // Captures log output while the check runs; neither the whole device token nor the id part of
    // the user token may appear.
    pf::LogCapture log;
    PushAPI::CheckDeviceIsValidBlockSuc(nullptr, suc(), failure());
    EXPECT_FALSE(log.contains("d3v1c3t0k3n5ecret"));
    EXPECT_FALSE(log.contains("4242424242"));
}

TEST_F(ApiClassesTest, CheckMessagesSendsAnEmptyParamsText)
{
    PushAPI::fetchPushAmountsBlockSuc(nullptr, suc(), failure());
    const Envelope envelope = lastEnvelope();
    EXPECT_EQ(envelope.func, "checkmsg");
    // The params field is present but empty, not left out.
    EXPECT_EQ(lastRequest().formValue("params"), "");
}

TEST_F(ApiClassesTest, MoreListHasItsOwnScreening)
{
    struct Case {
        ApiReply reply;
        bool success;
        QString message;
    };
    // Traced: a bare array succeeds and is handed on under result; an object with code and message
    // fails with that message; code alone fails with the fixed server-error text, and so does an
    // object with neither, so the callback still runs once.
    const Case cases[] = {
        {ApiReply::json(QJsonArray{}), true, {}},
        {ApiReply::json(json(R"({"code":"x","message":"无数据"})")), false, "无数据"},
        {ApiReply::json(json(R"({"code":1})")), false, "服务器错误"},
        {ApiReply::json(json(R"({"list":[]})")), false,
         "服务器错误"}, // answered, so the screen does not wait
    };
    for (const Case &c : cases) {
        server.on("POST", "/1.0/setAble/getMoreCls", c.reply);
        // A fresh outcome per case, so calls counts one case only.
        outcome = std::make_shared<Outcome>();
        LMNoticeAPI::getMoreCalssWithCommunityID("3", nullptr, suc(), failure());
        const Outcome &result = finish();
        EXPECT_EQ(result.calls, 1);
        EXPECT_EQ(!result.error, c.success);
        if (c.success)
            EXPECT_EQ(result.reply, QJsonValue(QJsonObject{{"result", QJsonArray{}}}));
        else
            EXPECT_EQ(result.message(), c.message);
    }
    // This path is signed too and posts mobileType 1.
    EXPECT_TRUE(lastRequest().signatureValid);
    EXPECT_EQ(lastRequest().formValue("mobileType"), "1");
}

TEST_F(ApiClassesTest, MarkingAMessageReadWithoutAnIdFailsAtOnce)
{
    // No id: the call returns a null URL and fails before returning, with code 999 and an empty
    // domain.
    EXPECT_TRUE(LMMessageAPI::setAMsgReadedType("1", QString(), nullptr, suc(), failure()).isNull());
    ASSERT_EQ(outcome->calls, 1); // before returning
    EXPECT_TRUE(outcome->url.isNull());
    EXPECT_EQ(outcome->error->code, 999);
    EXPECT_TRUE(outcome->error->domain.isEmpty());
}

TEST_F(ApiClassesTest, ValuesInPathsAreEncodedAndSignedAfterTheirQuery)
{
    server.on("GET", "/1.0/region", ApiReply::json(json(R"({"result":0,"regions":[]})")));
    const QString url = LMAddressAPI::getRegionWithParentId("44", nullptr, suc(), failure());
    // The key is appended after the call's own query, with further fields after it.
    EXPECT_TRUE(url.contains("/1.0/region?parentid=44&key=123456&"));
    ASSERT_TRUE(finish().succeeded());

    server.on("GET", "/1.0/goods_cheap", ApiReply::json(json(R"({"result":0,"goods":[]})")));
    LMGoodAPI::getHomeRecommendGoodsWithCommunity("5&type=9", "1", "1", "10", nullptr, suc(), failure());
    waitForRequests(2);
    EXPECT_TRUE(lastRequest().signatureValid);
    // A value holding & and = arrives whole under its own name instead of adding a type field;
    // type holds only its own argument.
    EXPECT_EQ(lastRequest().queryValue("community_id"), "5&type=9");
    EXPECT_EQ(lastRequest().queryValue("type"), "1");

    LMGoodAPI::getHomeRecommendGoodsDetail("../customer", nullptr, suc(), failure());
    waitForRequests(3);
    // The slash in a path value is percent-encoded, keeping the value one segment under
    // cheapGoods.
    EXPECT_TRUE(lastRequest().target.startsWith("/1.0/cheapGoods/..%2Fcustomer?"));
}

TEST_F(ApiClassesTest, CommunityAddressCallsDifferOnlyInV)
{
    server.on("PUT", "/1.0/customer/community", ApiReply::json(json(R"({"result":0})")));
    LMAddressAPI::setCommunityAddressWithCommunityID("c", "b", "101", "张三", nullptr, suc(), failure());
    waitForRequests(1);
    // With arguments the form carries all five fields and v 0; the call with none sends only v 1.
    EXPECT_EQ(lastRequest().form,
              (server::TextPairs{
                  {"build_id", "b"}, {"community_id", "c"}, {"name", "张三"}, {"room", "101"}, {"v", "0"}}));
    LMAddressAPI::setCommunityAddressWithBlockSuc(nullptr, suc(), failure());
    waitForRequests(2);
    EXPECT_EQ(lastRequest().form, (server::TextPairs{{"v", "1"}}));
}

TEST_F(ApiClassesTest, ProfileUpdateCarriesTheStoredUsername)
{
    server.on("PUT", "/1.0/customer", ApiReply::json(json(R"({"result":0})")));
    LMClientAPI::updateCustomerInfoName("张三", "小张", nullptr, suc(), failure());
    waitForRequests(1);
    // Logged out, username and email still go, both empty.
    EXPECT_EQ(lastRequest().formValue("username"), "");
    EXPECT_EQ(lastRequest().formValue("email"), "");

    logIn();
    LMClientAPI::updateCustomerInfoName("张三", "小张", nullptr, suc(), failure());
    waitForRequests(2);
    // After logIn the stored username u7 is sent.
    EXPECT_EQ(lastRequest().formValue("username"), "u7");
}

TEST_F(ApiClassesTest, LogInExchangesKeysFirstAndSignsWithTheFreshPair)
{
    server.on("POST", "/1.0/customer/login", ApiReply::json(json(R"({"result":0,"id":7})")));
    EXPECT_TRUE(
        LMClientAPI::loginNormalWithMobile("13800138000", "secret", nullptr, suc(), failure()).isNull());
    ASSERT_TRUE(finish().succeeded());
    ASSERT_EQ(server.requests().size(), 2);
    EXPECT_EQ(server.requests()[0].path, "/1.0/auth");
    const server::RecordedRequest &login = server.requests()[1];
    EXPECT_EQ(login.path, "/1.0/customer/login");
    // The log-in request uses the key issued by the exchange, and its signature checks against
    // that pair.
    EXPECT_EQ(login.queryValue("key"), server.issuedCredentials().first().key);
    EXPECT_TRUE(login.signatureValid);
    EXPECT_EQ(login.formValue("username"), "13800138000");
}

TEST_F(ApiClassesTest, LogInReplyThatNamesNoUserIsAFailedLogIn)
{
    // Each body fails to name a user: no result, no id, a null id, an empty id or an object id;
    // each gives one failure with the fixed retry text.
    for (const char *body : {R"({"code":"abc","data":null})", R"({"result":0})", R"({"result":0,"id":null})",
                             R"({"result":0,"id":""})", R"({"result":0,"id":{"v":7}})"}) {
        SCOPED_TRACE(body);
        server.on("POST", "/1.0/customer/login", ApiReply::json(json(body)));
        outcome = std::make_shared<Outcome>();
        LMClientAPI::loginNormalWithMobile("13800138000", "secret", nullptr, suc(), failure());
        const Outcome &result = finish();
        EXPECT_EQ(result.calls, 1);
        ASSERT_TRUE(result.error);
        EXPECT_EQ(result.error->description, "登录失败，请重试");
    }
}

TEST_F(ApiClassesTest, LogInStopsWhenTheKeyExchangeFails)
{
    for (const ApiReply &reply :
         {ApiReply::json(json(R"({"result":0})"), 500), ApiReply::json(json(R"({"result":0})"))}) {
        server.on("POST", "/1.0/auth", reply);
        server.clearRequests();
        outcome = std::make_shared<Outcome>();
        LMClientAPI::loginNormalWithMobile("13800138000", "secret", nullptr, suc(), failure());
        const Outcome &result = finish();
        EXPECT_EQ(result.calls, 1);
        EXPECT_TRUE(result.error);
        EXPECT_EQ(server.requests().size(), 1);
    }
}

TEST_F(ApiClassesTest, NearbyAndNeighbourCallsSendTheirValuesUnderTheirOwnNames)
{
    // The envelope calls: distinct values, so one sent under the wrong name shows.
    const EnvelopeCase cases[] = {
        {"communities near a place",
         [&] {
             LMSurroundAPI::surroundingGetLocalCommunityWithLon("113.3", "23.1", "20", "40", nullptr, suc(),
                                                                failure());
         },
         "getlocalcommunity",
         QJsonObject{{"longitude", "113.3"}, {"latitude", "23.1"}, {"limit", "20"}, {"skip", "40"}}},
        {"merchants near a community",
         [&] {
             LMSurroundAPI::surroundingSearchNearShopWithBid("b1", "3000", "20", "0", "7", nullptr, suc(),
                                                             failure());
         },
         "searchbygis4open",
         QJsonObject{{"bid", "b1"}, {"radius", "3000"}, {"limit", "20"}, {"skip", "0"}, {"industryid", "7"}}},
        {"merchants by keyword",
         [&] {
             // A keyword with a space and & goes inside the params text unchanged.
             LMSurroundAPI::surroundingSearchNearShopWithKeyword("咖啡 & 茶", "b1", "10000", "20", "0", "0",
                                                                 nullptr, suc(), failure());
         },
         "searchbygis4open",
         QJsonObject{{"keyword", "咖啡 & 茶"},
                     {"bid", "b1"},
                     {"radius", "10000"},
                     {"limit", "20"},
                     {"skip", "0"},
                     {"industryid", "0"}}},
        {"communities of a district",
         [&] { LMSurroundAPI::surroundingGetListWithCityid("440100", "440106", nullptr, suc(), failure()); },
         "getlist", QJsonObject{{"cityid", "440100"}, {"districtid", "440106"}}},
    };
    // All four are community-module calls.
    expectEnvelopes(cases, "community");

    // The two plain calls post one value each and hand the reply over.
    const struct {
        const char *path;
        const char *field;
        std::function<QString()> call;
    } posts[] = {
        {"/1.0/parvel/communityGetByLumoraID", "communityid",
         [&] { return LMSurroundAPI::surroundingGetCommunityById("c-88", nullptr, suc(), failure()); }},
        {"/1.0/linli", "cid",
         [&] { return LMNeighborAPI::getNeighborURLWithCID("c-88", nullptr, suc(), failure()); }},
    };
    // A fresh outcome and cleared requests per call, so the checks see that call alone.
    for (const auto &post : posts) {
        SCOPED_TRACE(post.path);
        const QJsonObject reply{{"result", 0}, {"url", "http://example.com/n"}};
        server.on("POST", post.path, ApiReply::json(reply));
        server.clearRequests();
        outcome = std::make_shared<Outcome>();
        const QString url = post.call();
        // The returned URL puts the key first in the query.
        EXPECT_TRUE(url.startsWith(server.baseUrl() + post.path + "?key=")) << url.toStdString();
        const Outcome &result = finish();
        ASSERT_TRUE(result.succeeded()) << result.message().toStdString();
        EXPECT_EQ(result.reply.toObject(), reply);
        const server::RecordedRequest &request = lastRequest();
        EXPECT_TRUE(request.signatureValid);
        EXPECT_EQ(request.formValue(post.field).value_or(""), "c-88");
        EXPECT_EQ(request.form.size(), 1);
    }
}
