// The one client of the API server. Screened operations sign the path, send it and screen the reply for
// server-side failures; raw operations send a path as given and hand over whatever JSON the body held.
// Every request ends in exactly one closure (skipped when missing) or in a deliberate cancel, and the
// closures run on the main thread only while `context` (when given) still exists.
//
// Every request is sent for the resident logged in when it is sent, or for whoever logs in next when
// nobody is (the log-in road: key exchange, clock, log-in, registration, SMS). A reply that arrives once
// that resident has left (`LMUserDetail::residentGeneration` changed) runs neither closure, so it writes
// nothing; a resident leaving cancels the requests still out for him (`residentLeaves`).
//
// Request types: 1 GET, 2 POST, 3 PUT, 4 DELETE. Operations return the URL text of the request (the path
// resolved against the base URL, before any GET parameters are appended), or a null text when nothing
// was sent. Errors made by the client itself have code 999, the base URL as domain and the message as
// description.
#pragma once

#include "platform/http/HttpError.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace pf {
struct HttpResponse;
} // namespace pf

class BaseHttpClient {
public:
    // Form fields; a value that is not a text goes out as its "%@" text, a byte array as its bytes.
    using Params = QVariantMap;
    // Part name → file bytes; each becomes a file part "photo.jpg" of type "image/jpeg".
    using Files = QVariantMap;
    // Screened success: the reply is always a dictionary.
    using Suc = std::function<void(const QString &url, const QJsonObject &reply)>;
    // Raw success: whatever JSON value the body held.
    using RawSuc = std::function<void(const QString &url, const QJsonValue &reply)>;
    using Failure = std::function<void(const QString &url, const pf::HttpError &error)>;

    // The request types `httpType` and the signing take.
    enum HttpType { Get = 1, Post = 2, Put = 3, Delete = 4 };

    static constexpr int kServerErrorCode = 999;
    static inline const QString kVersion = QStringLiteral("1.0.0");
    static inline const QString kNotDictionary = QStringLiteral("服务器返回数据格式非字典类型");
    static inline const QString kServerError = QStringLiteral("服务器错误");
    static inline const QString kEmptyBody = QStringLiteral("服务器API错误");
    static inline const QString kNotJson = QStringLiteral("服务器返回的数据无法解析");
    static inline const QString kUploadDomain = QStringLiteral("BaseHttpClient.upload");

    // The shared client; it holds no state of its own and works with the current environment.
    static BaseHttpClient &sharedClient();
    // The absolute URL text of `path` on the API server.
    static QString urlForPath(const QString &path);

    static QString httpType(int type, const QString &url, const Params &param, QObject *context, Suc suc,
                            Failure error);
    // `httpType`'s twin for an unscreened reply: whatever JSON the body held reaches `suc`.
    static QString rawType(int type, const QString &url, const Params &param, QObject *context, RawSuc suc,
                           Failure error);
    static QString httpGet(const QString &path, const Params &param, QObject *context, Suc suc,
                           Failure error);
    static QString httpPost(const QString &path, const Params &param, QObject *context, Suc suc,
                            Failure error);
    static QString httpPut(const QString &path, const Params &param, QObject *context, Suc suc,
                           Failure error);
    static QString httpDelete(const QString &path, const Params &param, QObject *context, Suc suc,
                              Failure error);
    static QString httpUploadUrl(const QString &path, const Files &file, const Params &param,
                                 QObject *context, Suc suc, Failure error);
    static QString httpUpload(const QString &path, const Params &param, const Files &fileDic,
                              QObject *context, Suc suc, Failure error);

    static QString get(const QString &path, const Params &param, QObject *context, RawSuc blockSuc,
                       Failure blockFailed);
    static QString post(const QString &path, const Params &param, QObject *context, RawSuc blockSuc,
                        Failure blockFailed);
    static QString put(const QString &path, const Params &param, QObject *context, RawSuc blockSuc,
                       Failure blockFailed);
    static QString delete_(const QString &path, const Params &param, QObject *context, RawSuc blockSuc,
                           Failure blockFailed);
    static QString postUpload(const QString &path, const Params &param, const Files &fileDic,
                              QObject *context, RawSuc blockSuc, Failure blockFailed);

    static void cancelRequest(const QStringList &urls);

    // The signed form of `path`; the request type does not change it.
    static QString getAuthUrl(const QString &path, int httpType);

    // Clock synchronisation: stores the server's "diff" as the clock difference.
    static QString getTimestampe(QObject *context, RawSuc suc, Failure error);
    // Key exchange: stores the server's "key" and "secret" as the signing pair, in one write.
    static QString getAuth(QObject *context, RawSuc suc, Failure error);

    // The error the client makes for a server-side failure.
    static pf::HttpError serverError(const QString &message, const QString &domain = {},
                                     pf::HttpError::Kind kind = pf::HttpError::Kind::Client);
    // The screening of a reply: an error, or none when the reply reaches the success closure.
    static std::optional<pf::HttpError> screen(const QJsonValue &reply);
    // What a raw request does with an answered body: an empty body fails with "服务器API错误" (the error's
    // domain `emptyBodyDomain`, the base URL when null), a body that is not JSON fails too, anything
    // else reaches `suc`. Exactly one closure runs (none when it is missing).
    static void answer(const pf::HttpResponse &response, const QString &emptyBodyDomain, const RawSuc &suc,
                       const Failure &failed);
    // A raw success closure that screens the reply: `suc` gets a dictionary, or `failed` the error.
    static RawSuc screening(Suc suc, Failure failed);
    // The key and secret of a key-exchange reply, each a text or a number (kept as its text); none when
    // either is missing or of another kind.
    static std::optional<std::pair<QString, QString>> issuedPair(const QJsonValue &reply);

    // The answer status of a request whose signature the server refused. When an issued pair signed it,
    // the request is sent once more: while a resident is logged in, once the resident is logged in again
    // with a new pair (LogInRenewal), else after the pair is dropped and keys are exchanged once. A
    // screened request the server refused for want of a log-in while a resident is logged in
    // (LogInRenewal::asksForLogIn) is sent once more the same way.
    static constexpr int kSignatureRefusedStatus = 401;
    // After the server refused a signature made with the issued key `refusedKey`: drops that pair and
    // exchanges keys; `then` learns whether a request can be signed anew (a new pair was stored). A
    // refusal while an exchange runs waits for it, and one whose pair was replaced since needs none.
    static void renewSigningPair(const QString &refusedKey, std::function<void(bool signable)> then);

    // The resident a request is sent for, noted when it is sent.
    struct Sender {
        quint64 resident = 0;  // LMUserDetail::residentGeneration() at the send
        bool farewell = false; // sent by `residentLeaves`'s farewell: for the server only

        static Sender now();
        // Whether its reply may still run its closures: the resident is still the one it was sent for.
        bool answered() const;
        // The transport group it is sent in, which the resident's leaving cancels; none for a farewell.
        quint64 group() const { return farewell ? 0 : resident; }
    };

    // The resident logged in leaves (a log-out, a forced log-out, a lost log-in), before his record goes:
    // the requests still out for him are cancelled in both transports, a key exchange or a silent log-in
    // under way for him is forgotten, `farewell` sends what must still reach the server (signed with his
    // pair; never cancelled, never sent again, its closures run whenever its reply comes), and his
    // signing pair is dropped, so that the next screened request or upload first exchanges keys.
    static void residentLeaves(const std::function<void()> &farewell = {});
    // The app ends: a key exchange under way and the mark that a resident left are forgotten, so that an
    // app made after it in the same process starts as a first start does.
    static void forget();
    // What a request learns from the key exchange it waited for: its failure, none when a pair came.
    using AfterExchange = std::function<void(const std::optional<pf::HttpError> &failure)>;
    // Whether a request to be signed now must wait for a key exchange (a resident left and no pair was
    // issued since, outside a farewell); if so, `then` runs once the exchange under way, or a new one,
    // ends.
    static bool signsAfterExchange(AfterExchange then);

private:
    BaseHttpClient() = default;

    // Joins the key exchange under way, or starts one.
    static void joinKeyExchange(AfterExchange then);

    std::vector<AfterExchange> m_afterKeyExchange; // non-empty while one runs
    bool m_exchangeFirst = false; // a resident left: no pair is issued to sign for the next one yet
    bool m_farewell = false;      // `residentLeaves` sends its farewell
};
