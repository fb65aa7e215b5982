/*
 * Exercises server::ApiServer, the local HTTP server these tests answer the app from. It covers
 * path signing with key and secret pairs, the clock and key-issuing endpoints, routing by method,
 * path, query and form fields, faults, sample route files, body limits, and the bounded request
 * log. SetUp starts the server on a local port. call() sends through pf::HttpTransport and waits
 * for either callback. The body and log tests post with QNetworkAccessManager so they can set the
 * content type and raw body themselves. Results are checked both in the replies and in what
 * requests() recorded.
 */
#include "server/ApiServer.h"

#include "platform/http/HttpTransport.h"
#include "tests/support/TestSupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <gtest/gtest.h>

using pf::HttpMethod;
using server::ApiReply;

namespace {

// The one pair the fixture's server is built with. sign() uses it for requests that should be
// accepted.
const QString kApiServerKey = QStringLiteral("123456");
const QString kApiServerSecret = QStringLiteral("abcdEFGH12345678");

// One reply, filled by whichever transport callback runs. json stays empty when the body is not a
// JSON object, and error is set only by the failure callback.
struct ApiServerReply {
    bool done = false;
    int status = 0;
    QJsonObject json;
    QByteArray body;
    std::optional<pf::HttpError> error;
};

// Signs a path the way the app does.
QString sign(const QString &path, const QString &key, const QString &secret, qint64 ts)
{
    // Adds key, ts and ve after the path's own query, using '&' if the path already has '?',
    // otherwise '?'.
    const QString query =
        path + (path.contains('?') ? "&" : "?") + QStringLiteral("key=%1&ts=%2&ve=1.0.0").arg(key).arg(ts);
    // The MD5 covers the whole query plus "&secret=" and the secret. The secret only enters the
    // hash and is never sent; toHex gives lowercase hex.
    const QByteArray digest =
        QCryptographicHash::hash((query + "&secret=" + secret).toUtf8(), QCryptographicHash::Md5);
    return query + "&sign=" + QString::fromLatin1(digest.toHex());
}

class ApiServerTest : public testing::Test {
protected:
    // listenLocal returns the port it bound; 0 means it could not listen.
    void SetUp() override { ASSERT_NE(server.listenLocal(), 0); }

    ApiServerReply call(HttpMethod method, const QString &target, const pf::HttpParams &params = {})
    {
        // Both callbacks share the reply through a shared_ptr and write into it. A copy is
        // returned; after a timed-out wait it still has done == false.
        auto reply = std::make_shared<ApiServerReply>();
        transport.send(
            method, server.baseUrl() + target, params, nullptr,
            [reply](const pf::HttpResponse &response) {
                reply->done = true;
                reply->status = response.status;
                reply->body = response.body;
                reply->json = QJsonDocument::fromJson(response.body).object();
            },
            [reply](const QString &, const pf::HttpError &error) {
                reply->done = true;
                reply->error = error;
            });
        EXPECT_TRUE(testsupport::waitFor([&] { return reply->done; }));
        return *reply;
    }

    // The server knows only this pair until keys are issued or accepted.
    server::ApiServer server{{kApiServerKey, kApiServerSecret}};
    pf::HttpTransport transport;
};

} // namespace

TEST_F(ApiServerTest, AcceptsOnlyPathsSignedWithAKnownPair)
{
    server.on("GET", "/1.0/customer", ApiReply::json(QJsonObject{{"result", 0}, {"name", "张三"}}));
    server.on("GET", "/1.0/region", ApiReply::json(QJsonObject{{"result", 0}}));
    server.on("POST", "/1.0/community", ApiReply::json(QJsonObject{{"result", 0}}));
    const QString good =
        "/1.0/customer?key=123456&ts=1400000000&ve=1.0.0&sign=c6463b5f340dc2fb29a3b083c6d80143";
    const QString inPathQuery =
        "/1.0/region?parentid=44&key=123456&ts=1400000000&ve=1.0.0&sign=6e6b9b586daacd04a12d1018566dc258";
    struct Case {
        HttpMethod method;
        QString target;
        bool accepted;
    };
    const Case cases[] = {
        {HttpMethod::Get, good, true},
        {HttpMethod::Get, inPathQuery, true},
        {HttpMethod::Get, inPathQuery + "&page=2&sign=x", true}, // GET parameters follow the signature
        {HttpMethod::Post, sign("/1.0/community?name=张 三", kApiServerKey, kApiServerSecret, 1), true},
        {HttpMethod::Get, "/1.0/customer", false},
        {HttpMethod::Get, QString(good).replace("c6463b5f", "00000000"), false},
        {HttpMethod::Get, QString(good).replace("sign=c", "sign=C"), false},
        {HttpMethod::Get, QString(inPathQuery).replace("parentid=44", "parentid=45"), false},
        {HttpMethod::Get, sign("/1.0/customer", "654321", kApiServerSecret, 1), false},
        {HttpMethod::Get, sign("/1.0/customer", kApiServerKey, "wrong-secret", 1), false},
        {HttpMethod::Get,
         QString(sign("/1.0/customer", kApiServerKey, kApiServerSecret, 1)).replace("ve=1.0.0", "ve=1.0.1"),
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.target.toStdString());
        server.clearRequests();
        const ApiServerReply reply = call(c.method, c.target);
        // Refused requests are recorded too, each with its signatureValid flag.
        ASSERT_EQ(server.requests().size(), 1);
        EXPECT_EQ(server.requests().first().signatureValid, c.accepted);
        if (c.accepted) {
            EXPECT_EQ(reply.status, 200);
            EXPECT_EQ(reply.json.value("result").toInt(-1), 0);
        } else {
            // An answered status, so the app screens the reply and shows the reason.
            EXPECT_EQ(reply.status, 401);
            // A refusal carries a non-zero result code and a reason starting with the
            // signature-failure text.
            EXPECT_NE(reply.json.value("result").toInt(0), 0);
            EXPECT_TRUE(reply.json.value("reason").toString().startsWith("签名校验失败"));
        }
    }
}

TEST_F(ApiServerTest, ServesTheClockAndIssuesKeysThatSignFromThenOn)
{
    server.setClock([] { return qint64(1400000100); });
    // The server clock is fixed at 1400000100 and the client sends 1400000000, so diff is server
    // minus client: 100.
    const ApiServerReply clock = call(HttpMethod::Get, "/1.0/ts", {{"ts", "1400000000"}});
    EXPECT_EQ(clock.json, (QJsonObject{{"result", 0}, {"diff", 100}}));

    server.on("GET", "/1.0/customer", ApiReply::json(QJsonObject{{"result", 0}}));
    const ApiServerReply auth = call(HttpMethod::Post, "/1.0/auth");
    const QString key = auth.json.value("key").toString();
    const QString secret = auth.json.value("secret").toString();
    EXPECT_EQ(auth.json.value("result").toInt(-1), 0);
    // An issued pair is a 6-character key and a 16-character secret, and it is kept in
    // issuedCredentials().
    EXPECT_EQ(key.size(), 6);
    EXPECT_EQ(secret.size(), 16);
    ASSERT_EQ(server.issuedCredentials().size(), 1);
    EXPECT_EQ(server.issuedCredentials().first().secret, secret);

    EXPECT_EQ(call(HttpMethod::Get, sign("/1.0/customer", key, secret, 1400000000)).status, 200);
    EXPECT_EQ(
        call(HttpMethod::Get, sign("/1.0/customer", kApiServerKey, kApiServerSecret, 1400000000)).status, 200)
        << "the built-in pair stays valid";
    // /1.0/ts without a ts parameter answers result 1.
    EXPECT_EQ(call(HttpMethod::Get, "/1.0/ts").json.value("result").toInt(0), 1) << "ts is required";

    // A pair issued by an earlier run, handed back to this one.
    EXPECT_EQ(call(HttpMethod::Get, sign("/1.0/customer", "777777", "Earlier000000000", 1400000000)).status,
              401);
    // acceptIssued makes an earlier pair valid in this server; before it the same request is
    // refused with 401.
    server.acceptIssued({"777777", "Earlier000000000"});
    EXPECT_EQ(call(HttpMethod::Get, sign("/1.0/customer", "777777", "Earlier000000000", 1400000000)).status,
              200);
}

TEST_F(ApiServerTest, ComparesTheTimestampWithItsClockOnlyWhenAsked)
{
    qint64 now = 1400000000;
    server.setClock([&] { return now; });
    server.on("GET", "/1.0/customer", ApiReply::json(QJsonObject{{"result", 0}}));
    // Signed an hour before the server clock.
    const QString old = sign("/1.0/customer", kApiServerKey, kApiServerSecret, now - 3600);
    // With no clock window set, the timestamp is not compared, so the old request passes.
    EXPECT_EQ(call(HttpMethod::Get, old).status, 200);

    // With a 300-second window, an hour-old ts is refused while one 299 seconds old passes.
    server.setClockWindow(300);
    EXPECT_EQ(call(HttpMethod::Get, old).status, 401);
    EXPECT_EQ(call(HttpMethod::Get, sign("/1.0/customer", kApiServerKey, kApiServerSecret, now - 299)).status,
              200);
}

TEST_F(ApiServerTest, RoutesByMethodPathAndQueryAndRecordsTheRequest)
{
    // Signature checks are off so plain paths can be routed.
    server.setSignatureCheck(false);
    server.on("GET", "/1.0/region", ApiReply::json(QJsonArray{"provinces"}));
    // A route with a query matches when the request's query contains that pair, even among other
    // pairs. parentid=45 falls back to the route without a query.
    server.on("GET", "/1.0/region?parentid=44", ApiReply::json(QJsonArray{"cities of 44"}));
    server.on("POST", "/1.0/echo", [](const server::RecordedRequest &request) {
        return ApiReply::json(
            QJsonObject{{"result", 0}, {"got", request.formValue("name").value_or("none")}});
    });

    EXPECT_EQ(call(HttpMethod::Get, "/1.0/region").body, R"(["provinces"])");
    EXPECT_EQ(call(HttpMethod::Get, "/1.0/region?x=1&parentid=44").body, R"(["cities of 44"])");
    EXPECT_EQ(call(HttpMethod::Get, "/1.0/region?parentid=45").body, R"(["provinces"])");
    EXPECT_EQ(call(HttpMethod::Post, "/1.0/echo?a=1", {{"name", "王五"}}).json.value("got"), "王五");

    const server::RecordedRequest &echo = server.requests().last();
    EXPECT_EQ(echo.method, "POST");
    // The recorded path has no query; query pairs and form pairs are kept apart.
    EXPECT_EQ(echo.path, "/1.0/echo");
    EXPECT_EQ(echo.query, (server::TextPairs{{"a", "1"}}));
    EXPECT_EQ(echo.form, (server::TextPairs{{"name", "王五"}}));
    EXPECT_EQ(echo.status, 200);

    server.on("GET", "/1.0/region", ApiReply::failure(7, "维护中"));
    EXPECT_EQ(call(HttpMethod::Get, "/1.0/region").json.value("reason"), "维护中") << "a later route wins";

    // PUT has no route, so it gets 404. It arrives through the transport's error callback, so the
    // status is read from `error`.
    const ApiServerReply unknown = call(HttpMethod::Put, "/1.0/region");
    ASSERT_TRUE(unknown.error);
    EXPECT_EQ(unknown.error->status, 404);
    EXPECT_EQ(server.requests().last().status, 404);
}

TEST_F(ApiServerTest, AFaultAnswersTheSignedRequestsItPicksUntilItIsCleared)
{
    server.on("GET", "/1.0/region", ApiReply::json(QJsonObject{{"result", 0}}));
    server.on("GET", "/1.0/customer", ApiReply::json(QJsonObject{{"result", 0}}));
    const qint64 ts = server.now();
    const QString region = sign("/1.0/region", kApiServerKey, kApiServerSecret, ts);
    // The fault answers 500 for every signed request except /1.0/customer, which it leaves to its
    // normal route.
    server.setFault([](const server::RecordedRequest &request) -> std::optional<ApiReply> {
        if (request.path == "/1.0/customer")
            return std::nullopt;
        return ApiReply::empty(500);
    });

    const ApiServerReply failed = call(HttpMethod::Get, region);
    ASSERT_TRUE(failed.error);
    EXPECT_EQ(failed.error->status, 500);
    EXPECT_EQ(server.requests().last().status, 500);
    EXPECT_EQ(call(HttpMethod::Get, sign("/1.0/customer", kApiServerKey, kApiServerSecret, ts)).status, 200);
    // The signature is still checked first, and the clock and key exchange are never failed.
    EXPECT_EQ(call(HttpMethod::Get, "/1.0/region").status, 401);
    EXPECT_EQ(call(HttpMethod::Get, "/1.0/ts?ts=1").json.value("result"), 0);

    // Once cleared, the same signed region request succeeds.
    server.setFault({});
    EXPECT_EQ(call(HttpMethod::Get, region).status, 200);
}

TEST_F(ApiServerTest, RoutesByFormFieldsGivenInCodeOrInSampleFiles)
{
    server.setSignatureCheck(false);
    const QString envelope = "/1.0/parvel/businessagentRequest";
    const QString folder = testsupport::dataFolder() + "/sample";
    QDir().mkpath(folder);
    QFile file(folder + "/push.json");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Four sample routes on one envelope path, told apart by module, func and fields inside
    // "params".
    file.write(R"([{"method": "POST", "path": "/1.0/parvel/businessagentRequest",
                    "form": {"module": "bizmessage", "func": "checkmsg"}, "body": {"which": "checkmsg"}},
                   {"method": "POST", "path": "/1.0/parvel/businessagentRequest",
                    "form": {"module": "membercard", "func": "getshopinfov3"}, "body": {"which": "shop"}},
                   {"method": "POST", "path": "/1.0/parvel/businessagentRequest",
                    "form": {"module": "membercard", "func": "getshopinfov3", "params": {"bid": "123"}},
                    "body": {"which": "shop 123"}},
                   {"method": "POST", "path": "/1.0/parvel/businessagentRequest",
                    "form": {"module": "membercard", "func": "getshopinfov3",
                             "params": {"bid": "123", "recommendId": "456"}},
                    "body": {"which": "shop 123 from 456"}}])");
    file.close();
    ASSERT_TRUE(server.loadSamples(folder).error.isEmpty());
    server.on("POST", envelope, ApiReply::json(QJsonObject{{"which", "any"}}));
    // Both the catch-all and the regtoken route are added after the samples, yet the
    // field-matching sample routes still answer first.
    server.on("POST", envelope, {{"func", "regtoken"}}, ApiReply::json(QJsonObject{{"which", "regtoken"}}));

    struct Case {
        QString target;
        pf::HttpParams form;
        QString which;
    };
    const Case cases[] = {
        {envelope, {{"module", "bizmessage"}, {"func", "checkmsg"}, {"params", ""}}, "checkmsg"},
        {envelope, {{"module", "membercard"}, {"func", "checkmsg"}}, "any"},
        {envelope, {{"module", "pushtoken"}, {"func", "regtoken"}}, "regtoken"},
        {envelope + "?func=regtoken", {{"module", "pushtoken"}}, "any"}, // the query is not the form
        // Fields inside the JSON text of "params": every one named must be there with the same value.
        {envelope,
         {{"module", "membercard"}, {"func", "getshopinfov3"}, {"params", R"({"bid":"123"})"}},
         "shop 123"},
        {envelope,
         {{"module", "membercard"},
          {"func", "getshopinfov3"},
          {"params", R"({"recommendId":"456","bid":"123"})"}},
         "shop 123 from 456"},
        {envelope,
         {{"module", "membercard"}, {"func", "getshopinfov3"}, {"params", R"({"bid":123})"}},
         "shop"},
        {envelope,
         {{"module", "membercard"}, {"func", "getshopinfov3"}, {"params", R"({"bid":"1234"})"}},
         "shop"},
        {envelope, {{"module", "membercard"}, {"func", "getshopinfov3"}, {"params", "bid=123"}}, "shop"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.which.toStdString());
        EXPECT_EQ(call(HttpMethod::Post, c.target, c.form).json.value("which").toString(), c.which);
    }
}

TEST(SampleData, ShippedSampleFilesAllLoad)
{
    server::ApiServer server{{kApiServerKey, kApiServerSecret}};
    const server::SampleLoad load = server.loadSamples(HALVIO_SAMPLE_DIR);
    // HALVIO_SAMPLE_DIR names the folder of sample files that ship; every file in it must load
    // without an error.
    EXPECT_TRUE(load.error.isEmpty()) << load.error.toStdString();
}

TEST_F(ApiServerTest, AnswersFromSampleFilesAndRefusesBrokenOnes)
{
    const QString folder = testsupport::dataFolder() + "/sample";
    QDir().mkpath(folder);
    // Each file is written and closed as its QFile goes out of scope, so loadSamples reads
    // complete contents.
    const auto write = [&](const QString &name, const QByteArray &text) {
        QFile file(folder + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    // A lowercase method is accepted, a string body is served as plain text, and a null body with
    // 204 gives an empty body.
    write("a.json", R"([{"method": "get", "path": "/1.0/list", "body": [1, 2]},
                        {"method": "POST", "path": "/1.0/text", "status": 400, "body": "纯文本"}])");
    write("b.json", R"([{"method": "DELETE", "path": "/1.0/none", "body": null, "status": 204}])");
    write("notes.txt", "not a route file");
    server.setSignatureCheck(false);

    const server::SampleLoad load = server.loadSamples(folder);
    ASSERT_TRUE(load.error.isEmpty()) << load.error.toStdString();
    // notes.txt is not loaded, which leaves the two .json files.
    ASSERT_EQ(load.files.size(), 2);
    EXPECT_EQ(load.files[0].routes.size(), 2);

    EXPECT_EQ(call(HttpMethod::Get, "/1.0/list").body, "[1,2]");
    const ApiServerReply text = call(HttpMethod::Post, "/1.0/text");
    EXPECT_EQ(text.status, 400);
    EXPECT_EQ(QString::fromUtf8(text.body), "纯文本");
    const ApiServerReply none = call(HttpMethod::Delete, "/1.0/none");
    EXPECT_EQ(none.status, 204);
    EXPECT_TRUE(none.body.isEmpty());

    struct Broken {
        QByteArray text;
        QString says;
    };
    const Broken broken[] = {
        {"{", "not JSON"},
        {R"({"method": "GET"})", "list of routes"},
        {R"([{"method": "FETCH", "path": "/x"}])", "route 0: \"method\""},
        {R"([{"method": "GET", "path": "/x"}, {"method": "GET", "path": "x"}])", "route 1: \"path\""},
        {R"([{"method": "GET", "path": "/x", "status": "ok"}])", "\"status\""},
        {R"([{"method": "GET", "path": "/x", "body": 5}])", "\"body\""},
        {R"([{"method": "POST", "path": "/x", "form": {"func": 1}}])", "\"form\""},
        {R"([{"method": "POST", "path": "/x", "form": "func=a"}])", "\"form\""},
    };
    // Each broken c.json makes the whole folder fail. The error names the file and the bad field,
    // e.g. "route 1: \"path\"" for a path without a leading slash, and no files are returned.
    for (const Broken &b : broken) {
        write("c.json", b.text);
        const server::SampleLoad failed = server::loadSampleFolder(folder);
        EXPECT_TRUE(failed.error.contains("c.json")) << failed.error.toStdString();
        EXPECT_TRUE(failed.error.contains(b.says)) << failed.error.toStdString();
        EXPECT_TRUE(failed.files.isEmpty());
    }
    // A folder that does not exist is an error, not an empty load.
    EXPECT_FALSE(server::loadSampleFolder(folder + "/missing").error.isEmpty());
}

TEST_F(ApiServerTest, RefusesMalformedAndOversizedBodiesBeforeAnythingElse)
{
    server.on("POST", "/1.0/echo", ApiReply::json(QJsonObject{{"result", 0}}));
    const QByteArray form = "application/x-www-form-urlencoded; charset=utf-8";
    const QByteArray multipart = "multipart/form-data; boundary=XyZ";
    const QByteArray part = "--XyZ\r\nContent-Disposition: form-data; name=\"a\"\r\n\r\n1";
    struct Case {
        const char *what;
        QByteArray contentType;
        QByteArray body;
        int status;
    };
    // Bad or cut-short percent escapes and bytes that are not UTF-8 give 400. Multipart without a
    // closing boundary or without a boundary parameter gives 400. One byte over kBodyLimit, or
    // kFieldLimit + 1 repeats of "a=1&", gives 413.
    const Case cases[] = {
        {"a form", form, "name=%E7%8E%8B&x=1+2", 200},
        {"a bad escape", form, "name=%G1", 400},
        {"an escape cut short", form, "name=abc%4", 400},
        {"text that is not UTF-8", form, "name=%FF%FE", 400},
        {"multipart", multipart, part + "\r\n--XyZ--\r\n", 200},
        {"multipart cut short", multipart, part, 400},
        {"multipart without a boundary", "multipart/form-data", part + "\r\n--XyZ--\r\n", 400},
        {"a body over the limit", form, QByteArray(server::ApiServer::kBodyLimit + 1, 'a'), 413},
        {"more fields than the limit", form, QByteArray("a=1&").repeated(server::ApiServer::kFieldLimit + 1),
         413},
    };
    QNetworkAccessManager network;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Unsigned: a refused body is answered before the signature is looked at.
        QNetworkRequest request(
            QUrl(server.baseUrl() + sign("/1.0/echo", kApiServerKey, kApiServerSecret, 1400000000)));
        request.setHeader(QNetworkRequest::ContentTypeHeader, c.contentType);
        QNetworkReply *reply = network.post(request, c.body);
        // 30 seconds, because one case posts more than kBodyLimit bytes.
        ASSERT_TRUE(testsupport::waitFor([reply] { return reply->isFinished(); }, 30000));
        EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), c.status);
        if (c.status != 200) {
            const QJsonObject json = QJsonDocument::fromJson(reply->readAll()).object();
            // A refusal puts its HTTP status in "result" and gives a non-empty reason.
            EXPECT_EQ(json.value("result").toInt(), c.status);
            EXPECT_FALSE(json.value("reason").toString().isEmpty());
        }
        reply->deleteLater();
        ASSERT_FALSE(server.requests().isEmpty());
        EXPECT_EQ(server.requests().last().status, c.status);
        // Even refused requests are recorded, with at most 1024 bytes of their body kept.
        EXPECT_LE(server.requests().last().body.size(), 1024) << "an oversized body is not kept";
    }
}

TEST_F(ApiServerTest, KeepsOnlyTheLatestRequests)
{
    server.setSignatureCheck(false);
    server.on("GET", "/1.0/region", ApiReply::json(QJsonObject{{"result", 0}}));
    // Twenty more requests than the log holds, so the oldest twenty are dropped: the first kept
    // has n = 20 and the last n = sent - 1.
    const int sent = server::ApiServer::kRequestLogSize + 20;
    for (int i = 0; i < sent; ++i)
        ASSERT_EQ(call(HttpMethod::Get, "/1.0/region", {{"n", QString::number(i)}}).status, 200);
    ASSERT_EQ(server.requests().size(), server::ApiServer::kRequestLogSize);
    EXPECT_EQ(server.requests().first().queryValue("n"), QString::number(20));
    EXPECT_EQ(server.requests().last().queryValue("n"), QString::number(sent - 1));
}

TEST_F(ApiServerTest, KeepsTheRequestLogWithinItsBytesUnderLargeBodies)
{
    server.setSignatureCheck(false);
    server.on("POST", "/1.0/echo", ApiReply::json(QJsonObject{{"result", 0}}));
    // 1.5 MiB per body: "data=" plus size - 5 letters, so the body is exactly `size` bytes long.
    const qsizetype size = 3 * 1024 * 1024 / 2;
    const QByteArray body = "data=" + QByteArray(size - 5, 'a');
    QNetworkAccessManager network;
    qsizetype firstBytes = 0;
    const int sent = 20; // about 40 MB of records before they are cut and dropped
    for (int i = 0; i < sent; ++i) {
        QNetworkRequest request(QUrl(server.baseUrl() + "/1.0/echo"));
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
        QNetworkReply *reply = network.post(request, body);
        ASSERT_TRUE(testsupport::waitFor([reply] { return reply->isFinished(); }));
        ASSERT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
        reply->deleteLater();
        if (i == 0)
            firstBytes = server.requestLogBytes();
        // After every request the log stays within kRequestLogBytes.
        ASSERT_LE(server.requestLogBytes(), server::ApiServer::kRequestLogBytes);
    }
    // Each record keeps the first bytes of its body and of its decoded form and says that it was cut.
    const server::RecordedRequest &last = server.requests().last();
    EXPECT_TRUE(last.cut);
    EXPECT_EQ(last.bodySize, size);
    EXPECT_EQ(last.body.size(), server::ApiServer::kLoggedBytes);
    EXPECT_TRUE(last.body.startsWith("data=aaa"));
    // Later records are no larger than the first. The first is bounded by the kept body and form,
    // each at most kLoggedBytes, plus 4096.
    EXPECT_LE(last.byteSize(), firstBytes);
    EXPECT_LE(firstBytes, 2 * server::ApiServer::kLoggedBytes + 4096);
    EXPECT_LT(server.requests().size(), sent) << "the oldest large requests made room";
    qsizetype kept = 0;
    for (const server::RecordedRequest &request : server.requests())
        kept += request.byteSize();
    // requestLogBytes() is the sum of the byteSize() of the kept records, and clearing the log
    // brings it back to 0.
    EXPECT_EQ(kept, server.requestLogBytes());
    server.clearRequests();
    EXPECT_EQ(server.requestLogBytes(), 0);
}
