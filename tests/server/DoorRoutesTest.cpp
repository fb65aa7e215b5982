/*
 * Tests the door and grant routes of an in-process ApiServer loaded with the sample data, sending
 * signed requests through a ServerClient. Each test starts on a fresh server in SetUp. A test acts
 * as a resident by logging in on a new key pair, because which resident a request acts for follows
 * the key that signed it. The tests cover doors opening or being refused with a reason, lists and
 * rights following the resident logged in, refused changes leaving records as they were, and
 * grants, applications, answers and revocations showing on both residents' lists.
 */
#include "server/DoorRoutes.h"

#include "server/ApiServer.h"
#include "tests/server/ServerClient.h"

#include <QJsonArray>

using servertest::grantForm;
using servertest::kKey;
using servertest::kSecret;
using servertest::Reply;

namespace {

const QString kZhang = QStringLiteral("13800138000"); // may grant in 1001 and 1003
const QString kLi = QStringLiteral("13900139000");    // may grant nowhere

class DoorRoutesTest : public testing::Test {
protected:
    void SetUp() override
    {
        // A zero answer means the server is not listening, and a fatal failure in SetUp keeps the
        // test body from running.
        ASSERT_NE(server.listenLocal(), 0);
        // The tests name residents, communities and record ids (8005, 8013 and others) that this
        // sample data holds; an empty error means it loaded.
        const server::SampleLoad load = server.loadSamples(HALVIO_SAMPLE_DIR);
        ASSERT_TRUE(load.error.isEmpty()) << load.error.toStdString();
    }

    // Logs in as the app does: a fresh key pair first, then the log-in signed with it.
    void logIn(const QString &mobile)
    {
        // The key-pair request goes out unsigned. Both the key and the secret are replaced, so
        // every later request signs with the new pair.
        const Reply pair = client.send(pf::HttpMethod::Post, "/1.0/auth");
        m_key = pair.json.value("key").toString();
        m_secret = pair.json.value("secret").toString();
        ASSERT_FALSE(m_key.isEmpty());
        // The log-in itself is signed with the new pair, which is how that key comes to act for
        // `mobile`.
        ASSERT_EQ(post("/1.0/customer/login", {{"username", mobile}, {"password", "x"}}).status, 200);
    }

    QString signedPath(const QString &path) const
    {
        // The timestamp and version are fixed. The signature covers the whole query, path
        // included, so "/1.0/parvel/doorGet?key=K&ts=1400000000&ve=1.0.0" gets "&sign=" plus its
        // signature under the secret.
        const QString query = path + "?key=" + m_key + "&ts=1400000000&ve=1.0.0";
        return query + "&sign=" + server::SignatureCheck::signatureOf(query, m_secret);
    }
    Reply get(const QString &path)
    {
        return client.send(pf::HttpMethod::Get, signedPath("/1.0/parvel/" + path));
    }
    Reply post(const QString &path, const pf::HttpParams &form)
    {
        // A path with a leading slash, such as "/1.0/customer/login", is sent as given; any other
        // name goes under /1.0/parvel/.
        const QString full = path.startsWith('/') ? path : "/1.0/parvel/" + path;
        return client.send(pf::HttpMethod::Post, signedPath(full), form);
    }

    // Answers an empty object when no record of `list` has `id`, so a later value() check fails
    // instead of the test stopping.
    QJsonObject recordOf(const char *list, const QString &id)
    {
        for (const QJsonValue &record : get(list).json.value("list").toArray()) {
            if (record.toObject().value("id").toString() == id)
                return record.toObject();
        }
        return {};
    }

    // Until logIn runs, m_key and m_secret are this same server pair, so requests are signed with
    // it and act for no resident.
    server::ApiServer server{{kKey, kSecret}};
    servertest::ServerClient client{server};
    QString m_key = kKey;
    QString m_secret = kSecret;
};

} // namespace

TEST_F(DoorRoutesTest, DoorsOpenOrAreRefusedWithAReason)
{
    // This runs with no log-in. A known qrcode such as 1001 answers the door and opens with result
    // 0, while the unknown "9" gets result 1.
    EXPECT_EQ(post("doorGet", {{"qrcode", "1001"}}).json.value("door").toObject().value("name"), "东门");
    EXPECT_EQ(post("doorOpen", {{"qrcode", "1001"}}).json.value("result"), 0);
    EXPECT_EQ(post("doorOpen1", {{"qrcode", "1001"}}).json.value("result"), 0);
    const Reply refused = post("doorOpen1", {{"qrcode", "1002"}});
    EXPECT_EQ(refused.json.value("result"), 1);
    EXPECT_EQ(refused.json.value("reason"), "您没有开启该门禁的权限");
    EXPECT_EQ(post("doorGet", {{"qrcode", "9"}}).json.value("result"), 1);
}

TEST_F(DoorRoutesTest, EachLogInKeyActsForItsResident)
{
    // The expectation is only "not 1", so any answer other than granted passes.
    EXPECT_NE(get("authorizationIsgranted").json.value("isgranted"), "1") << "before a log-in: nobody";
    logIn(kLi);
    EXPECT_EQ(get("authorizationIsgranted").json.value("isgranted"), "0");
    EXPECT_TRUE(get("userCommunitylist").json.value("communitylist").toArray().isEmpty());
    logIn(kZhang);
    const QJsonArray communities = get("userCommunitylist").json.value("communitylist").toArray();
    // The two communities match kZhang's comment (1001 and 1003).
    ASSERT_EQ(communities.size(), 2);
    EXPECT_EQ(communities.at(1).toObject().value("name"), "珠江新城");
    EXPECT_EQ(get("authorizationIsgranted").json.value("isgranted"), "1");

    // The lists: records addressed to him, and records he sent.
    for (const QJsonValue &record : get("authorizationGetList4topByToID").json.value("list").toArray())
        EXPECT_EQ(record.toObject().value("toid"), "10001");
    // The list must not be empty; otherwise the fromid loop below would pass without checking
    // anything.
    const QJsonArray sent = get("authorizationGetList4top").json.value("list").toArray();
    ASSERT_FALSE(sent.isEmpty());
    for (const QJsonValue &record : sent)
        EXPECT_EQ(record.toObject().value("fromid"), "10001");
}

TEST_F(DoorRoutesTest, ChangesNotBackedByTheSendersRightsAreRefused)
{
    logIn(kZhang);
    struct Case {
        const char *name;
        const char *path;
        pf::HttpParams form;
    };
    // Each case breaks a different rule, and each must answer result 1 with a non-empty reason.
    const Case cases[] = {
        {"grant in a community he may not grant in", "authorizationAuthorize4mobile",
         grantForm("1002", "4", kLi)},
        {"grant to an unknown number", "authorizationAuthorize4mobile",
         grantForm("1001", "4", "13700000000")},
        {"re-grant to someone he never granted", "authorizationAuthorize",
         grantForm("1001", "4", "10002", "toid")},
        {"re-grant in a forged community", "authorizationAuthorize", grantForm("9999", "4", "10004", "toid")},
        {"answer an application addressed to another",
         "applyApprove",
         {{"applyid", "8014"}, {"approve", "1"}, {"bid", "1001"}, {"usertype", "4"}}},
        {"answer in a forged community",
         "applyApprove",
         {{"applyid", "8005"}, {"approve", "1"}, {"bid", "1002"}, {"usertype", "4"}}},
        {"revoke another's grant", "authorizationUnauthorize", {{"aid", "8013"}}},
        {"revoke an application", "authorizationUnauthorize", {{"aid", "8005"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Reply reply = post(c.path, c.form);
        EXPECT_EQ(reply.json.value("result"), 1);
        EXPECT_FALSE(reply.json.value("reason").toString().isEmpty());
    }
    // The refused changes must not have touched the records: application 8005 stays waiting (type
    // "1") and 8007 stays undeleted.
    EXPECT_EQ(recordOf("authorizationGetList4top", "8005").value("type"), "1") << "still waiting";
    EXPECT_EQ(recordOf("authorizationGetList4top", "8007").value("isdeleted"), "0");

    // A resident who may grant nowhere is refused even for an application addressed to him.
    logIn(kLi);
    // This is the same application, 8014, that kZhang was refused on as addressed to another.
    const Reply li =
        post("applyApprove", {{"applyid", "8014"}, {"approve", "1"}, {"bid", "1001"}, {"usertype", "4"}});
    EXPECT_EQ(li.json.value("result"), 1);
}

TEST_F(DoorRoutesTest, GrantsAnswersAndRevocationsChangeBothResidentsLists)
{
    logIn(kZhang);
    ASSERT_EQ(post("authorizationAuthorize4mobile", grantForm("1003", "4", kLi)).json.value("result"), 0);
    const QJsonObject granted =
        get("authorizationGetList4top").json.value("list").toArray().first().toObject();
    EXPECT_EQ(granted.value("toname"), "李四");
    EXPECT_EQ(granted.value("name"), "珠江新城");
    EXPECT_EQ(granted.value("usertype"), "4");
    const QString aid = granted.value("id").toString();

    logIn(kLi);
    EXPECT_EQ(recordOf("authorizationGetList4topByToID", aid).value("isdeleted"), "0");
    const QJsonArray history =
        post("authorizationGethistorylist", {{"toid", "10002"}, {"bid", "1003"}, {"fromid", "10001"}})
            .json.value("list")
            .toArray();
    // Exactly one history entry is expected for this single grant in 1003.
    ASSERT_EQ(history.size(), 1);
    EXPECT_EQ(history.first().toObject().value("usertype"), "4");
    // He applies to 张三 by number; 张三 answers it.
    ASSERT_EQ(post("applyApply4mobile", {{"account", kZhang}, {"memo", "借用车位"}}).json.value("result"), 0);

    logIn(kZhang);
    const QJsonObject application =
        get("authorizationGetList4top").json.value("list").toArray().first().toObject();
    EXPECT_EQ(application.value("type"), "1");
    EXPECT_EQ(application.value("memo"), "借用车位");
    // Answer "2" later shows on kLi's side as isdeleted "2" and, in the answer history, as status
    // "2".
    ASSERT_EQ(post("applyApprove", {{"applyid", application.value("id").toString()},
                                    {"approve", "2"},
                                    {"bid", "1001"},
                                    {"usertype", "4"}})
                  .json.value("result"),
              0);
    ASSERT_EQ(post("authorizationUnauthorize", {{"aid", aid}}).json.value("result"), 0);
    // Revoking marks the record isdeleted "1" rather than dropping it, so recordOf still finds it
    // on both sides.
    EXPECT_EQ(recordOf("authorizationGetList4top", aid).value("isdeleted"), "1");

    logIn(kLi);
    EXPECT_EQ(recordOf("authorizationGetList4topByToID", aid).value("isdeleted"), "1");
    EXPECT_EQ(
        recordOf("authorizationGetList4topByToID", application.value("id").toString()).value("isdeleted"),
        "2");
    const QJsonArray answers =
        post("applyGethistorylist", {{"fromid", "10001"}}).json.value("list").toArray();
    ASSERT_EQ(answers.size(), 2);
    EXPECT_EQ(answers.first().toObject().value("status"), "2");

    // The lapsed grant is given again.
    logIn(kZhang);
    // The re-grant to 10002 must revive the same record `aid`, bringing isdeleted back to "0" and
    // changing usertype from "4" to "1".
    ASSERT_EQ(post("authorizationAuthorize", grantForm("1001", "1", "10002", "toid")).json.value("result"),
              0);
    EXPECT_EQ(recordOf("authorizationGetList4top", aid).value("isdeleted"), "0");
    EXPECT_EQ(recordOf("authorizationGetList4top", aid).value("usertype"), "1");
}
