/*
 * Checks how ApiServer lays out its routes. Unsigned routes are taken only off the API paths, and
 * "{id}" patterns match exactly one path segment. State routes take their starting state from a
 * JSON seed file in a "state" folder. Each test uses a fresh server listening locally and a
 * ServerClient bound to it, which sends real HTTP. After each exchange the test reads the server's
 * request log for the status and for whether a signature was checked. Counter is seeded from
 * state/counter.json and answers each POST with its raised count.
 */
#include "server/ApiServer.h"
#include "tests/server/ServerClient.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using server::ApiReply;
using server::RecordedRequest;
using servertest::kKey;
using servertest::kSecret;

namespace {

class RouteFootingTest : public testing::Test {
protected:
    // A result of zero is taken as failure to listen, and the test stops before any request is
    // sent.
    void SetUp() override { ASSERT_NE(server.listenLocal(), 0); }

    server::ApiServer server{{kKey, kSecret}};
    // Members are built in declaration order, so server exists before the client that keeps a
    // reference to it.
    servertest::ServerClient client{server};
};

// A counter that each POST raises, its start read from the seed.
class Counter : public server::StateRoutes {
public:
    QString name() const override { return "counter"; }
    void install(server::ApiServer &server, const QJsonObject &seed) override
    {
        // A missing or non-numeric "start" reads as 0 through toInt.
        m_count = seed.value("start").toInt();
        // The handler captures this and increments m_count before answering, so a seed of 41
        // answers 42 and then 43.
        server.on("POST", "/1.0/counter", [this](const RecordedRequest &) {
            return ApiReply::json(QJsonObject{{"result", 0}, {"count", ++m_count}});
        });
    }

private:
    int m_count = 0;
};

} // namespace

TEST_F(RouteFootingTest, UnsignedRoutesAnswerWithoutASignatureButNeverForApiPaths)
{
    // onUnsigned reports whether the route was added.
    EXPECT_TRUE(server.onUnsigned("GET", "/gateway/page.cgi", [](const RecordedRequest &request) {
        return ApiReply::text("page " + request.queryValue("token_id").value_or(""));
    }));
    // A path under "/1.0/" cannot be unsigned, so this reports false and adds nothing.
    EXPECT_FALSE(server.onUnsigned("GET", "/1.0/orderStatus", [](const RecordedRequest &) {
        return ApiReply::json(QJsonObject{{"result", 0}});
    }));

    const servertest::Reply page = client.send(pf::HttpMethod::Get, "/gateway/page.cgi?token_id=T1");
    EXPECT_EQ(page.status, 200);
    EXPECT_EQ(page.text(), "page T1");
    // The unsigned route was answered without any signature check recorded.
    EXPECT_FALSE(server.requests().last().signatureChecked);

    // The refused API path was not added: unsigned it is refused, signed it is unknown.
    EXPECT_EQ(client.send(pf::HttpMethod::Get, "/1.0/orderStatus").status, 401);
    // get signs the path, so the request passes the signature check and then finds no route.
    client.get("/1.0/orderStatus");
    EXPECT_EQ(server.requests().last().status, 404);
}

TEST_F(RouteFootingTest, IdRoutesMatchExactlyOneSegment)
{
    server.on("GET", "/1.0/contribution/{id}", [](const RecordedRequest &request) {
        // pathId hands back the segment that "{id}" matched.
        return ApiReply::json(QJsonObject{{"result", 0}, {"id", server::pathId(request)}});
    });
    // A route can be given a fixed reply instead of a handler.
    server.on("DELETE", "/1.0/powerAddress/{id}", ApiReply::json(QJsonObject{{"result", 0}, {"ok", 1}}));

    EXPECT_EQ(client.get("/1.0/contribution/42").json.value("id").toString(), "42");
    // The matched segment is percent-decoded before it reaches the handler.
    EXPECT_EQ(client.get("/1.0/contribution/%E4%B8%80").json.value("id").toString(), "一");
    // An empty last segment is an id too, which the route answers (as one it does not have).
    EXPECT_EQ(client.get("/1.0/contribution/").json.value("id").toString("none"), "");
    const struct {
        pf::HttpMethod method;
        QString path;
        int status;
    } cases[] = {
        {pf::HttpMethod::Get, "/1.0/contribution", 404},
        {pf::HttpMethod::Get, "/1.0/contribution/", 200},
        {pf::HttpMethod::Get, "/1.0/contribution/4/2", 404},
        {pf::HttpMethod::Get, "/1.0/contributions/4", 404},
        {pf::HttpMethod::Delete, "/1.0/powerAddress/7", 200},
        {pf::HttpMethod::Get, "/1.0/powerAddress/7", 404},
    };
    for (const auto &c : cases) {
        // Each path is signed, so a failure here is a route miss, not a signature refusal; the
        // status is read from the server's own record.
        client.send(c.method, servertest::signedPath(c.path));
        EXPECT_EQ(server.requests().last().status, c.status) << c.path.toStdString();
    }
}

TEST_F(RouteFootingTest, StateRoutesKeepTheirStateFromTheSeed)
{
    QTemporaryDir folder;
    // The seed lives at state/counter.json under the folder passed to addStateRoutes.
    ASSERT_TRUE(QDir(folder.path()).mkdir("state"));
    QFile seed(folder.filePath("state/counter.json"));
    ASSERT_TRUE(seed.open(QIODevice::WriteOnly));
    seed.write(R"({"start": 41})");
    seed.close();

    // An empty string means the routes were installed; any other text is the error.
    EXPECT_EQ(server.addStateRoutes(std::make_unique<Counter>(), folder.path()), "");
    EXPECT_EQ(client.post("/1.0/counter", {}).json.value("count").toInt(), 42);
    EXPECT_EQ(client.post("/1.0/counter", {}).json.value("count").toInt(), 43);

    // Truncate so the old seed's bytes do not trail the new content.
    ASSERT_TRUE(seed.open(QIODevice::WriteOnly | QIODevice::Truncate));
    seed.write("[1]");
    seed.close();
    // A fresh server takes the broken seed, which is a JSON array rather than an object.
    server::ApiServer other{{kKey, kSecret}};
    // A non-empty result means the seed was refused.
    EXPECT_NE(other.addStateRoutes(std::make_unique<Counter>(), folder.path()), "");
}
