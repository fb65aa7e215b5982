/*
 * Signs, sends and screens the app's HTTP requests. The http* methods go through sendScreened: it
 * signs the path with the stored key pair and a server-corrected time-stamp (getAuthUrl), parses
 * the body (answer), turns server refusals into errors (screen), and retries once after a log-in
 * renewal or a new key exchange; the plain get, post, put and delete_ skip signing and screening.
 * Key exchanges are shared: callers that must wait join m_afterKeyExchange, the first of them runs
 * getAuth, and all hear its result. Each request records the resident generation it was sent for,
 * and answers for a resident who has since left are dropped; residentLeaves cancels that
 * resident's transfers, clears the waiters and the pair, and makes the next signed request
 * exchange keys first.
 */
#include "app/net/BaseHttpClient.h"

#include "app/common/AppEnvironment.h"
#include "app/common/ISNull.h"
#include "app/common/LMUserDetail.h"
#include "app/common/LocalData.h"
#include "app/common/StringHashing.h"
#include "app/net/LogInRenewal.h"
#include "platform/foundation/Describe.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NumberPrefix.h"
#include "platform/foundation/Scheduler.h"
#include "platform/http/HttpTransport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <algorithm>
#include <cmath>

namespace {

// Form fields as the transport sends them: every value as its "%@" text.
pf::HttpParams formFields(const BaseHttpClient::Params &params)
{
    pf::HttpParams fields;
    fields.reserve(params.size());
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        fields.append({it.key(), pf::describe(it.value())});
    return fields;
}

// Whole seconds of the device clock. Kept 64-bit, so the time-stamp does not wrap in 2038.
qint64 deviceSeconds()
{
    // The scheduler's time is floored, so 12.9 becomes 12.
    return qint64(std::floor(pf::Scheduler::shared().now()));
}

// A clock difference as whole seconds: only a finite number inside the 64-bit range is one.
std::optional<qint64> wholeSeconds(const QJsonValue &diff)
{
    if (!diff.isDouble())
        return std::nullopt;
    // Fractions are cut toward zero first, so -3.7 becomes -3.
    const double value = std::trunc(diff.toDouble());
    // 2^63 is exactly representable; every double below it and at least -2^63 converts without loss.
    constexpr double kLimit = 9223372036854775808.0;
    // NaN and infinities fail isfinite; 2^63 itself is rejected because it is one past the largest
    // qint64.
    if (!std::isfinite(value) || value >= kLimit || value < -kLimit)
        return std::nullopt;
    return qint64(value);
}

// The whole part of a number the server sent, held within what a 64-bit integer can take (a reply may
// say 1e69).
qint64 wholePart(double value)
{
    if (std::isnan(value))
        return 0;
    // The bound sits a little under 2^63, so the converted value always fits: 1e20 becomes
    // 9200000000000000000.
    constexpr double kLimit = 9.2e18;
    return qint64(std::clamp(std::trunc(value), -kLimit, kLimit));
}

// Parses an answered body: JSON object or array, or nothing.
std::optional<QJsonValue> parseBody(const QByteArray &body)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError)
        return std::nullopt;
    if (document.isArray())
        return QJsonValue(document.array());
    // A parsed document that is not an array is returned as its object.
    return QJsonValue(document.object());
}

pf::HttpSuccess bodyHandler(const QString &emptyBodyDomain, BaseHttpClient::RawSuc suc,
                            BaseHttpClient::Failure failed)
{
    return [emptyBodyDomain, suc = std::move(suc),
            failed = std::move(failed)](const pf::HttpResponse &response) {
        BaseHttpClient::answer(response, emptyBodyDomain, suc, failed);
    };
}

QString send(pf::HttpMethod method, const QString &path, const BaseHttpClient::Params &param,
             QObject *context, pf::HttpSuccess answered, BaseHttpClient::Failure failed)
{
    const QString url = BaseHttpClient::urlForPath(path);
    // The sender is stamped at send time; the wrappers run the caller's handlers only while
    // Sender::answered holds, so replies for a resident who has left are dropped silently, and the
    // group lets residentLeaves cancel the transfer.
    const BaseHttpClient::Sender sender = BaseHttpClient::Sender::now();
    AppEnvironment::current().transport().send(
        method, url, formFields(param), context,
        [sender, answered = std::move(answered)](const pf::HttpResponse &response) {
            if (sender.answered() && answered)
                answered(response);
        },
        [sender, failed](const QString &sentUrl, const pf::HttpError &error) {
            if (sender.answered() && failed)
                failed(sentUrl, error);
        },
        sender.group());
    return url;
}

QString sendRaw(pf::HttpMethod method, const QString &path, const BaseHttpClient::Params &param,
                QObject *context, BaseHttpClient::RawSuc suc, BaseHttpClient::Failure failed)
{
    // Plain requests give no empty-body domain, so serverError falls back to the API base URL.
    return send(method, path, param, context, bodyHandler(QString(), std::move(suc), failed), failed);
}

// Runs `send` now, or, while the next resident's requests wait for a key exchange, once it ended: the
// request is still for the same resident and its context still there; a failed exchange is its failure.
QString afterSigningPair(const QString &path, QObject *context, const BaseHttpClient::Failure &error,
                         std::function<void(QObject *context)> signAndSend)
{
    // A QPointer notices a context deleted during the wait; hasContext tells that case apart from
    // a request that never had a context.
    const QPointer<QObject> guard(context);
    const bool hasContext = context != nullptr;
    const BaseHttpClient::Sender sender = BaseHttpClient::Sender::now();
    const QString url = BaseHttpClient::urlForPath(path);
    // When no exchange is needed, signsAfterExchange returns false without queueing the closure,
    // and the request is sent at once below.
    const bool waits = BaseHttpClient::signsAfterExchange([=](const std::optional<pf::HttpError> &failure) {
        if (!sender.answered() || (hasContext && guard.isNull()))
            return;
        // After a good exchange the request is signed with the new pair; after a failed one, the
        // exchange's error becomes the request's failure, reported against its URL.
        if (!failure)
            signAndSend(guard.data());
        else if (error)
            error(url, *failure);
    });
    if (!waits)
        signAndSend(context);
    // The unsigned URL is returned whether the request went out now or is waiting.
    return url;
}

// Signs `path` and sends it, and gives it one more try (`mayRetry` false then) when the server answered it
// for nobody: while a resident is logged in, a refused signature (of an issued pair) or a refusal for want
// of a log-in is sent again once the resident is logged in again (LogInRenewal); while none is, a refused
// signature of an issued pair is sent again with the pair that replaced it meanwhile, or with a pair of a
// new key exchange. A request sent for a resident who has left since is not sent again.
QString sendScreened(pf::HttpMethod method, const QString &path, const BaseHttpClient::Params &param,
                     QObject *context, BaseHttpClient::Suc suc, BaseHttpClient::Failure error,
                     bool mayRetry = true)
{
    // A path that ISNull::isNilOfSender flags is not sent and gives an empty URL.
    if (ISNull::isNilOfSender(path))
        return QString();
    const BaseHttpClient::Sender sender = BaseHttpClient::Sender::now();
    // The retry itself, and requests made during a farewell, are signed with whatever pair is
    // stored and screened normally, with no further retry.
    if (!mayRetry || sender.farewell)
        return sendRaw(method, BaseHttpClient::getAuthUrl(path, 0), param, context,
                       BaseHttpClient::screening(std::move(suc), error), error);
    // With a null closure this only asks whether a key exchange must come first; the wait itself
    // is joined inside afterSigningPair.
    if (BaseHttpClient::signsAfterExchange(nullptr))
        return afterSigningPair(path, context, error, [=](QObject *signedContext) {
            // The deferred call re-enters sendScreened with mayRetry true, so it can still get its
            // one retry.
            sendScreened(method, path, param, signedContext, suc, error);
        });
    // The pair used for signing is captured so that a refusal can tell whether it was an issued
    // pair and which key to replace.
    const LocalData::SigningPair pair = LocalData::getSigningPair();
    const QString signedPath = BaseHttpClient::getAuthUrl(path, 0);
    const QPointer<QObject> guard(context);
    const bool hasContext = context != nullptr;
    const quint64 sentAfter = LogInRenewal::shared().finished();
    auto answered = [=](const pf::HttpResponse &response) {
        const BaseHttpClient::RawSuc screened = BaseHttpClient::screening(suc, error);
        // kSignatureRefusedStatus counts as a refused signature only for an issued pair; the same
        // status for an unissued pair is not treated as a refused signature.
        const bool signatureRefused =
            pair.issued && response.status == BaseHttpClient::kSignatureRefusedStatus;
        const bool logInLost = signatureRefused || LogInRenewal::asksForLogIn(response.body);
        if (!logInLost) {
            BaseHttpClient::answer(response, QString(), screened, error);
            return;
        }
        const auto retry = [=](bool again, const std::optional<pf::HttpError> &failure) {
            if (!sender.answered() || (hasContext && guard.isNull()))
                return;
            // Resending with mayRetry false signs again with the pair stored now; a failure
            // reports the renewal's error, and no failure without a resend hands the original
            // response to the normal answer path.
            if (again)
                sendScreened(method, path, param, guard.data(), suc, error, false);
            else if (failure && error)
                error(response.url, *failure);
            else if (!failure)
                BaseHttpClient::answer(response, QString(), screened, error);
        };
        // While logged in, any lost log-in waits for LogInRenewal; while logged out, only a
        // refused signature renews the pair, and anything else is answered as it came.
        if (LogInRenewal::holdsLogIn())
            LogInRenewal::shared().renew(sentAfter, retry);
        else if (signatureRefused)
            BaseHttpClient::renewSigningPair(pair.key,
                                             [retry](bool signable) { retry(signable, std::nullopt); });
        else
            BaseHttpClient::answer(response, QString(), screened, error);
    };
    // The signed path is sent, but a retry starts again from the unsigned path, so it gets a fresh
    // time-stamp and the current pair.
    return send(method, signedPath, param, context, std::move(answered), error);
}

// The integer value of a "result" entry: numbers truncated toward zero, texts by their leading digits.
// Arrays and dictionaries count as non-zero.
qint64 resultValue(const QJsonValue &result)
{
    // For example, 0.9 gives 0 and so passes screen, -1.5 gives -1, and an infinite number gives
    // 1.
    switch (result.type()) {
    case QJsonValue::Bool:
        return result.toBool() ? 1 : 0;
    case QJsonValue::Double: {
        const double value = result.toDouble();
        return std::isfinite(value) ? wholePart(value) : 1;
    }
    case QJsonValue::String:
        return pf::intValue(result.toString());
    default:
        return 1;
    }
}

} // namespace

BaseHttpClient &BaseHttpClient::sharedClient()
{
    // One client for the process, created on first use; it holds the key-exchange queue and the
    // farewell and exchange-first flags.
    static BaseHttpClient client;
    return client;
}

QString BaseHttpClient::urlForPath(const QString &path)
{
    const QString &base = AppEnvironment::current().apiBaseUrl();
    // Absolute http and https URLs pass through; "x" and "/x" both become the base followed by
    // "/x".
    if (path.startsWith(QLatin1String("http://")) || path.startsWith(QLatin1String("https://")))
        return path;
    if (path.startsWith(QLatin1Char('/')))
        return base + path;
    return base + QLatin1Char('/') + path;
}

pf::HttpError BaseHttpClient::serverError(const QString &message, const QString &domain,
                                          pf::HttpError::Kind kind)
{
    pf::HttpError error;
    error.kind = kind;
    // Only a null domain falls back to the API base URL; an empty non-null domain is kept.
    error.domain = domain.isNull() ? AppEnvironment::current().apiBaseUrl() : domain;
    error.code = kServerErrorCode;
    error.description = message;
    return error;
}

std::optional<pf::HttpError> BaseHttpClient::screen(const QJsonValue &reply)
{
    using Kind = pf::HttpError::Kind;
    // A JSON array body fails here, as NotDictionary.
    if (!reply.isObject())
        return serverError(kNotDictionary, {}, Kind::NotDictionary);
    const QJsonObject dictionary = reply.toObject();
    const QJsonValue code = dictionary.value(QLatin1String("code"));
    // A failure always says something: a blank text from the server reads as "服务器错误".
    const auto said = [](const QString &text) { return text.trimmed().isEmpty() ? kServerError : text; };
    // A "code" that is a number or a boolean is a failure whatever its value, and its "message" is
    // used when that is a string.
    if (code.isDouble() || code.isBool()) {
        const QJsonValue message = dictionary.value(QLatin1String("message"));
        return serverError(said(message.isString() ? message.toString() : QString()), {}, Kind::ServerCode);
    }
    const QJsonValue result = dictionary.value(QLatin1String("result"));
    // A reply without "result", or with a null one, counts as success.
    if (result.isUndefined() || result.isNull())
        return std::nullopt;
    // Result 0 or false means success; result 1 without a "reason" gives the generic server error.
    if (resultValue(result) == 0)
        return std::nullopt;
    const QJsonValue reason = dictionary.value(QLatin1String("reason"));
    if (reason.isUndefined() || reason.isNull())
        return serverError(kServerError, {}, Kind::Refused);
    // A reason of any JSON type is turned into text with pf::describe.
    return serverError(said(pf::describe(reason)), {}, Kind::Refused);
}

void BaseHttpClient::answer(const pf::HttpResponse &response, const QString &emptyBodyDomain,
                            const RawSuc &suc, const Failure &failed)
{
    // An empty body is a failure of its own kind, with the caller's domain (kUploadDomain for
    // uploads, the base URL when null).
    if (response.body.isEmpty()) {
        if (failed)
            failed(response.url, serverError(kEmptyBody, emptyBodyDomain, pf::HttpError::Kind::EmptyBody));
        return;
    }
    const std::optional<QJsonValue> reply = parseBody(response.body);
    if (!reply) {
        if (failed)
            failed(response.url, serverError(kNotJson, {}, pf::HttpError::Kind::NotJson));
        return;
    }
    // The parsed body goes to suc unscreened; screening is added only by the RawSuc that screening
    // builds.
    if (suc)
        suc(response.url, *reply);
}

BaseHttpClient::RawSuc BaseHttpClient::screening(Suc suc, Failure failed)
{
    return [suc = std::move(suc), failed = std::move(failed)](const QString &url, const QJsonValue &reply) {
        if (const std::optional<pf::HttpError> failure = screen(reply)) {
            if (failed)
                failed(url, *failure);
            return;
        }
        // Arrays never reach this point because screen rejects non-objects, so toObject gives the
        // reply's own object.
        if (suc)
            suc(url, reply.toObject());
    };
}

std::optional<std::pair<QString, QString>> BaseHttpClient::issuedPair(const QJsonValue &reply)
{
    const QJsonObject dictionary = reply.toObject();
    const QJsonValue key = dictionary.value(QLatin1String("key"));
    const QJsonValue secret = dictionary.value(QLatin1String("secret"));
    // Key and secret may come as strings or numbers; numbers become text through pf::describe.
    const auto usable = [](const QJsonValue &value) { return value.isString() || value.isDouble(); };
    if (!usable(key) || !usable(secret))
        return std::nullopt;
    return std::make_pair(pf::describe(key), pf::describe(secret));
}

QString BaseHttpClient::httpType(int type, const QString &url, const Params &param, QObject *context, Suc suc,
                                 Failure error)
{
    // The numbers 1 to 4 pick GET, POST, PUT and DELETE; any other type sends nothing and returns
    // an empty text.
    switch (type) {
    case 1:
        return httpGet(url, param, context, std::move(suc), std::move(error));
    case 2:
        return httpPost(url, param, context, std::move(suc), std::move(error));
    case 3:
        return httpPut(url, param, context, std::move(suc), std::move(error));
    case 4:
        return httpDelete(url, param, context, std::move(suc), std::move(error));
    default:
        return QString();
    }
}

QString BaseHttpClient::rawType(int type, const QString &url, const Params &param, QObject *context,
                                RawSuc suc, Failure error)
{
    // The same choice by enum name, but the requests are neither signed nor screened.
    switch (type) {
    case Get:
        return get(url, param, context, std::move(suc), std::move(error));
    case Post:
        return post(url, param, context, std::move(suc), std::move(error));
    case Put:
        return put(url, param, context, std::move(suc), std::move(error));
    case Delete:
        return delete_(url, param, context, std::move(suc), std::move(error));
    default:
        return QString();
    }
}

QString BaseHttpClient::httpGet(const QString &path, const Params &param, QObject *context, Suc suc,
                                Failure error)
{
    return sendScreened(pf::HttpMethod::Get, path, param, context, std::move(suc), std::move(error));
}

QString BaseHttpClient::httpPost(const QString &path, const Params &param, QObject *context, Suc suc,
                                 Failure error)
{
    return sendScreened(pf::HttpMethod::Post, path, param, context, std::move(suc), std::move(error));
}

QString BaseHttpClient::httpPut(const QString &path, const Params &param, QObject *context, Suc suc,
                                Failure error)
{
    return sendScreened(pf::HttpMethod::Put, path, param, context, std::move(suc), std::move(error));
}

QString BaseHttpClient::httpDelete(const QString &path, const Params &param, QObject *context, Suc suc,
                                   Failure error)
{
    return sendScreened(pf::HttpMethod::Delete, path, param, context, std::move(suc), std::move(error));
}

QString BaseHttpClient::httpUploadUrl(const QString &path, const Files &file, const Params &param,
                                      QObject *context, Suc suc, Failure error)
{
    return httpUpload(path, param, file, context, std::move(suc), std::move(error));
}

QString BaseHttpClient::httpUpload(const QString &path, const Params &param, const Files &fileDic,
                                   QObject *context, Suc suc, Failure error)
{
    if (ISNull::isNilOfSender(path))
        return QString();
    // Uploads wait for a pending key exchange like other signed requests, but a refused signature
    // brings no retry.
    if (signsAfterExchange(nullptr))
        return afterSigningPair(path, context, error, [=](QObject *signedContext) {
            httpUpload(path, param, fileDic, signedContext, suc, error);
        });
    return postUpload(getAuthUrl(path, 0), param, fileDic, context, screening(std::move(suc), error), error);
}

QString BaseHttpClient::get(const QString &path, const Params &param, QObject *context, RawSuc blockSuc,
                            Failure blockFailed)
{
    return sendRaw(pf::HttpMethod::Get, path, param, context, std::move(blockSuc), std::move(blockFailed));
}

QString BaseHttpClient::post(const QString &path, const Params &param, QObject *context, RawSuc blockSuc,
                             Failure blockFailed)
{
    return sendRaw(pf::HttpMethod::Post, path, param, context, std::move(blockSuc), std::move(blockFailed));
}

QString BaseHttpClient::put(const QString &path, const Params &param, QObject *context, RawSuc blockSuc,
                            Failure blockFailed)
{
    return sendRaw(pf::HttpMethod::Put, path, param, context, std::move(blockSuc), std::move(blockFailed));
}

QString BaseHttpClient::delete_(const QString &path, const Params &param, QObject *context, RawSuc blockSuc,
                                Failure blockFailed)
{
    return sendRaw(pf::HttpMethod::Delete, path, param, context, std::move(blockSuc), std::move(blockFailed));
}

QString BaseHttpClient::postUpload(const QString &path, const Params &param, const Files &fileDic,
                                   QObject *context, RawSuc blockSuc, Failure blockFailed)
{
    const QString url = urlForPath(path);
    pf::HttpMultipartForm form;
    for (auto it = param.cbegin(); it != param.cend(); ++it) {
        const QVariant &value = it.value();
        // Byte-array values go into the form as they are; every other value goes in as the UTF-8
        // of its described text.
        form.fields.append({it.key(), value.typeId() == QMetaType::QByteArray
                                          ? value.toByteArray()
                                          : pf::describe(value).toUtf8()});
    }
    // Every file part is named photo.jpg with type image/jpeg, whatever its bytes.
    for (auto it = fileDic.cbegin(); it != fileDic.cend(); ++it)
        form.files.append(
            {it.key(), QStringLiteral("photo.jpg"), QStringLiteral("image/jpeg"), it.value().toByteArray()});
    // As in send, answers are dropped once the resident has changed, and the group lets
    // residentLeaves cancel the upload.
    const Sender sender = Sender::now();
    AppEnvironment::current().uploadTransport().upload(
        url, form, context,
        [sender, answered = bodyHandler(kUploadDomain, std::move(blockSuc), blockFailed)](
            const pf::HttpResponse &response) {
            if (sender.answered())
                answered(response);
        },
        [sender, blockFailed](const QString &sentUrl, const pf::HttpError &error) {
            if (sender.answered() && blockFailed)
                blockFailed(sentUrl, error);
        },
        sender.group());
    return url;
}

void BaseHttpClient::cancelRequest(const QStringList &urls)
{
    pf::HttpTransport &transport = AppEnvironment::current().transport();
    for (const QString &url : urls) {
        // The method a URL was sent with is not kept, so each URL is cancelled under all four
        // methods.
        for (const pf::HttpMethod method :
             {pf::HttpMethod::Post, pf::HttpMethod::Get, pf::HttpMethod::Put, pf::HttpMethod::Delete})
            transport.cancel(method, url);
    }
}

QString BaseHttpClient::getAuthUrl(const QString &path, int httpType)
{
    Q_UNUSED(httpType);
    // The time-stamp is device seconds plus the stored server difference when that difference is a
    // valid whole number and the sum does not overflow: device 1000 with diff -30 signs ts=970,
    // otherwise the raw device time is used.
    qint64 ts = deviceSeconds();
    qint64 corrected = 0;
    if (const std::optional<qint64> diff = wholeSeconds(LocalData::getTimestampDiff());
        diff && !__builtin_add_overflow(ts, *diff, &corrected))
        ts = corrected;
    // The signing fields join an existing query with & or start one with ?; the httpType argument
    // has no part in the signature.
    const QString base = path + (path.contains(QLatin1Char('?')) ? QLatin1Char('&') : QLatin1Char('?'));
    const LocalData::SigningPair pair = LocalData::getSigningPair();
    const QString query = base + QStringLiteral("key=") + pair.key + QStringLiteral("&ts=") +
                          QString::number(ts) + QStringLiteral("&ve=") + kVersion;
    // The MD5 covers the query with "&secret=" and the secret appended, yet only the query and the
    // sign go into the URL.
    const QString sign = StringHashing::MD5Hash(query + QStringLiteral("&secret=") + pair.secret);
    return query + QStringLiteral("&sign=") + sign;
}

QString BaseHttpClient::getTimestampe(QObject *context, RawSuc suc, Failure error)
{
    // The device time goes out as "ts"; the reply's "diff" is stored only when wholeSeconds
    // accepts it, and later time-stamps add it.
    const Params params{{QStringLiteral("ts"), deviceSeconds()}};
    return get(
        QStringLiteral("/1.0/ts"), params, context,
        [suc = std::move(suc), error](const QString &url, const QJsonValue &reply) {
            const QJsonValue diff = reply.toObject().value(QLatin1String("diff"));
            if (!wholeSeconds(diff)) {
                if (error)
                    error(url, serverError(kServerError));
                return;
            }
            LocalData::updateATimestampDiff(diff);
            if (suc)
                suc(url, reply);
        },
        error);
}

QString BaseHttpClient::getAuth(QObject *context, RawSuc suc, Failure error)
{
    return post(
        QStringLiteral("/1.0/auth"), Params(), context,
        [suc = std::move(suc), error](const QString &url, const QJsonValue &reply) {
            // The pair is stored only when both parts are usable; otherwise the exchange fails
            // with the generic server error.
            const std::optional<std::pair<QString, QString>> pair = issuedPair(reply);
            if (!pair) {
                if (error)
                    error(url, serverError(kServerError));
                return;
            }
            LocalData::updateSigningPair(pair->first, pair->second);
            if (suc)
                suc(url, reply);
        },
        error);
}

void BaseHttpClient::renewSigningPair(const QString &refusedKey, std::function<void(bool signable)> then)
{
    BaseHttpClient &client = sharedClient();
    // A non-empty waiting list means an exchange is already in flight.
    const bool running = !client.m_afterKeyExchange.empty();
    // A stored key that differs from the refused one was replaced meanwhile, so the request can
    // simply be signed again.
    if (!running && LocalData::getSigningPair().key != refusedKey) {
        then(true); // replaced since the request was signed
        return;
    }
    if (!running) {
        pf::log("The server refused the issued signing pair: it is dropped and keys are exchanged again");
        // Only a caller that starts an exchange clears the refused pair.
        LocalData::updateSigningPair(QString(), QString());
    }
    joinKeyExchange(
        [then = std::move(then)](const std::optional<pf::HttpError> &failure) { then(!failure); });
}

void BaseHttpClient::joinKeyExchange(AfterExchange then)
{
    BaseHttpClient &client = sharedClient();
    const bool running = !client.m_afterKeyExchange.empty();
    // The caller is queued before the check, so the one who starts the exchange is also called by
    // finish.
    client.m_afterKeyExchange.push_back(std::move(then));
    if (running)
        return;
    const auto finish = [](const std::optional<pf::HttpError> &failure) {
        // The list is swapped out before the callbacks run, so a callback that joins again starts
        // a new exchange and is not lost in the old list.
        const std::vector<AfterExchange> waiting = std::exchange(sharedClient().m_afterKeyExchange, {});
        for (const AfterExchange &next : waiting)
            next(failure);
    };
    // getAuth runs with no context, so the exchange's outcome does not depend on any one screen
    // still existing.
    getAuth(
        nullptr, [finish](const QString &, const QJsonValue &) { finish(std::nullopt); },
        [finish](const QString &, const pf::HttpError &error) { finish(error); });
}

bool BaseHttpClient::signsAfterExchange(AfterExchange then)
{
    const BaseHttpClient &client = sharedClient();
    // Waiting is needed only after residentLeaves has set m_exchangeFirst, outside a farewell, and
    // while no issued pair is stored; forget turns it off.
    if (!client.m_exchangeFirst || client.m_farewell || LocalData::getSigningPair().issued)
        return false;
    if (then)
        joinKeyExchange(std::move(then));
    return true;
}

BaseHttpClient::Sender BaseHttpClient::Sender::now()
{
    return {LMUserDetail::residentGeneration(), sharedClient().m_farewell};
}

bool BaseHttpClient::Sender::answered() const
{
    // Requests sent during a farewell are answered even though the resident changes after them.
    return farewell || resident == LMUserDetail::residentGeneration();
}

void BaseHttpClient::residentLeaves(const std::function<void()> &farewell)
{
    BaseHttpClient &client = sharedClient();
    // Cancelling the current group stops the leaving resident's transfers on both transports.
    const quint64 group = Sender::now().group();
    AppEnvironment::current().transport().cancelGroup(group);
    AppEnvironment::current().uploadTransport().cancelGroup(group);
    client.m_afterKeyExchange.clear();
    LogInRenewal::shared().residentLeft();
    // m_farewell is set only while the farewell callback runs, so requests it makes skip exchange
    // waits and retries and still get their answers.
    if (farewell) {
        client.m_farewell = true;
        farewell();
        client.m_farewell = false;
    }
    // The pair is cleared and m_exchangeFirst set after the farewell, so the next resident's first
    // signed request waits for a new exchange.
    LocalData::updateSigningPair(QString(), QString());
    client.m_exchangeFirst = true;
}

void BaseHttpClient::forget()
{
    BaseHttpClient &client = sharedClient();
    client.m_afterKeyExchange.clear();
    // Waiting callbacks are dropped without being called, and signed requests stop waiting for an
    // exchange.
    client.m_exchangeFirst = false;
}
