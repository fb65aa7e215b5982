// Requests to the local server over real HTTP, signed the way the app signs, for the server's tests.
#pragma once

#include "platform/http/HttpTransport.h"
#include "server/ApiServer.h"
#include "tests/support/TestSupport.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace servertest {

inline const QString kKey = QStringLiteral("123456");
inline const QString kSecret = QStringLiteral("abcdEFGH12345678");

struct Reply {
    bool done = false;
    int status = 0;
    QJsonObject json;
    QByteArray body;
    QString text() const { return QString::fromUtf8(body); }
};

// `path` signed with the pair `key` and `secret` (the built-in pair unless given).
inline QString signedPath(const QString &path, const QString &key = kKey, const QString &secret = kSecret)
{
    const QString query = path + (path.contains('?') ? "&" : "?") +
                          QStringLiteral("key=%1&ts=%2&ve=1.0.0").arg(key).arg(1400000000);
    const QByteArray digest =
        QCryptographicHash::hash((query + "&secret=" + secret).toUtf8(), QCryptographicHash::Md5);
    return query + "&sign=" + QString::fromLatin1(digest.toHex());
}

// The program's arguments with the built-in pair, keeping its state and the pairs it issues in `dir`, so
// that a restart on the same arguments finds both.
inline QStringList keepingArguments(const QTemporaryDir &dir)
{
    return {"--key",    kKey,
            "--secret", kSecret,
            "--state",  dir.filePath("state.sqlite"),
            "--keys",   dir.filePath("keys.json")};
}

// A phone top-up of 50 yuan for 13800138000 paid by the bank, as the top-up screen orders one.
inline pf::HttpParams topUpForm()
{
    return {{"type", "0"},          {"cardNum", "1"},         {"gameUserId", "13800138000"},
            {"facevalue", "50"},    {"incomePrice", "49.80"}, {"bank_pay", "49.80"},
            {"red_packet_pay", ""}, {"payment_id", "2"}};
}

// A door grant as the app sends it: access of `usertype` in the community `bid` for `target` (a number,
// or a user id with `targetField` "toid"), from 10:00 on 2026-12-13 until `stop`.
inline pf::HttpParams grantForm(const QString &bid, const QString &usertype, const QString &target,
                                const QString &targetField = QStringLiteral("mobile"),
                                const QString &stop = QStringLiteral("2026-12-13 12:00:00"))
{
    return {{"autype", "1"},    {"granttype", "0"},   {"starttime", "2026-12-13 10:00:00"},
            {"stoptime", stop}, {"bid", bid},         {"usertype", usertype},
            {"memo", ""},       {targetField, target}};
}

// The file of `picture` in `format` ("JPEG", "PNG"), of `quality` (the writer's own when -1).
inline QByteArray pictureFile(const QImage &picture, const char *format, int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, format, quality);
    return bytes;
}

// A picture of `size` pixels of one colour, as a file in `format`.
inline QByteArray plainPicture(const QSize &size, const char *format, int quality = -1)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    return pictureFile(picture, format, quality);
}

// A JPEG picture of `size` pixels, as the profile's avatar upload sends one.
inline QByteArray jpegPicture(const QSize &size = QSize(64, 48))
{
    return plainPicture(size, "JPEG", 10);
}

// One request as it is sent, whatever the status of its answer, whose body is read all the same.
inline Reply exchange(const QByteArray &method, const QString &url, const QByteArray &contentType = {},
                      const QByteArray &body = {})
{
    QNetworkAccessManager network;
    QNetworkRequest request{QUrl(url)};
    if (!contentType.isEmpty())
        request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    QNetworkReply *answer = network.sendCustomRequest(request, method, body);
    Reply reply;
    EXPECT_TRUE(testsupport::waitFor([&] { return answer->isFinished(); }));
    reply.done = answer->isFinished();
    reply.status = answer->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    reply.body = answer->readAll();
    reply.json = QJsonDocument::fromJson(reply.body).object();
    delete answer;
    return reply;
}

inline QByteArray encoded(const pf::HttpParams &form)
{
    QByteArray body;
    for (const auto &[name, value] : form)
        body += (body.isEmpty() ? "" : "&") + QUrl::toPercentEncoding(name) + '=' +
                QUrl::toPercentEncoding(value);
    return body;
}

// A signing pair: the built-in one unless the key exchange issued another.
struct Pair {
    QString key = kKey;
    QString secret = kSecret;
};

// Sends `path`, signed with `pair`, to the server at `address` and waits for the answer.
inline Reply sendSigned(pf::HttpMethod method, const QString &address, const QString &path,
                        const pf::HttpParams &form = {}, const Pair &pair = {})
{
    pf::HttpTransport transport;
    Reply reply;
    transport.send(
        method, address + signedPath(path, pair.key, pair.secret), form, nullptr,
        [&reply](const pf::HttpResponse &response) {
            reply.done = true;
            reply.status = response.status;
            reply.body = response.body;
            reply.json = QJsonDocument::fromJson(response.body).object();
        },
        [&reply](const QString &, const pf::HttpError &) { reply.done = true; });
    EXPECT_TRUE(testsupport::waitFor([&reply] { return reply.done; }));
    return reply;
}

// The JSON object the server at `address` answers to `path` asked (GET) or sent `form` (POST), signed
// with `pair`.
inline QJsonObject get(const QString &address, const QString &path, const Pair &pair = {})
{
    return sendSigned(pf::HttpMethod::Get, address, path, {}, pair).json;
}

inline QJsonObject post(const QString &address, const QString &path, const pf::HttpParams &form,
                        const Pair &pair = {})
{
    return sendSigned(pf::HttpMethod::Post, address, path, form, pair).json;
}

// The program's arguments on the state file `path`.
inline QStringList onStateFile(const QString &path)
{
    return {"--key", kKey, "--secret", kSecret, "--state", path};
}

// What the file `path` holds, byte for byte; empty when it cannot be read.
inline QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Pays the order `sn` at the UnionPay stand-in's gateway of the program at `address`, as the plug-in does:
// the channel request `path` (the number sent as `key`, signed with `pair`), then the gateway with the
// token it gave. Answers the gateway's reply.
inline Reply payWithUnionPay(const QString &address, const QString &sn, const Pair &pair = {},
                             const QString &path = QStringLiteral("/1.0/pay/unionPay"),
                             const QString &key = QStringLiteral("SN"))
{
    const QString xml =
        sendSigned(pf::HttpMethod::Post, address, path, {{key, sn}, {"paymentCode", "unionpay"}}, pair)
            .json.value("xml")
            .toString();
    const QString token = xml.section("&lt;orderToken&gt;", 1).section("&lt;", 0, 0);
    return exchange("POST", address + "/unionpay/gateway", "application/x-www-form-urlencoded",
                    encoded({{"orderNumber", sn}, {"token", token}}));
}

// Logs `pair` in at the server at `address` as `mobile` (the sample accounts take any password but
// "000000"); the requests it signs act for that account from then on.
inline Reply logInTo(const QString &address, const QString &mobile, const QString &password,
                     const Pair &pair = {})
{
    return sendSigned(pf::HttpMethod::Post, address, "/1.0/customer/login",
                      {{"username", mobile}, {"password", password}}, pair);
}

// A pair of its own from the key exchange of the server at `address`, as the app gets one before each
// log-in.
inline Pair exchangedPair(const QString &address)
{
    const QJsonObject issued = exchange("POST", address + "/1.0/auth").json;
    EXPECT_FALSE(issued["key"].toString().isEmpty());
    return {issued["key"].toString(), issued["secret"].toString()};
}

// `data` sent to `path` of the server at `address`, signed with `pair`, in the multipart part "file", as
// the app uploads a picture.
inline Reply uploadPicture(const QString &address, const QString &path, const QByteArray &data,
                           const Pair &pair = {})
{
    const QByteArray boundary = "----photo-boundary";
    const QByteArray body = "--" + boundary +
                            "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"a.jpg\"\r\n"
                            "Content-Type: image/jpeg\r\n\r\n" +
                            data + "\r\n--" + boundary + "--\r\n";
    return exchange("POST", address + signedPath(path, pair.key, pair.secret),
                    "multipart/form-data; boundary=" + boundary, body);
}

class ServerClient {
public:
    explicit ServerClient(server::ApiServer &server) : m_server(server) {}

    Reply send(pf::HttpMethod method, const QString &target, const pf::HttpParams &params = {})
    {
        return answer([&](pf::HttpSuccess done, pf::HttpFailure failed) {
            m_transport.send(method, m_server.baseUrl() + target, params, nullptr, std::move(done),
                             std::move(failed));
        });
    }
    // `data` sent to `path`, signed, as the multipart part "file" of a picture the app uploads.
    Reply upload(const QString &path, const QByteArray &data)
    {
        const pf::HttpMultipartForm form{{}, {{"file", "a.jpg", "image/jpeg", data}}};
        return answer([&](pf::HttpSuccess done, pf::HttpFailure failed) {
            m_transport.upload(m_server.baseUrl() + signedPath(path), form, nullptr, std::move(done),
                               std::move(failed));
        });
    }
    Reply get(const QString &path) { return send(pf::HttpMethod::Get, signedPath(path)); }
    Reply post(const QString &path, const pf::HttpParams &form)
    {
        return send(pf::HttpMethod::Post, signedPath(path), form);
    }
    // Logs the built-in pair in as `mobile` (the sample accounts take any password but "000000"): the
    // requests act for the account their key logged in as. Answers the log-in's "result".
    int logIn(const QString &mobile)
    {
        return post("/1.0/customer/login", {{"username", mobile}, {"password", "123456"}})
            .json.value("result")
            .toInt(-1);
    }
    // A business-agent envelope call: "module", "func" and the JSON text of `params`.
    QJsonObject envelope(const char *module, const char *func, const QJsonObject &params)
    {
        return post("/1.0/parvel/businessagentRequest",
                    {{"module", module},
                     {"func", func},
                     {"params", QString::fromUtf8(QJsonDocument(params).toJson(QJsonDocument::Compact))}})
            .json;
    }

private:
    // Runs `request` with closures that keep its answer, and waits for it.
    template <class Request> Reply answer(Request request)
    {
        auto reply = std::make_shared<Reply>();
        request(
            [reply](const pf::HttpResponse &response) {
                reply->done = true;
                reply->status = response.status;
                reply->body = response.body;
                reply->json = QJsonDocument::fromJson(response.body).object();
            },
            [reply](const QString &, const pf::HttpError &) { reply->done = true; });
        EXPECT_TRUE(testsupport::waitFor([&] { return reply->done; }));
        return *reply;
    }

    server::ApiServer &m_server;
    pf::HttpTransport m_transport;
};

// A test on a server listening with the sample loaded, its built-in pair logged in as the sample
// resident (a request acts for the account its key logged in as).
class SampleServerTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(server.listenLocal(), 0);
        ASSERT_TRUE(server.loadSamples(QStringLiteral(HALVIO_SAMPLE_DIR)).error.isEmpty());
        ASSERT_EQ(client.logIn("13800138000"), 0);
    }

    server::ApiServer server{{kKey, kSecret}};
    ServerClient client{server};
};

} // namespace servertest
