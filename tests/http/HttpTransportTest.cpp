/*
 * Drives the HTTP transport against a local ApiServer that records every request it gets. The
 * tests check how parameters go into the query or a form body, how multipart uploads are laid out,
 * which statuses count as answers, and how failures and time-outs on real and virtual clocks are
 * reported. They also cover cancelling by method and URL text, dropping replies whose context or
 * transport is gone, the thread closures run on, and the network activity indicator. Each
 * request's closures write into one shared Outcome, which the tests poll through waitFor.
 */
#include "platform/http/HttpTransport.h"

#include "platform/foundation/NetworkActivity.h"
#include "platform/foundation/VirtualScheduler.h"
#include "server/ApiServer.h"
#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QTcpServer>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

using pf::HttpError;
using pf::HttpMethod;
using pf::HttpTransport;
using server::ApiReply;

namespace {

// The count includes both closures, so a request answered twice, or both answered and failed,
// shows up as more than one call.
struct Outcome {
    int calls = 0;
    QString url;
    std::optional<pf::HttpResponse> response;
    std::optional<HttpError> error;
    QThread *thread = nullptr;
};

// The Outcome is held through a shared_ptr that each closure copies, so it outlives this object
// and the test can still read it after the transport drops or keeps the closures.
struct Closures {
    std::shared_ptr<Outcome> outcome = std::make_shared<Outcome>();

    pf::HttpSuccess success() const
    {
        return [outcome = outcome](const pf::HttpResponse &response) {
            ++outcome->calls;
            outcome->url = response.url;
            outcome->response = response;
            // The thread is recorded so a test can check that callbacks run on the main thread
            // even when the request was sent from another.
            outcome->thread = QThread::currentThread();
        };
    }
    pf::HttpFailure failure() const
    {
        return [outcome = outcome](const QString &url, const HttpError &error) {
            ++outcome->calls;
            outcome->url = url;
            outcome->error = error;
            outcome->thread = QThread::currentThread();
        };
    }
    // Returns waitFor's own result, so it is false when neither closure ran before waitFor gave
    // up.
    bool wait() const
    {
        return testsupport::waitFor([this] { return outcome->calls > 0; });
    }
};

class HttpTransportTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Signature checking is off so plain, unsigned requests are accepted.
        server.setSignatureCheck(false);
        ASSERT_NE(server.listenLocal(), 0);
    }

    QString url(const QString &path) const { return server.baseUrl() + path; }

    // Returns the Closures so the caller can wait on this request. A null context ties the reply
    // to no object.
    Closures send(HttpMethod method, const QString &path, const pf::HttpParams &params = {},
                  QObject *context = nullptr)
    {
        Closures closures;
        transport.send(method, url(path), params, context, closures.success(), closures.failure());
        return closures;
    }

    server::ApiServer server{{QStringLiteral("123456"), QStringLiteral("abcdEFGH12345678")}};
    HttpTransport transport;
};

// Each value needs escaping: non-ASCII text, a plus next to a space, and the form separators
// themselves.
const pf::HttpParams kTrickyParams{{QStringLiteral("name"), QStringLiteral("张三")},
                                   {QStringLiteral("plus"), QStringLiteral("a+b c")},
                                   {QStringLiteral("sym"), QStringLiteral("&=?/~-._")}};
// Text becomes UTF-8 percent-escapes, '+' becomes %2B, and a space becomes %20, not '+'. '&', '=',
// '?' and '/' are escaped, while '~', '-', '.' and '_' are kept as they are.
const QByteArray kTrickyEncoded = "name=%E5%BC%A0%E4%B8%89&plus=a%2Bb%20c&sym=%26%3D%3F%2F~-._";

} // namespace

// Existing query text is kept exactly and new pairs follow it after '&', or after '?' when there
// is no query. Empty params leave the URL untouched, and duplicate keys are all kept in order.
TEST(HttpForm, AppendsParametersToTheQueryKeepingTheUrlText)
{
    struct Case {
        QString url;
        pf::HttpParams params;
        QString expected;
    };
    const Case cases[] = {
        {"http://h/1.0/a", {}, "http://h/1.0/a"},
        {"http://h/1.0/a?x=1", {}, "http://h/1.0/a?x=1"},
        {"http://h/1.0/a", {{"k", "v w"}}, "http://h/1.0/a?k=v%20w"},
        {"http://h/1.0/a?key=1&sign=ab", {{"k", "1"}, {"k", "2"}}, "http://h/1.0/a?key=1&sign=ab&k=1&k=2"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(pf::appendQuery(c.url, c.params), c.expected) << c.url.toStdString();
    EXPECT_EQ(pf::encodeForm(kTrickyParams), kTrickyEncoded);
}

TEST_F(HttpTransportTest, SendsEachMethodWithItsParametersAndHeaders)
{
    for (const HttpMethod method : {HttpMethod::Get, HttpMethod::Post, HttpMethod::Put, HttpMethod::Delete}) {
        const QByteArray name = pf::httpMethodName(method);
        SCOPED_TRACE(name.toStdString());
        // Each method gets its own route, and the log is cleared on every turn, so exactly one
        // request is expected each time.
        server.on(name, "/1.0/echo", ApiReply::json(QJsonObject{{"result", 0}}));
        server.clearRequests();

        Closures closures;
        // send returns the URL text it actually used, and the success closure must report that
        // same text.
        const QString sent = transport.send(method, url("/1.0/echo?fixed=1"), kTrickyParams, nullptr,
                                            closures.success(), closures.failure());
        ASSERT_TRUE(closures.wait());
        ASSERT_TRUE(closures.outcome->response);
        EXPECT_EQ(closures.outcome->response->body, QByteArray(R"({"result":0})"));
        EXPECT_EQ(closures.outcome->url, sent);

        ASSERT_EQ(server.requests().size(), 1);
        const server::RecordedRequest &request = server.requests().first();
        EXPECT_EQ(request.method, name);
        EXPECT_EQ(request.path, "/1.0/echo");
        EXPECT_EQ(request.header("Accept"), "text/html");
        // GET joins the params to the existing query with '&' and sends no body. The other methods
        // leave the URL alone and send the same encoding as a form body.
        if (method == HttpMethod::Get) {
            EXPECT_EQ(sent, url("/1.0/echo?fixed=1&") + QString::fromLatin1(kTrickyEncoded));
            EXPECT_EQ(request.target, "/1.0/echo?fixed=1&" + QString::fromLatin1(kTrickyEncoded));
            EXPECT_EQ(request.query, (server::TextPairs{{"fixed", "1"}} + kTrickyParams));
            EXPECT_TRUE(request.body.isEmpty());
        } else {
            EXPECT_EQ(sent, url("/1.0/echo?fixed=1"));
            EXPECT_EQ(request.header("Content-Type"), "application/x-www-form-urlencoded; charset=utf-8");
            EXPECT_EQ(request.body, kTrickyEncoded);
            EXPECT_EQ(request.form, kTrickyParams);
        }
    }
}

TEST_F(HttpTransportTest, UploadsFieldsInOrderThenFiles)
{
    server.on("POST", "/1.0/upload", ApiReply::json(QJsonObject{{"result", 0}}));
    // The image holds CRLFs, a line that looks like a boundary, and a NUL byte. The explicit
    // length of 25 keeps the bytes after the NUL.
    const QByteArray image("\xff\xd8\r\n--not-a-boundary\r\n\x00\xff\xd9", 25);
    pf::HttpMultipartForm form;
    // Fields are sent in their given order, not sorted, and a field and a file may share the name
    // "pic". The second file's name contains quotes.
    form.fields = {{"b", QByteArray("第二")}, {"a", QByteArray("1")}, {"pic", image}};
    form.files = {{"pic", "photo.jpg", "image/jpeg", image}, {"doc", "a \"b\".txt", "text/plain", "x"}};

    Closures closures;
    EXPECT_EQ(transport.upload(url("/1.0/upload"), form, nullptr, closures.success(), closures.failure()),
              url("/1.0/upload"));
    ASSERT_TRUE(closures.wait());
    ASSERT_TRUE(closures.outcome->response);

    const server::RecordedRequest &request = server.requests().first();
    EXPECT_EQ(request.header("Accept"), "text/html");
    EXPECT_TRUE(request.header("Content-Type").startsWith("multipart/form-data; boundary="));
    // Three fields then two files make five parts, with every field before any file.
    ASSERT_EQ(request.parts.size(), 5);
    const auto expectPart = [&](int i, const QString &name, const QString &fileName, const QString &type,
                                const QByteArray &data) {
        SCOPED_TRACE(i);
        EXPECT_EQ(request.parts[i].name, name);
        EXPECT_EQ(request.parts[i].fileName, fileName);
        EXPECT_EQ(request.parts[i].contentType, type);
        EXPECT_EQ(request.parts[i].data, data);
    };
    expectPart(0, "b", "", "", QByteArray("第二"));
    expectPart(1, "a", "", "", "1");
    expectPart(2, "pic", "", "", image);
    expectPart(3, "pic", "photo.jpg", "image/jpeg", image);
    expectPart(4, "doc", "a \"b\".txt", "text/plain", "x");
}

// Every status from 200 up to 402 is an answer, including 400 and 402 with failure bodies. From
// 403 up, the request fails with BadStatus, the status itself, and a description that contains its
// number.
TEST_F(HttpTransportTest, AnswersStatusesFrom200To402AndFailsTheRest)
{
    struct Case {
        int status;
        ApiReply reply;
        bool answered;
    };
    const Case cases[] = {
        {200, ApiReply::json(QJsonObject{{"result", 0}}), true},
        {200, ApiReply::json(QJsonArray{1, 2}), true},
        {200, ApiReply::text("plain text"), true},
        {204, ApiReply::empty(204), true},
        {400, ApiReply::failure(3, "参数错误", 400), true},
        {402, ApiReply::failure(5, "欠费", 402), true},
        {403, ApiReply::failure(6, "禁止", 403), false},
        {404, ApiReply::text("missing", 404), false},
        {500, ApiReply::text("oops", 500), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.status);
        // The body size is part of the path, so the three 200 cases each get their own route.
        const QString path = QStringLiteral("/1.0/status/%1/%2").arg(c.status).arg(c.reply.body.size());
        server.on("GET", path, c.reply);
        Closures closures = send(HttpMethod::Get, path);
        ASSERT_TRUE(closures.wait());
        const Outcome &outcome = *closures.outcome;
        EXPECT_EQ(outcome.url, url(path));
        if (c.answered) {
            ASSERT_TRUE(outcome.response);
            EXPECT_EQ(outcome.response->status, c.status);
            EXPECT_EQ(outcome.response->body, c.reply.body);
        } else {
            ASSERT_TRUE(outcome.error);
            EXPECT_EQ(outcome.error->domain, HttpError::kTransportDomain);
            EXPECT_EQ(outcome.error->code, HttpError::BadStatus);
            EXPECT_EQ(outcome.error->status, c.status);
            EXPECT_TRUE(outcome.error->description.contains(QString::number(c.status)));
        }
    }
}

TEST_F(HttpTransportTest, FailsWithReadableTransportErrors)
{
    // The server binds a port and closes it straight away, leaving a port where nothing listens
    // and a connection is refused.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const QString unreachable = QStringLiteral("http://127.0.0.1:%1/1.0/x").arg(closed.serverPort());
    closed.close();

    Closures refused;
    transport.send(HttpMethod::Post, unreachable, {}, nullptr, refused.success(), refused.failure());
    Closures badUrl;
    // A bad URL still returns its text at once and calls no closure during send. Its BadUrl
    // failure arrives later, like any other.
    EXPECT_EQ(transport.send(HttpMethod::Get, "not a url", {}, nullptr, badUrl.success(), badUrl.failure()),
              "not a url");
    EXPECT_EQ(badUrl.outcome->calls, 0) << "closures never run inside send";

    ASSERT_TRUE(refused.wait());
    ASSERT_TRUE(refused.outcome->error);
    EXPECT_EQ(refused.outcome->error->code, HttpError::CannotConnect);
    EXPECT_EQ(refused.outcome->error->description, "未能连接到服务器。");
    EXPECT_EQ(refused.outcome->url, unreachable);

    ASSERT_TRUE(badUrl.wait());
    ASSERT_TRUE(badUrl.outcome->error);
    EXPECT_EQ(badUrl.outcome->error->code, HttpError::BadUrl);
}

TEST_F(HttpTransportTest, TimesOutIdleRequestsAndUploads)
{
    // The 100 ms limit is far below the 1500 ms delay, and the upload below is held to the same
    // limit.
    transport.setTimeout(std::chrono::milliseconds(100));
    server.on("GET", "/1.0/slow", ApiReply::json(QJsonObject{{"result", 0}}).delayed(1500));
    server.on("POST", "/1.0/slowupload", ApiReply::json(QJsonObject{{"result", 0}}).delayed(1500));

    Closures slow = send(HttpMethod::Get, "/1.0/slow");
    Closures upload;
    // The form has one field, "a", and no files.
    transport.upload(url("/1.0/slowupload"), {{{"a", "1"}}, {}}, nullptr, upload.success(), upload.failure());

    ASSERT_TRUE(slow.wait());
    ASSERT_TRUE(slow.outcome->error);
    EXPECT_EQ(slow.outcome->error->code, HttpError::TimedOut);
    EXPECT_EQ(slow.outcome->error->description, "请求超时。");

    ASSERT_TRUE(upload.wait());
    ASSERT_TRUE(upload.outcome->error);
    EXPECT_EQ(upload.outcome->error->code, HttpError::TimedOut);
}

TEST_F(HttpTransportTest, TimesOutOnTheClockOfAGivenScheduler)
{
    pf::ScopedVirtualScheduler clock;
    server.on("GET", "/1.0/held", ApiReply::json(QJsonObject{{"result", 0}}).heldBack());
    QStringList givenUp;
    QObject::connect(&transport, &HttpTransport::timedOut,
                     [&](const QString &address) { givenUp << address; });

    // This request goes out before the time-out and scheduler are set, so it must not be timed on
    // the virtual clock.
    Closures untimed = send(HttpMethod::Get, "/1.0/held");
    transport.setTimeout(std::chrono::seconds(1));
    transport.setTimeoutScheduler(&clock.scheduler());
    Closures timed = send(HttpMethod::Get, "/1.0/held", {{"n", "2"}});
    // Both requests are held at the server before the clock moves, so the time-out runs from a
    // request that has really been sent.
    ASSERT_TRUE(testsupport::waitFor([&] { return server.heldCount("/1.0/held") == 2; }));

    // At 0.9 s nothing has happened. The next 0.1 s reaches exactly 1 s and fails the request
    // during advance.
    clock->advance(0.9);
    EXPECT_EQ(timed.outcome->calls, 0);
    clock->advance(0.1);
    // Given up as the clock reaches it, not on a later turn of the event loop.
    ASSERT_EQ(timed.outcome->calls, 1);
    ASSERT_TRUE(timed.outcome->error);
    EXPECT_EQ(timed.outcome->error->code, HttpError::TimedOut);
    // timedOut reports the full URL text, including the query built from the params.
    EXPECT_EQ(givenUp, QStringList{url("/1.0/held?n=2")});
    // Only the untimed request is still pending.
    EXPECT_EQ(transport.pendingCount(), 1);

    // A request sent before the scheduler was set keeps the network layer's own, real time-out.
    clock->advance(60);
    EXPECT_EQ(untimed.outcome->calls, 0);
    server.releaseHeld("/1.0/held");
    ASSERT_TRUE(untimed.wait());
    EXPECT_TRUE(untimed.outcome->response);
    ASSERT_TRUE(testsupport::waitFor([&] { return transport.pendingCount() == 0; }));
    // The timed request's closures have already run once, and the held reply arriving later must
    // not run them again.
    EXPECT_EQ(timed.outcome->calls, 1) << "the reply held back reaches no request that gave up";
}

TEST_F(HttpTransportTest, CancelMatchesMethodAndExactUrlText)
{
    server.on("POST", "/1.0/order", ApiReply::json(QJsonObject{{"result", 0}}).delayed(50));
    server.on("GET", "/1.0/order", ApiReply::json(QJsonObject{{"result", 0}}).delayed(50));

    Closures post = send(HttpMethod::Post, "/1.0/order", {{"id", "1"}});
    Closures getSameUrl = send(HttpMethod::Get, "/1.0/order");
    Closures getWithParams = send(HttpMethod::Get, "/1.0/order", {{"id", "1"}});
    EXPECT_EQ(transport.pendingCount(), 3);

    // The POST matches on method and URL text. "order?" matches neither GET, because empty params
    // add no '?' and the other GET ends in "?id=1", so only one request is removed.
    transport.cancel(HttpMethod::Post, url("/1.0/order"));
    transport.cancel(HttpMethod::Get, url("/1.0/order?"));
    EXPECT_EQ(transport.pendingCount(), 2);

    ASSERT_TRUE(getSameUrl.wait());
    ASSERT_TRUE(getWithParams.wait());
    EXPECT_TRUE(getSameUrl.outcome->response);
    EXPECT_TRUE(getWithParams.outcome->response);

    // The GET that matches the cancelled text exactly is cancelled too, before its reply.
    Closures late = send(HttpMethod::Get, "/1.0/order", {{"id", "2"}});
    transport.cancel(HttpMethod::Get, url("/1.0/order?id=2"));
    Closures after = send(HttpMethod::Get, "/1.0/order");
    ASSERT_TRUE(after.wait());
    EXPECT_EQ(post.outcome->calls, 0);
    EXPECT_EQ(late.outcome->calls, 0);
    EXPECT_EQ(transport.pendingCount(), 0);
}

// Destroying the context drops the reply, not the request. Both requests reach the server, and the
// pending count still falls to zero.
TEST_F(HttpTransportTest, DropsTheReplyWhenItsContextIsDestroyed)
{
    server.on("POST", "/1.0/save", ApiReply::json(QJsonObject{{"result", 0}}).delayed(50));
    auto screen = std::make_unique<QObject>();
    Closures tied = send(HttpMethod::Post, "/1.0/save", {{"v", "1"}}, screen.get());
    QObject living;
    Closures kept = send(HttpMethod::Post, "/1.0/save", {{"v", "2"}}, &living);
    screen.reset();

    ASSERT_TRUE(kept.wait());
    ASSERT_TRUE(testsupport::waitFor([&] { return transport.pendingCount() == 0; }));
    EXPECT_EQ(tied.outcome->calls, 0);
    EXPECT_EQ(server.requests().size(), 2) << "the request itself still reaches the server";
}

TEST_F(HttpTransportTest, DestroyingTheTransportCallsNothing)
{
    server.on("GET", "/1.0/slow", ApiReply::json(QJsonObject{{"result", 0}}).delayed(300));
    auto own = std::make_unique<HttpTransport>();
    Closures closures;
    own->send(HttpMethod::Get, url("/1.0/slow"), {}, nullptr, closures.success(), closures.failure());
    ASSERT_TRUE(testsupport::waitFor([&] { return !server.requests().isEmpty(); }));
    // The transport is destroyed after the server has the request but before the 300 ms reply. The
    // later request gives the old reply time to come back before the check.
    own.reset();

    Closures after = send(HttpMethod::Get, "/1.0/slow");
    ASSERT_TRUE(after.wait());
    EXPECT_EQ(closures.outcome->calls, 0);
}

TEST_F(HttpTransportTest, RunsClosuresOnTheMainThreadWhenSentFromAnother)
{
    server.on("GET", "/1.0/ping", ApiReply::json(QJsonObject{{"result", 0}}));
    Closures closures;
    QString sent;
    // The URL is built and returned on the worker thread, while the closures are queued to run on
    // the application's main thread.
    std::thread worker([&] {
        sent = transport.send(HttpMethod::Get, url("/1.0/ping"), {{"n", "1"}}, nullptr, closures.success(),
                              closures.failure());
    });
    worker.join();
    EXPECT_EQ(sent, url("/1.0/ping?n=1"));
    ASSERT_TRUE(closures.wait());
    EXPECT_TRUE(closures.outcome->response);
    EXPECT_EQ(closures.outcome->thread, QCoreApplication::instance()->thread());
}

TEST_F(HttpTransportTest, ShowsRequestsInFlightOnTheNetworkActivityIndicatorOnceSwitchedOn)
{
    server.on("GET", "/1.0/slow", ApiReply::json(QJsonObject{{"result", 0}}).delayed(50));
    Closures untracked = send(HttpMethod::Get, "/1.0/slow");
    // The indicator ignores requests until tracking is switched on.
    EXPECT_FALSE(pf::NetworkActivity::isActive()) << "off until the app switches it on";
    ASSERT_TRUE(untracked.wait());

    pf::NetworkActivity::setTracksRequests(true);
    Closures first = send(HttpMethod::Get, "/1.0/slow");
    Closures cancelled = send(HttpMethod::Get, "/1.0/slow?b=1");
    EXPECT_TRUE(pf::NetworkActivity::isActive());
    // A cancelled request gives up its share of the indicator, while the uncancelled one keeps it
    // on.
    transport.cancel(HttpMethod::Get, url("/1.0/slow?b=1"));
    EXPECT_TRUE(pf::NetworkActivity::isActive()) << "one request is still out";
    ASSERT_TRUE(first.wait());
    EXPECT_FALSE(pf::NetworkActivity::isActive());

    // A transport that goes with requests out takes its part of the indicator with it.
    auto gone = std::make_unique<HttpTransport>();
    // Null closures are accepted here, since nothing needs the reply.
    gone->send(HttpMethod::Get, url("/1.0/slow"), {}, nullptr, nullptr, nullptr);
    EXPECT_TRUE(pf::NetworkActivity::isActive());
    gone.reset();
    EXPECT_FALSE(pf::NetworkActivity::isActive());
    // The indicator is global state, so it is reset here to keep it from leaking into later tests.
    pf::NetworkActivity::reset();
}
