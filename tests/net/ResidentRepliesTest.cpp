// Replies for a resident who has left: whatever kind of request they answer, they call nothing and write
// nothing, while the log-in road's requests keep working; a resident leaving ends his requests still out,
// lets his log-out through signed with his pair, and the next request starts from a key exchange.
#include "app/common/LMUserDetail.h"
#include "app/common/LocalData.h"
#include "app/net/ApiSupport.h"
#include "app/net/BaseHttpClient.h"
#include "platform/http/HttpTransport.h"
#include "tests/net/NetFixture.h"

#include <QCoreApplication>

using server::ApiReply;
using server::RecordedRequest;

namespace {

const QString kHeld = QStringLiteral("/1.0/held");
const QString kLogIn = QStringLiteral("/1.0/customer/login");
const QString kLogOut = QStringLiteral("/1.0/customer/logout");

class ResidentRepliesTest : public NetFixture {
protected:
    void SetUp() override
    {
        NetFixture::SetUp();
        const ApiReply answer = ApiReply::json(json(R"({"result":0,"id":"10002","community":"天河公馆"})"));
        for (const char *method : {"GET", "POST", "PUT", "DELETE"})
            server.on(method, kHeld, answer.heldBack());
        server.on("POST", BusinessAgent::kPath, answer.heldBack());
        server.on("POST", kLogIn, answer.heldBack());
        server.on("POST", kLogOut, ApiReply::json(json(R"({"result":0})")));
        server.on("POST", "/1.0/sms", ApiReply::json(json(R"({"result":0})")));
    }

    static void residentOnTheDevice(const char *id)
    {
        LMUserDetail::updateUserDetail(LMUserDetail::userDetailWithDic({{"id", id}}));
    }
    static int pending()
    {
        return AppEnvironment::current().transport().pendingCount() +
               AppEnvironment::current().uploadTransport().pendingCount();
    }
    int held() const
    {
        int count = 0;
        for (const QString &path : {kHeld, BusinessAgent::kPath, kLogIn})
            count += server.heldCount(path);
        return count;
    }
    // Writes every held reply and waits until the client has taken each in.
    void releaseAll()
    {
        for (const QString &path : {kHeld, BusinessAgent::kPath, kLogIn})
            server.releaseHeld(path);
        EXPECT_TRUE(testsupport::waitFor([] { return pending() == 0; }));
        QCoreApplication::processEvents();
    }
};

} // namespace

TEST_F(ResidentRepliesTest, RepliesSentForAResidentWhoLeftCallNothingWhileTheLogInRoadsAnswer)
{
    residentOnTheDevice("10001");
    LocalData::updateATimestampDiff(QJsonValue(5));
    // Each reply would write, as a screen's closure or the client's own road does.
    QStringList written;
    const auto writes = [&written](const char *what) {
        return std::pair{BaseHttpClient::Suc([&written, what](const QString &, const QJsonObject &) {
                             written << QString::fromLatin1(what);
                         }),
                         BaseHttpClient::Failure([&written, what](const QString &, const pf::HttpError &) {
                             written << QStringLiteral("failed ") + QString::fromLatin1(what);
                         })};
    };
    const std::pair<const char *, std::function<void()>> kinds[] = {
        {"screened GET",
         [&] {
             auto [s, f] = writes("GET");
             BaseHttpClient::httpGet(kHeld, {}, nullptr, s, f);
         }},
        {"screened PUT",
         [&] {
             auto [s, f] = writes("PUT");
             BaseHttpClient::httpPut(kHeld, {}, nullptr, s, f);
         }},
        {"screened DELETE",
         [&] {
             auto [s, f] = writes("DELETE");
             BaseHttpClient::httpDelete(kHeld, {}, nullptr, s, f);
         }},
        {"raw",
         [&] {
             auto [s, f] = writes("raw");
             BaseHttpClient::post(BaseHttpClient::getAuthUrl(kHeld, BaseHttpClient::Post), {}, nullptr,
                                  BaseHttpClient::screening(s, f), f);
         }},
        {"agent envelope",
         [&] {
             auto [s, f] = writes("agent");
             api::agent("membercard", "membercardCardlist", {{"page", "1"}}, {nullptr, s, f});
         }},
        {"upload",
         [&] {
             auto [s, f] = writes("upload");
             BaseHttpClient::httpUpload(kHeld, {}, {{"file", QByteArray("jpeg")}}, nullptr, s, f);
         }},
    };
    for (const auto &[name, send] : kinds)
        send();
    // The clock check writes the clock difference from its reply when it is answered.
    server.on("GET", "/1.0/ts", ApiReply::json(json(R"({"result":0,"diff":99})")).heldBack());
    BaseHttpClient::getTimestampe(nullptr, nullptr, nullptr);
    ASSERT_TRUE(testsupport::waitFor([&] { return held() == 6 && server.heldCount("/1.0/ts") == 1; }));

    // The resident leaves; the next one's log-in is sent while nobody is logged in and answered once he
    // is, as the log-in screen's is.
    LMUserDetail::updateUserDetail(std::nullopt);
    api::post(kLogIn, {{"username", "13900139000"}}, {nullptr, suc(), failure()});
    ASSERT_TRUE(testsupport::waitFor([&] { return held() == 7; }));
    residentOnTheDevice("10002");
    server.releaseHeld("/1.0/ts");
    releaseAll();

    EXPECT_EQ(written, QStringList());
    EXPECT_EQ(LocalData::getTimestampDiff(), QJsonValue(5));
    ASSERT_TRUE(outcome->succeeded()) << outcome->message().toStdString();
    EXPECT_EQ(outcome->reply.toObject().value("id"), "10002");

    // The next resident's own requests answer as ever.
    for (const auto &[name, send] : kinds)
        send();
    ASSERT_TRUE(testsupport::waitFor([&] { return held() == 6; }));
    releaseAll();
    EXPECT_EQ(written, QStringList({"GET", "PUT", "DELETE", "raw", "agent", "upload"}));
}

TEST_F(ResidentRepliesTest, ALeavingResidentsRequestsEndHisLogOutGoesOutSignedWithHisPairAndThenKeysAreNew)
{
    BaseHttpClient::getAuth(nullptr, rawSuc(), failure());
    ASSERT_TRUE(finish().succeeded());
    const QString hisKey = LocalData::getKey();
    residentOnTheDevice("10001");
    // Six replies held, as on a slow line: more than the connections the client opens to one server.
    auto late = std::make_shared<Outcome>();
    const BaseHttpClient::Suc lateSuc = [late](const QString &, const QJsonObject &) { ++late->calls; };
    const BaseHttpClient::Failure lateFailure = [late](const QString &, const pf::HttpError &) {
        ++late->calls;
    };
    for (int i = 0; i < 4; ++i)
        BaseHttpClient::httpGet(kHeld, {{"n", i}}, nullptr, lateSuc, lateFailure);
    api::agent("membercard", "membercardCardlist", {}, {nullptr, lateSuc, lateFailure});
    BaseHttpClient::httpUpload(kHeld, {}, {{"file", QByteArray("jpeg")}}, nullptr, lateSuc, lateFailure);
    ASSERT_TRUE(testsupport::waitFor([&] { return held() == 6; }));
    ASSERT_EQ(pending(), 6);
    server.clearRequests();

    BaseHttpClient::residentLeaves(
        [this] { BaseHttpClient::httpPost(kLogOut, {}, nullptr, suc(), failure()); });
    LMUserDetail::updateUserDetail(std::nullopt);
    // Only the log-out is still out.
    EXPECT_EQ(AppEnvironment::current().transport().pendingCount(), 1);
    EXPECT_EQ(AppEnvironment::current().uploadTransport().pendingCount(), 0);
    EXPECT_FALSE(LocalData::getSigningPair().issued);
    ASSERT_TRUE(finish().succeeded()) << outcome->message().toStdString();
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests()[0].path, kLogOut);
    EXPECT_EQ(server.requests()[0].queryValue("key"), hisKey);
    EXPECT_TRUE(server.requests()[0].signatureValid);

    // A registration right after: its first request waits for a new pair, and so does one sent with it.
    outcome = std::make_shared<Outcome>();
    auto second = std::make_shared<Outcome>();
    api::post("/1.0/sms", {{"mobile", "13900139000"}}, {nullptr, suc(), failure()});
    BaseHttpClient::httpPost(
        "/1.0/sms", {{"mobile", "13700137000"}}, nullptr,
        [second](const QString &, const QJsonObject &) { ++second->calls; }, nullptr);
    ASSERT_TRUE(finish().succeeded()) << outcome->message().toStdString();
    ASSERT_TRUE(testsupport::waitFor([&] { return second->calls == 1; }));
    const QList<RecordedRequest> sent = server.requests();
    ASSERT_EQ(sent.size(), 4);
    EXPECT_EQ(sent[1].path, "/1.0/auth");
    for (const RecordedRequest &sms : {sent[2], sent[3]}) {
        EXPECT_EQ(sms.path, "/1.0/sms");
        EXPECT_EQ(sms.queryValue("key"), server.issuedCredentials().last().key);
        EXPECT_NE(sms.queryValue("key"), hisKey);
    }

    // The held replies of the resident who left find nobody to answer.
    for (const QString &path : {kHeld, BusinessAgent::kPath})
        server.releaseHeld(path);
    QCoreApplication::processEvents();
    EXPECT_EQ(late->calls, 0);
}
