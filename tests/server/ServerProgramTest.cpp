// The halvio-server program itself, started as its own process: every route and file the sample declares
// answers with a status and a body of its kind, log-ins and signatures are judged as the operator's server
// judges them, and no request ends the program.
#include "server/ApiServer.h"
#include "tests/server/ServerClient.h"

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUrl>
#include <iostream>

using servertest::kKey;
using servertest::kSecret;
using servertest::signedPath;

namespace {

// One raw HTTP answer: done is set only once the whole body has arrived, or the connection closed
// when no length was given.
struct Answer {
    bool done = false;
    int status = 0;
    QByteArray contentType;
    QByteArray cacheControl;
    QByteArray body;
    QJsonObject json() const { return QJsonDocument::fromJson(body).object(); }
};

// One request written on a socket of its own exactly as given (a QUrl would rewrite the escapes of a
// target), read back until its body is complete.
Answer exchange(quint16 port, const QByteArray &method, const QByteArray &target,
                const QByteArray &contentType = {}, const QByteArray &body = {})
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    // A socket that never connects gives an empty Answer with done false.
    if (!testsupport::waitFor([&] { return socket.state() == QAbstractSocket::ConnectedState; }))
        return {};
    // "Connection: close" makes the server end the connection, which gives an answer without
    // Content-Length an end to read to.
    QByteArray request = method + ' ' + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n";
    if (!contentType.isEmpty())
        request += "Content-Type: " + contentType + "\r\n";
    // Content-Length is always sent, as 0 when there is no body.
    request += "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
    socket.write(request);

    QByteArray received;
    Answer answer;
    // Called on each poll: it appends what has arrived and parses the header again from the start.
    const auto complete = [&] {
        received += socket.readAll();
        const qsizetype end = received.indexOf("\r\n\r\n");
        // Until the blank line ending the header arrives, waiting ends only if the socket has
        // closed.
        if (end < 0)
            return socket.state() == QAbstractSocket::UnconnectedState;
        const QList<QByteArray> lines = received.left(end).split('\n');
        qsizetype length = -1;
        // Skips the status line; the '\r' left on each header line by the split on '\n' is removed
        // by trimmed.
        for (const QByteArray &line : lines.mid(1)) {
            const qsizetype colon = line.indexOf(':');
            const QByteArray name = line.left(colon).trimmed().toLower();
            const QByteArray value = line.mid(colon + 1).trimmed();
            if (name == "content-length")
                length = value.toLongLong();
            else if (name == "content-type")
                answer.contentType = value;
            else if (name == "cache-control")
                answer.cacheControl = value;
        }
        answer.body = received.mid(end + 4);
        // The second word of the status line is the code, so "HTTP/1.1 413 Payload Too Large"
        // gives 413.
        answer.status = lines.first().split(' ').value(1).toInt();
        // With a length, the body is complete at that many bytes; without one, only when the
        // server closes.
        answer.done =
            length < 0 ? socket.state() == QAbstractSocket::UnconnectedState : answer.body.size() >= length;
        return answer.done || socket.state() == QAbstractSocket::UnconnectedState;
    };
    // The wait's own result is not used; answer.done records whether the answer was complete.
    testsupport::waitFor(complete);
    return answer;
}

// Why `answer`'s body is not of the kind its content type says; empty when it is.
QString bodyFault(const Answer &answer)
{
    // Parameters are dropped and case folded, so "Text/HTML; charset=utf-8" compares as
    // "text/html".
    const QByteArray type = answer.contentType.split(';').first().trimmed().toLower();
    if (type == "application/json") {
        QJsonParseError error;
        QJsonDocument::fromJson(answer.body, &error);
        return error.error == QJsonParseError::NoError ? QString() : "not JSON: " + error.errorString();
    }
    if (type.startsWith("image/")) {
        // The image subtype becomes the reader's format name: "jpeg" gives "JPG", "png" gives
        // "PNG".
        const QByteArray format = type.mid(6) == "jpeg" ? QByteArray("JPG") : type.mid(6).toUpper();
        if (QImage::fromData(answer.body, format.constData()).isNull())
            return "not a picture of " + QString::fromLatin1(type);
        return QString();
    }
    // For HTML the only check is that the body contains a '<'.
    if (type == "text/html")
        return answer.body.contains('<') ? QString() : QStringLiteral("not HTML");
    // A missing type is judged as text; bytes that are not valid UTF-8 decode to replacement
    // characters.
    if (type == "text/plain" || type.isEmpty())
        return QString::fromUtf8(answer.body).contains(QChar::ReplacementCharacter) ? "not UTF-8 text"
                                                                                    : QString();
    // Binary bodies are not inspected.
    if (type == "application/octet-stream")
        return QString();
    // Any other content type counts as a fault, so a new kind of answer fails until it is added
    // here.
    return "an unknown content type " + QString::fromLatin1(type);
}

// A request that reaches `route`: its items in the query or the form, "{id}" as "1".
struct RouteRequest {
    QByteArray method;
    QString target; // signed where the route needs it
    QByteArray form;
};

// Builds a request from a declared route: "{id}" becomes "1", the query is appended, and params
// travel as JSON text in the form field "params". The path is signed only when the route needs it,
// so "/1.0/contribution/{id}" is sent as "/1.0/contribution/1" with the signing query added.
RouteRequest requestFor(const server::DeclaredRoute &route)
{
    QString path = route.path;
    path.replace(QStringLiteral("{id}"), QStringLiteral("1"));
    if (!route.query.isEmpty())
        path += QLatin1Char('?') + QString::fromLatin1(pf::encodeForm(route.query));
    pf::HttpParams form = route.form;
    if (!route.params.isEmpty())
        form.append({QStringLiteral("params"), QString::fromUtf8(QJsonDocument(route.params).toJson())});
    return {route.method, route.needsSignature ? signedPath(path) : path, pf::encodeForm(form)};
}

class ServerProgramTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(keys.isValid());
        // The program's path is fixed at build time.
        program.setProgram(QStringLiteral(HALVIO_SERVER_PROGRAM));
        // The port is not fixed: the test learns it from the line the program prints once it
        // listens.
        program.setArguments({"--port", "0", "--quiet", "--keys", keys.filePath("keys.json"), "--key", kKey,
                              "--secret", kSecret});
        program.start();
        QByteArray output;
        const QRegularExpression listening(QStringLiteral("listening on http://127\\.0\\.0\\.1:(\\d+)\n"));
        // Output is gathered across polls because the line may arrive in pieces; waiting also ends
        // if the program exits early.
        ASSERT_TRUE(testsupport::waitFor([&] {
            output += program.readAllStandardOutput();
            return listening.match(QString::fromUtf8(output)).hasMatch() ||
                   program.state() == QProcess::NotRunning;
        })) << output.toStdString();
        // If the program exited without printing the line, the capture is empty and the port reads
        // 0, failing the next check with both outputs.
        port = quint16(listening.match(QString::fromUtf8(output)).captured(1).toUInt());
        ASSERT_NE(port, 0) << output.toStdString() << program.readAllStandardError().toStdString();
    }

    // Each test's process is terminated and waited for, so none outlives its test.
    void TearDown() override
    {
        program.terminate();
        program.waitForFinished();
    }

    bool running() const { return program.state() == QProcess::Running; }
    QString origin() const { return QStringLiteral("http://127.0.0.1:%1").arg(port); }

    // Every request made through post is signed; unsigned targets go through exchange directly.
    Answer post(const QString &path, const QByteArray &body,
                const QByteArray &contentType = "application/x-www-form-urlencoded")
    {
        return exchange(port, "POST", signedPath(path).toUtf8(), contentType, body);
    }

    // Each test gets its own folder for the keys file passed as --keys.
    QTemporaryDir keys;
    QProcess program;
    quint16 port = 0;
};

} // namespace

// Sends every declared route to the in-process server and then to the program, comparing status
// and content type. It then follows each link to the program's origin found in the answers.
TEST_F(ServerProgramTest, AnswersEveryDeclaredRouteAndFileAndStaysUp)
{
    // The library's own server, loaded from the same sample, declares the routes and answers first.
    server::ApiServer library({kKey, kSecret});
    ASSERT_NE(library.listenLocal(), 0);
    ASSERT_TRUE(library.loadSamples(QStringLiteral(HALVIO_SAMPLE_DIR)).error.isEmpty());

    // The in-process server supplies the list of declared routes, which must run past 100.
    const QList<server::DeclaredRoute> routes = library.routes();
    ASSERT_GT(routes.size(), 100);
    QSet<QString> asked;
    QSet<QString> linked; // paths on the program's own origin that its answers name
    // A link is the origin followed by a path that ends at a quote, whitespace, angle bracket,
    // parenthesis or backslash.
    const QRegularExpression link(QRegularExpression::escape(origin()) +
                                  QStringLiteral("(/[^\"'\\s<>)\\\\]*)"));
    for (const server::DeclaredRoute &route : routes) {
        const RouteRequest request = requestFor(route);
        const QString what = QString::fromLatin1(route.method) + ' ' + route.path;
        SCOPED_TRACE(what.toStdString());
        // GET requests carry no content type; every other method sends its items as a URL-encoded
        // form.
        const QByteArray type = request.method == "GET" ? QByteArray() : "application/x-www-form-urlencoded";
        // The in-process server's answer to the same bytes is the expected one.
        const Answer expected =
            exchange(library.port(), request.method, request.target.toUtf8(), type, request.form);
        const Answer answer = exchange(port, request.method, request.target.toUtf8(), type, request.form);
        // Checked after every request, so a crash is pinned to the route that caused it.
        ASSERT_TRUE(running()) << "the program ended on " << what.toStdString();
        ASSERT_TRUE(answer.done);
        EXPECT_EQ(answer.status, expected.status);
        EXPECT_EQ(answer.contentType, expected.contentType);
        EXPECT_EQ(bodyFault(answer), QString());
        // Holds the declared path as written, "{id}" included, so only a link with exactly that
        // text is skipped below.
        asked.insert(route.path);
        for (const QRegularExpressionMatch &match : link.globalMatch(QString::fromUtf8(answer.body)))
            linked.insert(match.captured(1));
    }
    // What the answers link to: a link to an unsigned route (a channel logo, say) is answered by it; the
    // sample also names pictures it never serves, whose refusal is an answer too.
    ASSERT_FALSE(linked.isEmpty());
    for (const QString &path : std::as_const(linked)) {
        if (asked.contains(path))
            continue;
        SCOPED_TRACE(path.toStdString());
        // A link counts as served when an unsigned GET route's pattern matches it.
        const bool served =
            std::any_of(routes.cbegin(), routes.cend(), [&](const server::DeclaredRoute &route) {
                return route.method == "GET" && !route.needsSignature &&
                       server::RoutePath(route.path).matches(path);
            });
        // Links under "/1.0/" are signed before sending; other links are sent as they stand.
        const Answer answer =
            exchange(port, "GET", (path.startsWith("/1.0/") ? signedPath(path) : path).toUtf8());
        ASSERT_TRUE(running()) << "the program ended on " << path.toStdString();
        ASSERT_TRUE(answer.done);
        // Only a served link must answer 200; any other link only needs a body of its declared
        // kind.
        if (served) {
            EXPECT_EQ(answer.status, 200);
        }
        EXPECT_EQ(bodyFault(answer), QString());
    }
    EXPECT_TRUE(running());
}

TEST_F(ServerProgramTest, LogsInOnlyTheSampleAccountsAndRefusesMalformedFields)
{
    const QByteArray json = "application/json";
    struct Case {
        const char *what;
        QByteArray body;
        QByteArray contentType;
        int status;
        int result;
        QString id; // the account's user id, for a log-in that succeeds
    };
    // Bad credentials still answer 200 with result 1, while a malformed form answers 400 with
    // result 400.
    const Case cases[] = {
        {"the first account", "username=13800138000&password=123456", {}, 200, 0, "10001"},
        {"the second account", "username=13900139000&password=654321", {}, 200, 0, "10002"},
        {"a wrong password", "username=13800138000&password=000000", {}, 200, 1, {}},
        {"an unknown number", "username=13700000000&password=123456", {}, 200, 1, {}},
        {"letters in the number", "username=abc138&password=123456", {}, 200, 1, {}},
        {"no form at all", {}, {}, 400, 400, {}},
        {"no password", "username=13800138000", {}, 400, 400, {}},
        {"the number twice", "username=13800138000&username=13900139000&password=1", {}, 400, 400, {}},
        {"array fields", "username[]=13800138000&password[]=1", {}, 400, 400, {}},
        {"a JSON body", R"({"username":"13800138000","password":"123456"})", json, 400, 400, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The default form content type is used unless the case names its own.
        const Answer answer = c.contentType.isEmpty() ? post("/1.0/customer/login", c.body)
                                                      : post("/1.0/customer/login", c.body, c.contentType);
        ASSERT_TRUE(answer.done);
        EXPECT_EQ(answer.status, c.status);
        const QJsonObject reply = answer.json();
        EXPECT_EQ(reply.value("result").toInt(-1), c.result);
        // Each refusal must carry a reason.
        if (c.id.isEmpty()) {
            EXPECT_FALSE(reply.value("reason").toString().isEmpty()) << "the app shows the reason";
        }
        // The id is empty on every refusal and is the account's user id on success.
        EXPECT_EQ(reply.value("id").toString(), c.id) << "a refusal carries no user record";
    }
    // A refused log-in leaves the resident of the last one: the payment addresses stay the second account's.
    EXPECT_EQ(post("/1.0/customer/login", "username=13900139000&password=1").json().value("id"), "10002");
    // A refused log-in after the second account's success must not switch the resident.
    post("/1.0/customer/login", "username=13700000000&password=1");
    EXPECT_EQ(exchange(port, "GET", signedPath("/1.0/propertyAddress").toUtf8()).json().value("addressList"),
              QJsonArray())
        << "李四 has no payment address";
    EXPECT_TRUE(running());
}

TEST_F(ServerProgramTest, ChecksTheSignatureOverTheTargetAsItArrived)
{
    // Signed as sent, escapes included: the parser's URL would read "/1.0/version" and "parentid=44".
    for (const char *path : {"/1.0/versio%6e", "/1.0/region?parentid=4%34"}) {
        SCOPED_TRACE(path);
        // signedPath hashes the target with its escapes unchanged, so the server must check the
        // signature over the raw target it received.
        const Answer answer = exchange(port, "GET", signedPath(path).toUtf8());
        EXPECT_EQ(answer.status, 200);
        EXPECT_EQ(answer.json().value("result").toInt(-1), 0);
    }
    EXPECT_EQ(exchange(port, "GET", signedPath("/1.0/region?parentid=4%34").toUtf8())
                  .json()
                  .value("regions")
                  .toArray()
                  .first()
                  .toObject()
                  .value("name"),
              "广州市");

    // Tampered after signing: another case of an escape, another escaped item.
    const std::pair<const char *, const char *> tampered[] = {
        {"/1.0/versio%6e", "/1.0/versio%6E"},
        {"/1.0/region?parentid=4%34", "/1.0/region?parentid=4%33"},
    };
    // Each target is signed as first written, then only its path is rewritten, so the signature no
    // longer matches what is sent.
    for (const auto &[signedAs, sentAs] : tampered) {
        SCOPED_TRACE(sentAs);
        QString target = signedPath(signedAs);
        target.replace(QString::fromLatin1(signedAs), QString::fromLatin1(sentAs));
        EXPECT_EQ(exchange(port, "GET", target.toUtf8()).status, server::ApiServer::kSignatureRefused);
    }
    EXPECT_TRUE(running());
}

namespace {

// What the kernel says of the process's resident memory: "VmRSS" now, "VmHWM" at its highest, in kB.
qint64 residentKb(qint64 pid, const QByteArray &field)
{
    // Read from the Linux /proc status file of the process; -1 when that file cannot be opened.
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        // Matching "VmRSS:" with its colon keeps one field name from matching a longer one that
        // starts the same way.
        if (line.startsWith(QByteArray(field + ':')))
            return line.mid(field.size() + 1).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

} // namespace

TEST_F(ServerProgramTest, RefusesWhatIsOverTheLimitsAndKeepsItsMemoryBounded)
{
    // Logs in first so that the upload route has an account to act for.
    ASSERT_EQ(post("/1.0/customer/login", "username=13800138000&password=1").json().value("id"), "10001");
    // Resident size before any large request, as a baseline for the printed figures.
    const qint64 atStart = residentKb(program.processId(), "VmRSS");
    ASSERT_GT(atStart, 0);
    const QByteArray boundary = "----halvio-photo-boundary";
    // The filler is kBodyLimit minus 1024 bytes, so with the part headers and boundaries the body
    // stays under the limit.
    const QByteArray photo = "--" + boundary +
                             "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"p.jpg\"\r\n"
                             "Content-Type: image/jpeg\r\n\r\n" +
                             QByteArray(server::ApiServer::kBodyLimit - 1024, 'j') + "\r\n--" + boundary +
                             "--\r\n";
    struct Case {
        const char *what;
        QString path;
        QByteArray contentType;
        QByteArray body;
        int status;
    };
    // The first body is 2M copies of the 4 bytes "a=1&", 8 MiB in all. The second is kBodyLimit/4
    // - 256 copies, which is kBodyLimit - 1024 bytes, under the limit yet still expected to answer
    // 413.
    const Case cases[] = {
        {"8 MB of small fields", "/1.0/repair", "application/x-www-form-urlencoded",
         QByteArray("a=1&").repeated(2 * 1024 * 1024), 413},
        {"small fields just under the size limit", "/1.0/repair", "application/x-www-form-urlencoded",
         QByteArray("a=1&").repeated(server::ApiServer::kBodyLimit / 4 - 256), 413},
        {"a photo upload as large as it may be", "/1.0/photo", "multipart/form-data; boundary=" + boundary,
         photo, 200},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case is sent 20 times, so memory kept from one request to the next would show in
        // the figures.
        for (int i = 0; i < 20; ++i) {
            const Answer answer = post(c.path, c.body, c.contentType);
            ASSERT_EQ(answer.status, c.status) << answer.body.toStdString();
            // Taken in whole, the photo is refused as more than a picture may be.
            EXPECT_EQ(answer.json()["reason"].toString(),
                      c.status == 413 ? "请求内容过大" : "照片太大，请换一张");
        }
        // The figures are printed in MB (kB divided by 1024) for a reader; only the peak is
        // checked, below.
        std::cout << c.what << ": resident " << atStart / 1024 << " MB at start, "
                  << residentKb(program.processId(), "VmRSS") / 1024 << " MB after 20, at most "
                  << residentKb(program.processId(), "VmHWM") / 1024 << " MB\n";
    }
#ifndef __SANITIZE_ADDRESS__
    // Under AddressSanitizer the program's memory is the sanitizer's (freed blocks are held back in its
    // quarantine), so the bound is the unsanitized program's.
    EXPECT_LT(residentKb(program.processId(), "VmHWM"), 100 * 1024);
#endif
    EXPECT_TRUE(running());
}

TEST_F(ServerProgramTest, PaidTopUpStatusCarriesEveryFigureTheResultPagePrints)
{
    // The top-up is placed for the first account, which must be logged in.
    ASSERT_EQ(post("/1.0/customer/login", "username=13800138000&password=1").json().value("id"), "10001");
    // No red packet entered: the form's field is empty.
    const QJsonObject order = post("/1.0/recharge", "type=0&cardNum=1&gameUserId=13800138000&facevalue=50"
                                                    "&incomePrice=49.80&bank_pay=49.80&red_packet_pay="
                                                    "&payment_id=2")
                                  .json();
    // The order's number, which the payment request and the status query both use.
    const QString sn = order.value("sn").toString();
    ASSERT_FALSE(sn.isEmpty()) << QJsonDocument(order).toJson().toStdString();
    // A payment request that answers a token_id for the gateway page.
    const QString token = post("/1.0/pay/unionPay", "paymentCode=tenpayWap&SN=" + sn.toUtf8())
                              .json()
                              .value("token_id")
                              .toString();
    ASSERT_FALSE(token.isEmpty());
    // The gateway's page is never kept by the web view: reached again in its history, it is asked again
    // and says how the order ended.
    const Answer gateway =
        exchange(port, "GET", "/cgi-bin/wappayv2.0/wappay_gate.cgi?action=pay&token_id=" + token.toUtf8());
    EXPECT_EQ(gateway.status, 200);
    // The page must tell the browser not to store it.
    EXPECT_EQ(gateway.cacheControl, "no-store");

    // The signed status query for the order; its first info entry describes the paid order.
    const QJsonObject info = exchange(port, "GET", signedPath("/1.0/othersFeesStatus?sn=" + sn).toUtf8())
                                 .json()
                                 .value("info")
                                 .toArray()
                                 .first()
                                 .toObject();
    EXPECT_EQ(info.value("status"), "1");
    EXPECT_EQ(info.value("amount"), "49.80");
    EXPECT_EQ(info.value("bank_pay"), "49.80");
    // The red packet field was sent empty and reads back as "0.00".
    EXPECT_EQ(info.value("red_packet_pay"), "0.00");
    EXPECT_EQ(info.value("modelNames"), "手机充值");
    EXPECT_EQ(info.value("paymentNames"), "财付通快捷支付");
}
