/*
 * Sends requests through a QNetworkAccessManager and delivers each outcome to closures on the
 * transport's thread. send and upload build an Outgoing, which is what goes on the wire, and a
 * Pending, which holds the id, URL, group, context and closures. enqueue numbers the request and
 * hands both to start on the owning thread, queuing the call when it comes from another thread.
 * start files the Pending in m_pending and issues the reply. The finished signal, a scheduler
 * time-out, an early URL failure or a cancel can each end the request, and whichever removes the
 * entry first decides. The network-activity indicator follows the size of m_pending.
 */
#include "platform/http/HttpTransport.h"

#include "platform/foundation/NetworkActivity.h"
#include "platform/foundation/OwnThreads.h"
#include "platform/foundation/Timer.h"

#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QThread>
#include <QTimer>
#include <QUrl>

namespace pf {

namespace {

// Shows the requests in flight on the status bar's network-activity indicator.
void showRequestsInFlight(const HttpTransport *transport, std::size_t count)
{
    NetworkActivity::setBusy(transport, NetworkActivity::tracksRequests() && count > 0);
}

const QByteArray kAccept = QByteArrayLiteral("text/html");
const QByteArray kFormContentType = QByteArrayLiteral("application/x-www-form-urlencoded; charset=utf-8");

// Quotes a name for a Content-Disposition parameter the way browsers write form data.
QByteArray quotedDispositionValue(const QString &text)
{
    QByteArray value = text.toUtf8();
    // Quotes, CR and LF are percent-escaped so a name cannot close the quoted value or the header
    // line. Other bytes pass through as UTF-8.
    value.replace('"', "%22").replace('\r', "%0D").replace('\n', "%0A");
    return '"' + value + '"';
}

bool isTransportLevel(QNetworkReply::NetworkError error)
{
    // Qt numbers connection and proxy errors below ContentAccessDenied. Content-level errors such
    // as 404's ContentNotFoundError are not counted here; finished() judges those by their status
    // instead.
    return error != QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied;
}

HttpError transportError(QNetworkReply *reply)
{
    switch (reply->error()) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::HostNotFoundError:
        return HttpError::transport(HttpError::CannotConnect);
    case QNetworkReply::RemoteHostClosedError:
        return HttpError::transport(HttpError::ConnectionLost);
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError:
        // A request cancelled here never reaches its closures, so only the inactivity time-out can have
        // aborted this one.
        return HttpError::transport(HttpError::TimedOut);
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::BackgroundRequestNotAllowedError:
        return HttpError::transport(HttpError::NotConnected);
    case QNetworkReply::ProtocolUnknownError:
        return HttpError::transport(HttpError::BadUrl);
    default:
        // Other errors keep Qt's error text as the detail, which is appended to the generic
        // description.
        return HttpError::transport(HttpError::Unknown, reply->errorString());
    }
}

} // namespace

struct HttpTransport::Pending {
    quint64 id = 0;
    HttpMethod method = HttpMethod::Get;
    QString url;
    quint64 group = 0;
    // tied records that a context was given, so a null context later means it was destroyed.
    bool tied = false;
    QPointer<QObject> context;
    HttpSuccess onSuccess;
    HttpFailure onFailure;
    QNetworkReply *reply = nullptr;
    Timer timeout; // the scheduler's time-out, when one keeps it
};

// Outgoing is shared read-only, so a cross-thread enqueue can carry it into the queued call.
struct HttpTransport::Outgoing {
    HttpMethod method = HttpMethod::Get;
    QString url;
    QByteArray formBody;
    bool multipart = false;
    HttpMultipartForm form;
};

HttpTransport::HttpTransport(QObject *parent) : QObject(parent), m_manager(new QNetworkAccessManager(this))
{
    // The manager talks HTTP on a thread of its own, started with its first request and joined when the
    // manager goes (with this transport).
    OwnThreads::note(QStringLiteral("QNetworkAccessManager thread"));
}

HttpTransport::~HttpTransport()
{
    // The map is moved out before the loop, and each reply is disconnected before abort(). This
    // stops the aborted reply's finished signal from reaching this transport while it is being
    // destroyed, so no closure runs.
    NetworkActivity::setBusy(this, false);
    auto pending = std::move(m_pending);
    for (auto &[id, request] : pending) {
        if (request->reply) {
            request->reply->disconnect(this);
            request->reply->abort();
            request->reply->deleteLater();
        }
    }
}

void HttpTransport::setTimeout(std::chrono::milliseconds timeout)
{
    m_timeout = timeout;
}

void HttpTransport::setTimeoutScheduler(Scheduler *scheduler)
{
    m_timeoutScheduler = scheduler;
    // The weak_ptr watches the scheduler's lifetime. If the scheduler is destroyed later, start()
    // stops using it and falls back to the network layer's time-out.
    m_timeoutSchedulerLifetime = scheduler ? scheduler->lifetime() : std::weak_ptr<void>();
}

QString HttpTransport::send(HttpMethod method, const QString &url, const HttpParams &params, QObject *context,
                            HttpSuccess onSuccess, HttpFailure onFailure, quint64 group)
{
    auto outgoing = std::make_shared<Outgoing>();
    outgoing->method = method;
    // GET carries the parameters in the URL; every other method sends them as the body, which may
    // be empty.
    if (method == HttpMethod::Get) {
        outgoing->url = appendQuery(url, params);
    } else {
        outgoing->url = url;
        outgoing->formBody = encodeForm(params);
    }
    auto pending = std::make_unique<Pending>();
    pending->method = method;
    // The stored URL is the text after the query was appended, and cancel() must be given that
    // same text to match.
    pending->url = outgoing->url;
    pending->group = group;
    pending->tied = context != nullptr;
    pending->context = context;
    pending->onSuccess = std::move(onSuccess);
    pending->onFailure = std::move(onFailure);
    return enqueue(std::move(pending), std::move(outgoing));
}

QString HttpTransport::upload(const QString &url, const HttpMultipartForm &form, QObject *context,
                              HttpSuccess onSuccess, HttpFailure onFailure, quint64 group)
{
    auto outgoing = std::make_shared<Outgoing>();
    outgoing->method = HttpMethod::Post;
    outgoing->url = url;
    outgoing->multipart = true;
    // The form is copied into the Outgoing, so the caller may change or discard its own form once
    // upload returns.
    outgoing->form = form;
    auto pending = std::make_unique<Pending>();
    pending->method = HttpMethod::Post;
    pending->url = url;
    pending->group = group;
    pending->tied = context != nullptr;
    pending->context = context;
    pending->onSuccess = std::move(onSuccess);
    pending->onFailure = std::move(onFailure);
    return enqueue(std::move(pending), std::move(outgoing));
}

void HttpTransport::cancel(HttpMethod method, const QString &url)
{
    // The lambda captures method and URL by value, so it stays valid when it runs later on the
    // transport's thread.
    const auto matches = [method, url](const Pending &request) {
        return request.method == method && request.url == url;
    };
    // From the owning thread, the cancel happens at once. From another thread it is queued behind
    // any start already queued from there, so a send followed by a cancel still finds the request.
    if (QThread::currentThread() == thread()) {
        cancelHere(matches);
        return;
    }
    QMetaObject::invokeMethod(
        this, [this, matches] { cancelHere(matches); }, Qt::QueuedConnection);
}

void HttpTransport::cancelGroup(quint64 group)
{
    // Zero marks requests sent without a group, so matching on it would cancel all of them.
    if (group == 0)
        return;
    const auto matches = [group](const Pending &request) { return request.group == group; };
    if (QThread::currentThread() == thread()) {
        cancelHere(matches);
        return;
    }
    QMetaObject::invokeMethod(
        this, [this, matches] { cancelHere(matches); }, Qt::QueuedConnection);
}

QString HttpTransport::enqueue(std::unique_ptr<Pending> pending, std::shared_ptr<const Outgoing> outgoing)
{
    // m_nextId is atomic because enqueue can run on any thread. Ids start at 1.
    pending->id = m_nextId++;
    const QString sentUrl = pending->url;
    if (QThread::currentThread() == thread()) {
        start(std::move(pending), *outgoing);
    } else {
        // std::function needs a copyable callable, so the request travels in a shared holder.
        auto holder = std::make_shared<std::unique_ptr<Pending>>(std::move(pending));
        QMetaObject::invokeMethod(
            this, [this, holder, outgoing] { start(std::move(*holder), *outgoing); }, Qt::QueuedConnection);
    }
    return sentUrl;
}

void HttpTransport::start(std::unique_ptr<Pending> pending, const Outgoing &outgoing)
{
    const quint64 id = pending->id;
    // TolerantMode takes the already percent-encoded text as it is. The URL must then be absolute
    // http or https with a host.
    const QUrl url = QUrl::fromEncoded(outgoing.url.toUtf8(), QUrl::TolerantMode);
    const bool usable = url.isValid() && !url.host().isEmpty() &&
                        (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
    Pending &request = *pending;
    // The request is filed before the URL check, so a bad URL counts as in flight until failEarly
    // removes it, and it can still be cancelled in between.
    m_pending.emplace(id, std::move(pending));
    showRequestsInFlight(this, m_pending.size());
    if (!usable) {
        // The failure is deferred to the event loop because closures never run inside send or
        // upload. Only the id is captured, so a cancel that comes first wins.
        QTimer::singleShot(0, this, [this, id] { failEarly(id, HttpError::transport(HttpError::BadUrl)); });
        return;
    }

    QNetworkRequest networkRequest(url);
    networkRequest.setRawHeader("Accept", kAccept);
    const bool scheduled = m_timeoutScheduler && !m_timeoutSchedulerLifetime.expired();
    // With a live scheduler, the network layer's transfer time-out is set to 0, which turns it
    // off, so only the scheduler's timer can give up. Otherwise the configured milliseconds go to
    // the network layer.
    networkRequest.setTransferTimeout(scheduled ? 0 : int(m_timeout.count()));

    QNetworkReply *reply = nullptr;
    if (outgoing.multipart) {
        // The multipart object must outlive the upload. It is held until the reply exists, then
        // parented to the reply so it is deleted with it.
        auto multipart = std::make_unique<QHttpMultiPart>(QHttpMultiPart::FormDataType);
        for (const auto &[name, value] : outgoing.form.fields) {
            QHttpPart part;
            part.setRawHeader("Content-Disposition", "form-data; name=" + quotedDispositionValue(name));
            part.setBody(value);
            multipart->append(part);
        }
        for (const HttpFilePart &file : outgoing.form.files) {
            QHttpPart part;
            part.setRawHeader("Content-Disposition",
                              "form-data; name=" + quotedDispositionValue(file.name) +
                                  "; filename=" + quotedDispositionValue(file.fileName));
            part.setRawHeader("Content-Type", file.contentType.toUtf8());
            part.setBody(file.data);
            multipart->append(part);
        }
        reply = m_manager->post(networkRequest, multipart.get());
        multipart.release()->setParent(reply);
    } else {
        // GET sends no body, so only the other methods declare the form content type.
        if (outgoing.method != HttpMethod::Get)
            networkRequest.setRawHeader("Content-Type", kFormContentType);
        switch (outgoing.method) {
        case HttpMethod::Get:
            reply = m_manager->get(networkRequest);
            break;
        case HttpMethod::Post:
            reply = m_manager->post(networkRequest, outgoing.formBody);
            break;
        case HttpMethod::Put:
            reply = m_manager->put(networkRequest, outgoing.formBody);
            break;
        case HttpMethod::Delete:
            // deleteResource() cannot carry a body.
            reply = m_manager->sendCustomRequest(networkRequest, "DELETE", outgoing.formBody);
            break;
        }
    }
    request.reply = reply;
    // The lambda holds only the id, so finished() looks the request up and returns if it is no
    // longer pending.
    connect(reply, &QNetworkReply::finished, this, [this, id] { finished(id); });
    // The scheduler timer counts from the send, not from the last activity. For example, 30000 ms
    // becomes after(30.0), tied to this transport as context.
    if (scheduled && m_timeout.count() > 0) {
        const double seconds = std::chrono::duration<double>(m_timeout).count();
        request.timeout =
            Timer(*m_timeoutScheduler, m_timeoutScheduler->after(seconds, this, [this, id] { giveUp(id); }));
    }
}

void HttpTransport::giveUp(quint64 id)
{
    // The aborted reply finishes at once as cancelled, which `finished` takes for the time-out.
    if (const auto it = m_pending.find(id); it != m_pending.end())
        it->second->reply->abort();
}

void HttpTransport::cancelHere(const std::function<bool(const Pending &request)> &matches)
{
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        Pending &request = *it->second;
        if (!matches(request)) {
            ++it;
            continue;
        }
        if (QNetworkReply *reply = request.reply) {
            // Disconnecting first keeps the abort's finished signal from reaching finished(), so a
            // cancelled request calls no closure. deleteLater() defers the delete until after the
            // current event.
            reply->disconnect(this);
            reply->abort();
            reply->deleteLater();
        }
        it = m_pending.erase(it);
    }
    showRequestsInFlight(this, m_pending.size());
}

void HttpTransport::finished(quint64 id)
{
    const auto it = m_pending.find(id);
    if (it == m_pending.end())
        return;
    // The entry leaves the map before any closure runs. A closure may then send or cancel other
    // requests freely, and a repeated finished call for this id finds nothing.
    const std::unique_ptr<Pending> request = std::move(it->second);
    m_pending.erase(it);
    showRequestsInFlight(this, m_pending.size());
    QNetworkReply *reply = request->reply;
    // deleteLater() keeps the reply readable for the rest of this call.
    reply->deleteLater();
    // The time-out signal goes out even when the context is gone and no closure will run.
    if (transportError(reply).code == HttpError::TimedOut)
        emit timedOut(request->url);
    if (request->tied && !request->context)
        return;

    const QVariant statusValue = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const int status = statusValue.isValid() ? statusValue.toInt() : 0;
    // A connection-level error, or a reply with no HTTP status at all, goes to the failure closure
    // as a transport error.
    if (isTransportLevel(reply->error()) || status == 0) {
        if (request->onFailure)
            request->onFailure(request->url, transportError(reply));
        return;
    }
    // Answered means 200 to 402 inclusive. A 401, which Qt reports as an error, still reaches
    // onSuccess with its body, while a 404 fails with BadStatus and status 404.
    if (status < kFirstAnsweredStatus || status > kLastAnsweredStatus) {
        if (request->onFailure)
            request->onFailure(request->url, HttpError::badStatus(status));
        return;
    }
    if (request->onSuccess)
        request->onSuccess(HttpResponse{request->url, status, reply->readAll()});
}

void HttpTransport::failEarly(quint64 id, const HttpError &error)
{
    // This does nothing when the request was cancelled before the deferred failure ran.
    const auto it = m_pending.find(id);
    if (it == m_pending.end())
        return;
    const std::unique_ptr<Pending> request = std::move(it->second);
    m_pending.erase(it);
    showRequestsInFlight(this, m_pending.size());
    if (request->tied && !request->context)
        return;
    if (request->onFailure)
        request->onFailure(request->url, error);
}

} // namespace pf
