// The HTTP transport the app's API client is built on: QNetworkAccessManager on the thread that owns the
// transport (the main thread), form and multipart bodies, an answered status range, cancelling by method
// and URL, and closures tied to a context object.
//
//  - GET appends the parameters to the URL's query ("&" when it already holds "?", else "?"); POST, PUT
//    and DELETE send them as a form body ("application/x-www-form-urlencoded; charset=utf-8"). Keys and
//    values are UTF-8 and percent-encoded except A–Z a–z 0–9 - . _ ~. Every request carries
//    "Accept: text/html".
//  - A reply whose status lies in 200…402 is answered: the success closure gets the status and the body,
//    whatever the content type. Any other status, and every transport failure, goes to the failure
//    closure with an HttpError.
//  - The URL handed back, to the caller and to both closures, is exactly the text that was sent: the URL
//    given, plus the appended query for a GET. It is also the text `cancel` matches against.
//  - Each request, uploads included, has an inactivity time-out (`timeout()`, 30 s unless set), kept by
//    the network layer's own timer. With a scheduler set (`setTimeoutScheduler`), a timer of that
//    scheduler keeps it instead, counted from the send, so that a virtual clock decides when a request
//    whose reply does not come times out.
//  - Closures run on the transport's thread, never inside `send` or `upload`. When `context` is given and
//    is destroyed before the reply arrives, the reply is dropped and neither closure runs (the request
//    itself still completes on the server). A cancelled request calls neither closure; so does every
//    request still pending when the transport is destroyed.
//  - A request may belong to a group (a non-zero number the caller chooses): `cancelGroup` cancels every
//    pending request of it at once.
//  - `send`, `upload` and `cancel` may be called from any thread; the work is handed to the transport's
//    thread in call order.
#pragma once

#include "platform/http/HttpError.h"
#include "platform/http/HttpForm.h"
#include "platform/http/HttpMethod.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;

namespace pf {

class Scheduler;

struct HttpResponse {
    QString url; // exactly as sent
    int status = 0;
    QByteArray body;
};

using HttpSuccess = std::function<void(const HttpResponse &response)>;
using HttpFailure = std::function<void(const QString &url, const HttpError &error)>;

class HttpTransport : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kDefaultTimeout{30000};
    static constexpr int kFirstAnsweredStatus = 200;
    static constexpr int kLastAnsweredStatus = 402;

    explicit HttpTransport(QObject *parent = nullptr);
    ~HttpTransport() override;

    // The inactivity time-out of requests sent from now on; zero means none.
    void setTimeout(std::chrono::milliseconds timeout);
    std::chrono::milliseconds timeout() const { return m_timeout; }
    // The scheduler (not owned) whose timers time requests sent from now on out; null (the default) leaves
    // it to the network layer.
    void setTimeoutScheduler(Scheduler *scheduler);

    // Sends `params` to the absolute URL `url` and returns the URL text as sent. A missing closure is
    // skipped. A URL that is not absolute http(s) fails with HttpError::BadUrl (through the closure).
    QString send(HttpMethod method, const QString &url, const HttpParams &params, QObject *context,
                 HttpSuccess onSuccess, HttpFailure onFailure, quint64 group = 0);

    // A multipart/form-data POST without a time-out; returns `url`. It can be cancelled as a POST.
    QString upload(const QString &url, const HttpMultipartForm &form, QObject *context, HttpSuccess onSuccess,
                   HttpFailure onFailure, quint64 group = 0);

    // Cancels every pending request of `method` whose URL text equals `url` exactly.
    void cancel(HttpMethod method, const QString &url);
    // Cancels every pending request of `group` (zero, no group, cancels nothing).
    void cancelGroup(quint64 group);

    // Requests sent and not yet finished or cancelled (as seen from the transport's thread).
    int pendingCount() const { return int(m_pending.size()); }

signals:
    // A request was given up for its time-out, just before its failure closure (if any) runs.
    void timedOut(const QString &url);

private:
    struct Pending;
    struct Outgoing;

    QString enqueue(std::unique_ptr<Pending> pending, std::shared_ptr<const Outgoing> outgoing);
    void start(std::unique_ptr<Pending> pending, const Outgoing &outgoing);
    void cancelHere(const std::function<bool(const Pending &request)> &matches);
    void finished(quint64 id);
    void failEarly(quint64 id, const HttpError &error);
    void giveUp(quint64 id);

    QNetworkAccessManager *m_manager; // child of this
    std::chrono::milliseconds m_timeout = kDefaultTimeout;
    Scheduler *m_timeoutScheduler = nullptr;
    std::weak_ptr<void> m_timeoutSchedulerLifetime;
    std::map<quint64, std::unique_ptr<Pending>> m_pending;
    std::atomic<quint64> m_nextId{1};
};

} // namespace pf
