// The local API server the app's tests and its demo talk to, on 127.0.0.1. It runs on the event loop of
// the thread that owns it, checks the signature of every path except "/1.0/ts", "/1.0/auth" and the
// routes added as unsigned, answers from routes scripted by method and path (or loaded from sample
// files), and records the recent requests. Beside the API's port it listens on a port of pages (an
// origin of its own, for the pages the app opens that must not share the API's, such as the fee-offset
// plans' pay page); a request there reaches only the routes added for it (`onPage` with
// Listener::Pages), and every request of either port takes the same road: one transaction, one log.
//
// A request that brings more than the server takes, a body over kBodyLimit bytes or more than kFieldLimit
// items in all (query, signing items included, form and multipart parts), is answered with status 413 (and
// recorded without its body): a body that says its length is refused as soon as its head has come, before the
// body is read (see WireTargets), and the connection closes. A query or form with a bad escape or text that
// is not UTF-8, and a multipart body that does not follow its boundary, are answered with 400; both as
// {"result": status, "reason": …}, before the signature is looked at.
// A request whose signature is missing or wrong is answered with status 401 and
// {"result": 401, "reason": "签名校验失败：…"}; the signature is checked over the request's target as it
// came over the wire (see WireTargets). A request no route matches gets 404; one whose fields do not fit
// (see requireFields) gets 400 with the field named.
// Built in: GET "/1.0/ts" answers {"result": 0, "diff": now − ts} from its "ts" parameter, and POST
// "/1.0/auth" issues a fresh key and secret, {"result": 0, "key": …, "secret": …}, which the signature
// check accepts from then on. Both can be overridden by routes of the same method and path.
#pragma once

#include "server/AccountBook.h"
#include "server/ApiReply.h"
#include "server/RecordedRequest.h"
#include "server/RoutePath.h"
#include "server/SampleData.h"
#include "server/SignatureCheck.h"
#include "server/StateRoutes.h"
#include "server/StateStore.h"
#include "server/WireTargets.h"

#include <QAbstractHttpServer>
#include <QList>
#include <QPointer>
#include <QSet>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QHttpServerResponder;
class QTcpSocket;

namespace server {

using ApiHandler = std::function<ApiReply(const RecordedRequest &request)>;

// What a route answers: its method, path (a pattern, see RoutePath) and the query, form and "params" items
// a request must carry to reach it.
struct DeclaredRoute {
    QByteArray method;
    QString path;
    TextPairs query;
    TextPairs form;
    QJsonObject params;
    bool needsSignature = true;
};

class ApiServer : public QAbstractHttpServer {
    Q_OBJECT

public:
    static constexpr int kSignatureRefused = 401;
    static constexpr int kMalformed = 400;
    static constexpr int kBodyTooLarge = 413;
    // The largest body the app sends is a photo upload: a JPEG of quality 0.1, 300 points wide for a
    // repair (under 1 MB even for a picture 67 times as tall as wide), 1024 at most for an avatar.
    static constexpr qsizetype kBodyLimit = 4 * 1024 * 1024;
    // The most items one request may carry in all: the items of its query (a signed request's four,
    // "key", "ts", "ve" and "sign", among them), of its url-encoded form and its multipart parts; the
    // app's requests carry a few dozen at most.
    static constexpr qsizetype kFieldLimit = 1000;
    // How many of the latest requests `requests()` keeps, and how many bytes they may hold together;
    // each keeps at most kLoggedBytes of its body and as many of its decoded form or parts (see
    // RecordedRequest::cutTo).
    static constexpr qsizetype kRequestLogSize = 200;
    static constexpr qsizetype kRequestLogBytes = 32 * 1024 * 1024;
    static constexpr qsizetype kLoggedBytes = 1024 * 1024;

    explicit ApiServer(const ApiCredentials &builtIn, QObject *parent = nullptr);
    ~ApiServer() override;

    // Listens on 127.0.0.1; port 0 picks a free port. Returns the port, or 0 when it cannot listen.
    // The pages listener comes back on the port it had when the state file (see useStateFile) was last
    // used, so that the pages it gave still answer; when that port is taken, on a free one, which the
    // addresses given from then on name, saying so on the warning output with both ports. With no port
    // kept, it listens on `pagesPort` (on a free one when that is 0 or taken).
    quint16 listenLocal(quint16 port = 0, quint16 pagesPort = 0);
    quint16 port() const { return m_owner ? m_owner->port() : m_port; }
    QString baseUrl() const; // "http://127.0.0.1:<port>"
    // The port of pages and its origin ("http://127.0.0.1:<port>"); 0 while the server does not listen.
    quint16 pagesPort() const { return m_owner ? m_owner->pagesPort() : m_pagesPort; }
    QString pagesBaseUrl() const;

    // Answers `method` `path` with `reply` (or with what `handler` returns). `path` may hold a query:
    // the route then only matches requests carrying those items. `form` likewise restricts the route to
    // requests whose url-encoded form carries those fields (the envelope's "module" and "func", say).
    // Among matching routes the one with the most query and form items wins, then the one added last.
    void on(const QByteArray &method, const QString &path, const ApiReply &reply);
    void on(const QByteArray &method, const QString &path, ApiHandler handler);
    void on(const QByteArray &method, const QString &path, const TextPairs &form, const ApiReply &reply);
    void on(const QByteArray &method, const QString &path, const TextPairs &form, ApiHandler handler);
    // The same for requests whose form field "params" is the JSON text of an object holding every field
    // of `params` with the same value (the envelope's merchant, transaction or card); each counts as an
    // item when routes are weighed.
    void on(const QByteArray &method, const QString &path, const TextPairs &form, const QJsonObject &params,
            const ApiReply &reply);

    // A path whose last segment is "{id}" matches any one segment there (see RoutePath).

    // Answers every signed request for which `fault` gives a reply with that reply instead of its
    // route's (a failing server: a bad status, an empty body, a reply held back); an empty function
    // (the default) answers every request by its route again. "/1.0/ts", "/1.0/auth" and the unsigned
    // routes are never asked.
    using Fault = std::function<std::optional<ApiReply>(const RecordedRequest &request)>;
    void setFault(Fault fault) { m_fault = std::move(fault); }

    // Every request of `method` `path` (a path as for `on`, without a query) must carry each of `fields`
    // once, in its query for a GET and in its url-encoded or multipart form otherwise; else it is answered
    // with 400 and the field named. Whatever the route, a field given in the array form "name[]" or
    // "name[key]" is answered with 400 too: every field the app sends is a text.
    void requireFields(const QByteArray &method, const QString &path, const QStringList &fields);

    // A route answered without a signature, for pages and gateways that the web view and the device
    // stand-ins reach; every "/1.0/" path stays signed, so such a path is refused (false, nothing added).
    bool onUnsigned(const QByteArray &method, const QString &path, ApiHandler handler);
    // An unsigned route that answers HTML pages, on the API's port or on the port of pages: whatever
    // refuses one of its requests (no such page, a bad escape, too much, a field missing, a change that
    // cannot be kept) is a page in words too, never JSON. On the API's port, "/1.0/" paths stay signed
    // (false, nothing added).
    enum class Listener { Api, Pages };
    bool onPage(const QByteArray &method, const QString &path, ApiHandler handler,
                Listener listener = Listener::Api);

    // Every route added, in the order added (the built-in ones first), then those of an account's state
    // routes.
    QList<DeclaredRoute> routes() const;

    // Adds the routes of every sample file in `folder` and installs the built-in state routes with
    // their seeds from `folder`/state; on error adds nothing. The accounts of `folder`/state/accounts.json
    // log in (see AccountBook), and every account gets state routes of its own: a signed request acts on
    // the ones of the account its key logged in as, and one whose key logged in as none is refused with
    // AccountBook::noAccount() where it would reach them. A request to an account's unsigned route (a
    // page, a gateway) acts on the account whose state holds what it names (StateRoutes::claims: the
    // order behind a token, a page's own token), whoever signed last; when no account holds it, the
    // route answers it from a stand-in account of nobody's, which is never kept: its refusal in words,
    // changing nothing for anybody. Only kinds shared by the accounts live once. The photos residents
    // upload are served unsigned under "/photos/" (see PhotoStore), whoever asks.
    SampleLoad loadSamples(const QString &folder);
    // Installs one kind of state routes with its seed from `folder`/state; answers an error or "".
    QString addStateRoutes(std::unique_ptr<StateRoutes> routes, const QString &folder);
    // Keeps the state routes' state in the SQLite file `path` (before the samples are loaded): kinds
    // the file holds are restored from it when installed, and every request's changes are written to
    // it before its reply goes out; a request whose changes cannot be written is answered with status
    // 500 and changes nothing: neither the file nor the state in memory. The answer is a page in words
    // (the route's own ApiReply::notKept, else GatewayPages::notKept) where the route answers a page
    // (HTML: the web view's pages and gateways),
    // else {"result": 500, "reason": "服务器无法保存数据：<why>"}; neither names the file, whose path
    // goes to the server's own warning output only. Without a file the state lives in memory. A file a
    // part of which does not read whole (see StateStore::open; the kinds and the accounts tell which
    // pictures their rows name) is refused and left as it is. Answers an error or "". Each kind reads its
    // rows, every account's, when the samples are next loaded, before anything is written: a row its kind
    // does not read whole (see StateRowCheck) makes loadSamples fail with an error naming the file, the
    // row and the key path, and leaves the file as it is (the store goes back to memory). A file of an
    // earlier form is read in today's (StateForms) and, once every row reads whole, converted: its bytes
    // kept beside it first, which the warning output says (see StateStore::keepConversion).
    QString useStateFile(const QString &path);

    void setSignatureCheck(bool enabled) { m_checkSignatures = enabled; }
    // Refuses signatures whose ts is more than `seconds` away from the server's clock.
    void setClockWindow(std::optional<int> seconds);
    // The server's clock in seconds since 1970 (the real clock unless set).
    void setClock(std::function<qint64()> nowSeconds);
    qint64 now() const { return m_now(); }

    // The latest kRequestLogSize requests, oldest first.
    const QList<RecordedRequest> &requests() const { return m_requests; }
    // The bytes the kept requests hold (RecordedRequest::byteSize).
    qsizetype requestLogBytes() const { return m_requestBytes; }
    void clearRequests()
    {
        m_requests.clear();
        m_requestBytes = 0;
    }
    // The mobile number of the account `request` acts for (see AccountBook and loadSamples); empty when
    // it acts for none. An account's server answers for the listening one, so that its own routes know it
    // too.
    QString accountMobile(const RecordedRequest &request) const;
    // The accounts, for the routes that look a resident up by number or id (an account's server answers
    // the listening one's).
    const AccountBook &accountBook() const { return m_owner ? m_owner->accountBook() : m_accounts; }
    // The kind `name` that serves every account (installed on the listening server, see
    // StateRoutes::sharedByAccounts), for an account's routes that show what residents did together (a
    // vote counted); null when none is installed.
    StateRoutes *sharedKind(const QString &name) const;
    // The kind `name` of the account `mobile`'s own state routes (made when the account had none yet),
    // for a change that reaches another resident (a coupon given): it is kept, or taken back, with the
    // request's own; null for a number of no account.
    StateRoutes *accountKind(const QString &mobile, const QString &name);
    // The pictures residents upload, kept in the state file's table of pictures (see StateStore) by the
    // address they are served at: a picture added or dropped is written with the request's change, or
    // taken back with it. An account's server keeps them in the listening one's store.
    void keepPicture(const QString &path, const QByteArray &jpeg);
    void dropPicture(const QString &path);
    // Answers GET "<prefix>{id}", unsigned, with the picture kept under the request's path, as a JPEG;
    // 404 in words when there is none.
    void servePictures(const QString &prefix);
    // Writes the replies held back (ApiReply::heldBack) for requests of `path` (without a query), in the
    // order the requests came; answers how many were written (none to a client that has gone).
    int releaseHeld(const QString &path);
    // How many replies are held back for requests of `path`.
    int heldCount(const QString &path) const;

    const QList<ApiCredentials> &issuedCredentials() const { return m_issued; }
    // Accepts signatures made with a pair issued earlier (by a previous run of the server, say).
    void acceptIssued(const ApiCredentials &credentials);

signals:
    void requestRecorded(const server::RecordedRequest &request);

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override;
    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override;

private:
    struct Route {
        qint64 rank = 0; // the order routes were added in; an account's routes share one
        QByteArray method;
        RoutePath path;
        bool needsSignature = true;
        bool page = false;  // it answers HTML, and so do its refusals
        bool pages = false; // it answers on the port of pages
        TextPairs query;
        TextPairs form;
        QJsonObject params;
        ApiHandler handler;
    };

    struct HeldReply {
        QString path;
        std::shared_ptr<QHttpServerResponder> responder;
        ApiReply reply;
        QPointer<QTcpSocket> socket;
    };

    struct FieldRule {
        QByteArray method;
        RoutePath path;
        QStringList fields;
    };

    ApiReply answer(RecordedRequest &request);
    // Adds the request to the log (see requests()) and tells who listens.
    void keep(RecordedRequest &recorded);
    // Records a request whose body WireTargets refused by its head; answers the HTTP response it gets.
    QByteArray refuseBody(const WireTargets::Head &head, bool toPages);
    // Why the request's fields do not fit; empty when they do.
    QString fieldRefusal(const RecordedRequest &request) const;
    // The route that answers `request`: this server's own or that of `account`, the server of the
    // account the request acts for (null for none: an account's route then answers the refusal).
    const Route *routeFor(const RecordedRequest &request, const ApiServer *account) const;
    const Route *ownRouteFor(const RecordedRequest &request) const;
    // The default account's server, whose routes stand for every account's; null before the samples.
    const ApiServer *standIn() const;
    // Whether `accounts`, an account's route for a request, answers it rather than `own`, this server's.
    bool accountWins(const Route *own, const Route *accounts) const;
    // The server of the account `request` acts for (noting, for a page, which account claimed it); null
    // for none.
    ApiServer *actingAccount(RecordedRequest &request);
    // The number of the first account whose kinds claim `request`, asked in turn; empty for none.
    QString claimant(const RecordedRequest &request);
    ApiServer &account(const QString &mobile);
    // The stand-in account of nobody's that answers a page no account claims; never kept.
    ApiServer &nobody();
    // Opens a listener on `port` (0: a free one) and lets this server answer its requests; null when it
    // cannot listen.
    WireTargets *openListener(quint16 port, bool pages);
    // A server of `mobile`'s own state routes, each kind restored from what `savedState` gives for its key.
    std::unique_ptr<ApiServer>
    makeAccount(const QString &mobile,
                const std::function<std::optional<QJsonObject>(const QString &key)> &savedState);
    QString storeKey(const QString &mobile, const QString &kind) const;
    // The picture kept under `path` as a JPEG reply; 404 in words when there is none.
    ApiReply keptPicture(const QString &path);
    ApiReply answerForAccount(const QString &mobile, const RecordedRequest &request);
    ApiReply timestamp(const RecordedRequest &request) const;
    ApiReply issueCredentials();
    void install(std::unique_ptr<StateRoutes> routes, const QJsonObject &seed);
    // Adds a route; answers it.
    Route &addRoute(const QByteArray &method, const QString &path, const TextPairs &form, ApiHandler handler);
    // Writes what changed to the store in one transaction; answers an error, or "".
    QString saveState();
    void warnNotKept(const QString &error) const;
    // What a request whose change cannot be kept is answered in place of `answered`, its route's reply.
    static ApiReply notKeptReply(const ApiReply &answered, const QString &error);
    // Puts the state in memory back to what the store holds, after a save that failed.
    void rollBack(const AccountBook &accountsBefore);

    SignatureCheck m_signatures;
    bool m_checkSignatures = true;
    StateStore m_store;
    bool m_rowsUnread = false;    // the kinds have not yet read the rows of the state file (see loadSamples)
    ApiServer *m_owner = nullptr; // the listening server, for an account's server
    std::optional<int> m_clockWindow;
    Fault m_fault;
    std::function<qint64()> m_now;
    QList<Route> m_routes;
    qint64 m_nextRank = 0;
    AccountBook m_accounts;
    // Each account's own state routes, installed on a server of their own that never listens.
    std::map<QString, std::unique_ptr<ApiServer>> m_accountServers;
    std::vector<std::pair<QString, QJsonObject>> m_accountSeeds; // kind → its sample seed
    std::vector<std::unique_ptr<ApiServer>> m_replacedAccounts;
    QSet<QString> m_restored; // the store keys an account's kind or the accounts were restored from
    qint64 m_accountRank = -1;
    std::unique_ptr<ApiServer> m_nobody; // see nobody()
    // Answers a request that reaches an account's signed route while acting for none.
    Route m_noAccount;
    QList<FieldRule> m_fieldRules;
    std::vector<std::unique_ptr<StateRoutes>> m_state;
    // Kinds installed again since: kept alive for the routes that may still name them, never saved.
    std::vector<std::unique_ptr<StateRoutes>> m_replaced;
    QList<RecordedRequest> m_requests;
    qsizetype m_requestBytes = 0;
    QList<ApiCredentials> m_issued;
    QList<HeldReply> m_held;
    WireTargets *m_wire = nullptr;      // owned as a child
    WireTargets *m_pagesWire = nullptr; // the port of pages' listener, owned as a child
    quint16 m_port = 0;
    quint16 m_pagesPort = 0;
};

} // namespace server
