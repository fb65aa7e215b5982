/*
 * Exercises the static BaseHttpClient calls against the fixture's recording server. It covers how
 * paths are signed, how the time-stamp offset kept in LocalData shifts the signed time, and how
 * replies are screened before the success or failure closure runs. Each test registers a route
 * with server.on, sends through BaseHttpClient, then calls finish() to wait for the shared Outcome
 * that the suc(), failure() or rawSuc() closures fill in. It then inspects lastRequest() or
 * server.requests(). Tests that send more than once replace outcome with a fresh Outcome first, so
 * counts and errors from an earlier call do not carry over.
 */
#include "app/net/BaseHttpClient.h"

#include "app/common/LocalData.h"
#include "platform/http/HttpTransport.h"
#include "tests/net/NetFixture.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QUrlQuery>

using server::ApiReply;

namespace {

// All setup, including the fixed key, secret and clock that the signed values below depend on,
// comes from NetFixture.
class BaseHttpClientTest : public NetFixture {};

// Returns everything after the first '?' as a query, so a path without '?' yields an empty query
// and queryItemValue returns an empty string.
QUrlQuery queryOf(const QString &signedPath)
{
    return QUrlQuery(signedPath.section(QLatin1Char('?'), 1));
}

} // namespace

TEST_F(BaseHttpClientTest, SignsPathsWithKeyTimeVersionAndDigest)
{
    // Worked values: key 123456, secret abcdEFGH12345678, ts 1400000000.
    EXPECT_EQ(BaseHttpClient::getAuthUrl("/1.0/customer", 1),
              "/1.0/customer?key=123456&ts=1400000000&ve=1.0.0&sign=c6463b5f340dc2fb29a3b083c6d80143");
    // An existing query stays in front and the signing parameters follow it, so parentid is part
    // of what the digest covers.
    EXPECT_EQ(
        BaseHttpClient::getAuthUrl("/1.0/region?parentid=44", 4),
        "/1.0/region?parentid=44&key=123456&ts=1400000000&ve=1.0.0&sign=6e6b9b586daacd04a12d1018566dc258");

    // The stored difference is added to the clock: 1400000000 + (-30) gives 1399999970.
    LocalData::updateATimestampDiff(-30);
    EXPECT_EQ(queryOf(BaseHttpClient::getAuthUrl("/1.0/customer", 1)).queryItemValue("ts"), "1399999970");
    // Storing Undefined clears the difference, so ts falls back to the plain clock value.
    LocalData::updateATimestampDiff(QJsonValue::Undefined);
    EXPECT_EQ(queryOf(BaseHttpClient::getAuthUrl("/1.0/customer", 1)).queryItemValue("ts"), "1400000000");
}

TEST_F(BaseHttpClientTest, SignedRequestsReachTheServerWithParametersOutsideTheSignature)
{
    server.on("GET", "/1.0/region", ApiReply::json(QJsonObject{{"result", 0}, {"regions", QJsonArray{}}}));
    // The path's own query (parentid) is signed, while the extra parameter map ({page: 2}) is left
    // out of the returned URL.
    const QString url =
        BaseHttpClient::httpGet("/1.0/region?parentid=44", {{"page", 2}}, nullptr, suc(), failure());
    // The returned URL has the server base, the signed path and the signing parameters, but not
    // page.
    EXPECT_TRUE(url.startsWith(server.baseUrl() + "/1.0/region?parentid=44&key=123456&ts="));
    EXPECT_TRUE(url.contains("&sign="));

    const Outcome &result = finish();
    ASSERT_TRUE(result.succeeded()) << result.message().toStdString();
    // The URL handed to the closure is the returned URL with page appended after sign, so page
    // lies outside the signature yet the server still validates it.
    EXPECT_EQ(result.url, url + "&page=2"); // the URL as sent, parameters appended after "sign"
    EXPECT_TRUE(lastRequest().signatureValid);
    EXPECT_EQ(lastRequest().queryValue("parentid"), "44");
    EXPECT_EQ(lastRequest().queryValue("page"), "2");
}

TEST_F(BaseHttpClientTest, ScreensRepliesInOrder)
{
    // One row per reply shape; kind defaults to Transport because success rows never check it.
    struct Case {
        const char *name;
        ApiReply reply;
        bool success;
        QString message;
        pf::HttpError::Kind kind = pf::HttpError::Kind::Transport;
    };
    using Kind = pf::HttpError::Kind;
    // The rows show the screening rules. A numeric code other than absent fails as ServerCode even
    // when result is 0, and a text code is ignored. A missing, null, fractional or
    // non-numeric-text result counts as success. Any other result fails as Refused with reason as
    // the message, and a numeric reason becomes its digits. A missing reason falls back to a fixed
    // message.
    const Case cases[] = {
        {"result zero", ApiReply::json(json(R"({"result":0,"x":1})")), true, {}},
        {"empty dictionary", ApiReply::json(QJsonObject{}), true, {}},
        {"null result", ApiReply::json(json(R"({"result":null})")), true, {}},
        {"text result 1 with reason", ApiReply::json(json(R"({"result":"1","reason":"余额不足"})")), false,
         "余额不足", Kind::Refused},
        {"text result that reads as 0", ApiReply::json(json(R"({"result":"abc"})")), true, {}},
        {"number result without reason", ApiReply::json(json(R"({"result":1})")), false, "服务器错误",
         Kind::Refused},
        {"result too large for an integer", ApiReply::json(json(R"({"result":1e69,"reason":"x"})")), false,
         "x", Kind::Refused},
        {"fraction of a result", ApiReply::json(json(R"({"result":0.5})")), true, {}},
        {"numeric reason", ApiReply::json(json(R"({"result":2,"reason":17})")), false, "17", Kind::Refused},
        {"numeric code wins", ApiReply::json(json(R"({"code":0,"result":0})")), false, "服务器错误",
         Kind::ServerCode},
        {"code with message", ApiReply::json(json(R"({"code":5,"message":"停机维护"})")), false, "停机维护",
         Kind::ServerCode},
        {"text code ignored", ApiReply::json(json(R"({"code":"x","result":0})")), true, {}},
        {"array", ApiReply::json(QJsonArray{1, 2}), false, "服务器返回数据格式非字典类型",
         Kind::NotDictionary},
        {"answered 400", ApiReply::json(json(R"({"result":3,"reason":"参数错误"})"), 400), false, "参数错误",
         Kind::Refused},
        {"empty body", ApiReply::empty(), false, "服务器API错误", Kind::EmptyBody},
        {"not JSON", ApiReply::text("<html>oops</html>"), false, BaseHttpClient::kNotJson, Kind::NotJson},
    };
    // Re-registering the same route replaces the previous reply, so each row is answered by its
    // own reply.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.on("POST", "/1.0/check", c.reply);
        // A fresh Outcome per row keeps calls at 0 before the send, so the check of exactly one
        // call holds per row.
        outcome = std::make_shared<Outcome>();
        BaseHttpClient::httpPost("/1.0/check", {}, nullptr, suc(), failure());
        const Outcome &result = finish();
        EXPECT_EQ(result.calls, 1);
        // Success means no error was recorded; the table's success flag must match.
        EXPECT_EQ(!result.error, c.success);
        if (result.error) {
            // Every screened failure carries the client's fixed code 999 and names the server base
            // URL as its domain, regardless of kind.
            EXPECT_EQ(result.error->code, 999);
            EXPECT_EQ(result.message(), c.message);
            EXPECT_EQ(result.error->domain, server.baseUrl());
            EXPECT_EQ(result.error->kind, c.kind);
        }
    }
}

// The 400 row above is still screened by its body; a 403 is not screened, so even a result-0 body
// fails.
TEST_F(BaseHttpClientTest, StatusesOutsideTheAnsweredRangeFailWithTheTransportError)
{
    server.on("POST", "/1.0/check", ApiReply::json(json(R"({"result":0})"), 403));
    BaseHttpClient::httpPost("/1.0/check", {}, nullptr, suc(), failure());
    const Outcome &result = finish();
    ASSERT_TRUE(result.error);
    // The error here comes from the transport, so it keeps the HTTP status rather than the
    // screened code 999.
    EXPECT_NE(result.error->code, 999);
    EXPECT_EQ(result.error->status, 403);
    EXPECT_EQ(result.error->kind, pf::HttpError::Kind::Transport);
}

TEST_F(BaseHttpClientTest, RawRoadHandsOverAnyJsonUnscreened)
{
    server.on("GET", "/1.0/fees", ApiReply::json(QJsonArray{QJsonObject{{"result", 1}}}));
    // get takes an already signed URL and rawSuc, so the array reply with result 1 is passed on
    // without screening.
    BaseHttpClient::get(BaseHttpClient::getAuthUrl("/1.0/fees", 1), {}, nullptr, rawSuc(), failure());
    const Outcome &result = finish();
    ASSERT_TRUE(result.succeeded());
    EXPECT_EQ(result.reply, QJsonValue(QJsonArray{QJsonObject{{"result", 1}}}));
}

TEST_F(BaseHttpClientTest, RefusedRequestsSendNothingAndReturnNull)
{
    // Method types 0 and 5 are rejected before anything is sent, and the returned URL is null.
    for (int type : {0, 5})
        EXPECT_TRUE(BaseHttpClient::httpType(type, "/1.0/x", {}, nullptr, suc(), failure()).isNull());
    // A path of only whitespace is refused, as is an empty upload path below.
    EXPECT_TRUE(BaseHttpClient::httpPost("  \n", {}, nullptr, suc(), failure()).isNull());
    EXPECT_TRUE(BaseHttpClient::httpUpload("", {}, {}, nullptr, suc(), failure()).isNull());
    // Running the event loop once lets any queued send happen, so an empty request list proves
    // nothing was sent.
    QCoreApplication::processEvents();
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_EQ(outcome->calls, 0);
}

TEST_F(BaseHttpClientTest, DeleteAndPutSendAFormBody)
{
    server.on("DELETE", "/1.0/address", ApiReply::json(json(R"({"result":0})")));
    // Type 4 is sent as DELETE with the parameters in a form body; the '+' and space in note must
    // survive form encoding unchanged.
    BaseHttpClient::httpType(4, "/1.0/address", {{"id", 7}, {"note", "a+b c"}}, nullptr, suc(), failure());
    ASSERT_TRUE(finish().succeeded());
    EXPECT_EQ(lastRequest().method, "DELETE");
    EXPECT_EQ(lastRequest().formValue("id"), "7");
    EXPECT_EQ(lastRequest().formValue("note"), "a+b c");
}

TEST_F(BaseHttpClientTest, UploadsSendFormPartsThenFileParts)
{
    server.on("POST", "/1.0/photo", ApiReply::json(json(R"({"result":0,"ok":1,"id":"9"})")));
    // The explicit length of 8 keeps all bytes, including any that a C string would cut short.
    const QByteArray jpeg("\xff\xd8\xff\xe0jpeg", 8);
    const BaseHttpClient::Files files{{"file", jpeg}};
    // The same files go in twice: the first set becomes plain form parts without a file name, and
    // the second becomes file parts named photo.jpg with type image/jpeg, in that order.
    BaseHttpClient::httpUploadUrl("/1.0/photo", files, files, nullptr, suc(), failure());
    ASSERT_TRUE(finish().succeeded());
    EXPECT_TRUE(lastRequest().signatureValid);
    const QList<server::RecordedPart> &parts = lastRequest().parts;
    ASSERT_EQ(parts.size(), 2);
    EXPECT_EQ(parts[0].name, "file");
    EXPECT_TRUE(parts[0].fileName.isEmpty());
    EXPECT_EQ(parts[0].data, jpeg);
    EXPECT_EQ(parts[1].name, "file");
    EXPECT_EQ(parts[1].fileName, "photo.jpg");
    EXPECT_EQ(parts[1].contentType, "image/jpeg");
    EXPECT_EQ(parts[1].data, jpeg);
}

TEST_F(BaseHttpClientTest, CancelledRequestsCallNoClosureButUploadsAreNotReached)
{
    // The 200 ms delay keeps both requests in flight while cancelRequest runs.
    server.on("POST", "/1.0/slow", ApiReply::json(json(R"({"result":0})")).delayed(200));
    const QString url = BaseHttpClient::httpPost("/1.0/slow", {}, nullptr, suc(), failure());
    auto upload = std::make_shared<Outcome>();
    const QString uploadUrl = BaseHttpClient::httpUpload(
        "/1.0/slow", {}, {{"file", QByteArray("x")}}, nullptr,
        [upload](const QString &, const QJsonObject &) { ++upload->calls; },
        [upload](const QString &, const pf::HttpError &) { ++upload->calls; });
    // Both URLs are cancelled. The test expects the post's closures never to run, while the upload
    // still reports exactly once.
    BaseHttpClient::cancelRequest({url, uploadUrl});

    EXPECT_TRUE(testsupport::waitFor([&] { return upload->calls > 0; }));
    // waitFor with a 400 ms limit must time out here; a closure call within that window would fail
    // the test.
    EXPECT_FALSE(testsupport::waitFor([this] { return outcome->calls > 0; }, 400));
    EXPECT_EQ(upload->calls, 1);
}

TEST_F(BaseHttpClientTest, RepliesForADestroyedContextAreDropped)
{
    // The short delay lets screen be destroyed before the reply arrives.
    server.on("POST", "/1.0/slow", ApiReply::json(json(R"({"result":0})")).delayed(50));
    auto screen = std::make_unique<QObject>();
    BaseHttpClient::httpPost("/1.0/slow", {}, screen.get(), suc(), failure());
    screen.reset();
    // The request does reach the server; only its closures are skipped once the context object is
    // gone.
    waitForRequests(1);
    EXPECT_FALSE(testsupport::waitFor([this] { return outcome->calls > 0; }, 300));
}

TEST_F(BaseHttpClientTest, ClockSynchronisationStoresANumericDiff)
{
    // The server clock runs 100 seconds ahead of the fixture's 1400000000, so the stored
    // difference should become 100.
    server.setClock([] { return qint64(1400000100); });
    BaseHttpClient::getTimestampe(nullptr, rawSuc(), failure());
    ASSERT_TRUE(finish().succeeded());
    // The clock request itself is signed with the unshifted time, since no difference is stored
    // yet.
    EXPECT_EQ(lastRequest().queryValue("ts"), "1400000000");
    EXPECT_EQ(LocalData::getTimestampDiff(), QJsonValue(100));

    // A text "5" is not a numeric diff, so the call fails and the stored 100 stays.
    server.on("GET", "/1.0/ts", ApiReply::json(json(R"({"result":0,"diff":"5"})")));
    outcome = std::make_shared<Outcome>();
    BaseHttpClient::getTimestampe(nullptr, rawSuc(), failure());
    EXPECT_TRUE(finish().error); // no numeric "diff": the caller still hears of it
    EXPECT_EQ(LocalData::getTimestampDiff(), QJsonValue(100));
}

TEST_F(BaseHttpClientTest, ClockDifferencesOutsideTheRangeFailTheClockCheck)
{
    LocalData::updateATimestampDiff(100);
    // JSON numbers that are no whole-second difference a 64-bit clock can add.
    for (const char *diff : {"1e300", "-1e300", "9223372036854775808", "-9.3e18", "1.7976931348623157e308"}) {
        SCOPED_TRACE(diff);
        server.on("GET", "/1.0/ts",
                  ApiReply::json(json(QStringLiteral(R"({"result":0,"diff":%1})").arg(diff))));
        outcome = std::make_shared<Outcome>();
        BaseHttpClient::getTimestampe(nullptr, rawSuc(), failure());
        EXPECT_TRUE(finish().error);
        EXPECT_EQ(LocalData::getTimestampDiff(), QJsonValue(100));
    }

    // A stored value out of range (an older build kept it) does not reach the signed time stamp.
    LocalData::updateATimestampDiff(1e300);
    // A stored 1e300 is ignored when signing, so ts stays at the plain clock value.
    EXPECT_EQ(queryOf(BaseHttpClient::getAuthUrl("/1.0/customer", 1)).queryItemValue("ts"), "1400000000");
    // 9.223372036854775e18 fits in 64 bits, but added to 1400000000 it would overflow, so it too
    // is ignored.
    LocalData::updateATimestampDiff(9.223372036854775e18); // in range, but the sum would overflow
    EXPECT_EQ(queryOf(BaseHttpClient::getAuthUrl("/1.0/customer", 1)).queryItemValue("ts"), "1400000000");
}

TEST_F(BaseHttpClientTest, StalledUploadsTimeOut)
{
    // Only the upload transport gets the 100 ms limit; the 1500 ms delay exceeds it.
    environment->uploadTransport().setTimeout(std::chrono::milliseconds(100));
    server.on("POST", "/1.0/avatar", ApiReply::json(json(R"({"result":0})")).delayed(1500));
    BaseHttpClient::httpUpload("/1.0/avatar", {}, {{"file", QByteArray("x")}}, nullptr, suc(), failure());
    ASSERT_TRUE(finish().error);
    // A timeout fails with the transport's TimedOut code, not the screened 999.
    EXPECT_EQ(outcome->error->code, pf::HttpError::TimedOut);
}

TEST_F(BaseHttpClientTest, KeyExchangeStoresThePairThatSignsFromThenOn)
{
    // The key exchange replaces the fixture's pair with one issued by the server.
    BaseHttpClient::getAuth(nullptr, rawSuc(), failure());
    ASSERT_TRUE(finish().succeeded());
    ASSERT_EQ(server.issuedCredentials().size(), 1);
    EXPECT_EQ(LocalData::getKey(), server.issuedCredentials().first().key);
    EXPECT_EQ(LocalData::getSecret(), server.issuedCredentials().first().secret);
    // The key and secret must read back as issued, but LUMORA_SECRET must not appear in the
    // settings.
    EXPECT_FALSE(settings.value("LUMORA_SECRET").isValid()); // the secret is not kept in the settings

    // Only a text or a number is a key or a secret.
    for (const char *body :
         {R"({"result":0,"key":"k"})", R"({"result":0,"key":{"k":1},"secret":"s"})",
          R"({"result":0,"key":"k","secret":[1]})", R"({"result":0,"key":true,"secret":"s"})"}) {
        SCOPED_TRACE(body);
        server.on("POST", "/1.0/auth", ApiReply::json(json(body)));
        outcome = std::make_shared<Outcome>();
        BaseHttpClient::getAuth(nullptr, rawSuc(), failure());
        EXPECT_TRUE(finish().error);
        EXPECT_EQ(LocalData::getKey(), server.issuedCredentials().first().key);
        EXPECT_EQ(LocalData::getSecret(), server.issuedCredentials().first().secret);
    }
    // A numeric key is accepted and stored as its digits.
    server.on("POST", "/1.0/auth", ApiReply::json(json(R"({"result":0,"key":123456,"secret":"s"})")));
    outcome = std::make_shared<Outcome>();
    BaseHttpClient::getAuth(nullptr, rawSuc(), failure());
    ASSERT_TRUE(finish().succeeded());
    EXPECT_EQ(LocalData::getKey(), "123456");
}

TEST_F(BaseHttpClientTest, ARefusedIssuedPairIsExchangedOnceAndTheRequestSentAgain)
{
    server.on("GET", "/1.0/region", ApiReply::json(json(R"({"result":0})")));
    // A first exchange gives the server a key it knows, which each damaged store below pairs with
    // a wrong secret.
    BaseHttpClient::getAuth(nullptr, rawSuc(), failure());
    ASSERT_TRUE(finish().succeeded());
    const QString issuedKey = server.issuedCredentials().first().key;

    // Stored pairs whose key the server knows with another secret.
    const std::pair<const char *, std::function<void(pf::CredentialStore &)>> stores[] = {
        {"an earlier build killed between writing the key and its secret",
         [&](pf::CredentialStore &store) {
             // First damage: the pair entry is gone, and the key sits in the settings while a
             // different secret sits in the store.
             store.removeSecret("LUMORA_SIGNING_PAIR");
             store.setSecret("LUMORA_SECRET", "SecretOfTheOldKey");
             settings.setJsonValue("LUMORA_KEY", issuedKey);
         }},
        {"a mismatched pair",
         [&](pf::CredentialStore &store) {
             // Second damage: the pair entry names the issued key with a secret the server never
             // issued.
             store.setSecret("LUMORA_SIGNING_PAIR",
                             QString(R"({"key":"%1","secret":"NotItsSecret0000"})").arg(issuedKey));
         }},
    };
    for (const auto &[name, damage] : stores) {
        SCOPED_TRACE(name);
        {
            // The writer's scope closes before a new store is opened on the same file, so the new
            // store starts from the damaged contents.
            pf::CredentialStore writer(fileCredentials());
            damage(writer);
        }
        pf::CredentialStore restarted(fileCredentials());
        // The store opened on the damaged file becomes the one the client signs with until the
        // fixture's own store is restored at the end of the loop.
        pf::CredentialStore::setShared(&restarted);
        const qsizetype exchanges = server.issuedCredentials().size();
        const qsizetype before = server.requests().size();

        outcome = std::make_shared<Outcome>();
        BaseHttpClient::httpGet("/1.0/region", {}, nullptr, suc(), failure());
        ASSERT_TRUE(finish().succeeded()) << outcome->message().toStdString();
        ASSERT_EQ(server.issuedCredentials().size(), exchanges + 1);
        const QList<server::RecordedRequest> sent = server.requests().mid(before);
        // Exactly three requests are expected: one refused for its signature, one key exchange,
        // and the same request sent again with the new key.
        ASSERT_EQ(sent.size(), 3);
        EXPECT_FALSE(sent[0].signatureValid);
        EXPECT_EQ(sent[1].path, "/1.0/auth");
        EXPECT_TRUE(sent[2].signatureValid);
        EXPECT_EQ(sent[2].queryValue("key"), server.issuedCredentials().last().key);
        EXPECT_EQ(LocalData::getSecret(), server.issuedCredentials().last().secret);
        // After the new exchange, the key entry left in the settings by the first damage case has
        // been removed.
        EXPECT_FALSE(settings.contains("LUMORA_KEY"));
        pf::CredentialStore::setShared(&credentials);
    }
}

TEST_F(BaseHttpClientTest, AServerThatRefusesEveryIssuedPairGetsOneExchangeAndTheRefusal)
{
    BaseHttpClient::getAuth(nullptr, rawSuc(), failure());
    ASSERT_TRUE(finish().succeeded());
    // Every signed request to this route is refused with the signature-refused status, so no
    // exchange can help.
    server.on("GET", "/1.0/region",
              ApiReply::failure(BaseHttpClient::kSignatureRefusedStatus, "签名校验失败：签名错误",
                                BaseHttpClient::kSignatureRefusedStatus));
    const qsizetype before = server.requests().size();
    // Two requests refused together share the one exchange.
    auto second = std::make_shared<Outcome>();
    outcome = std::make_shared<Outcome>();
    BaseHttpClient::httpGet("/1.0/region", {}, nullptr, suc(), failure());
    std::swap(outcome, second);
    BaseHttpClient::httpGet("/1.0/region", {{"page", 2}}, nullptr, suc(), failure());
    EXPECT_EQ(finish().message(), "签名校验失败：签名错误");
    std::swap(outcome, second);
    EXPECT_EQ(finish().message(), "签名校验失败：签名错误");
    EXPECT_EQ(server.issuedCredentials().size(), 2);
    // Two refused requests share one exchange and are each sent once more, so there are five
    // requests and the second issued pair.
    EXPECT_EQ(server.requests().size(), before + 5); // two refused, one exchange, two sent again
    EXPECT_EQ(outcome->calls, 1);
    EXPECT_EQ(second->calls, 1);
}
