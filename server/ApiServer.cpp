/*
 * Answers the local API's HTTP requests: each one is recorded into a RecordedRequest, matched
 * against this server's routes and those of the account it acts for, checked for size, form shape,
 * signature, injected faults and required fields, and then handed to its route's handler. After
 * the answer, the account book notes the reply, every state kind is saved to the store, and a save
 * that fails rolls the kinds and accounts back and turns the reply into a 500. Each account has
 * its own ApiServer made by makeAccount, which owns that account's state kinds and forwards
 * account, picture and clock questions to its owner. useStateFile comes before loadSamples, which
 * checks and converts the opened file's rows once before installing the sample, shared and account
 * routes. The reply is then written at once, after its delay, or when releaseHeld names its path.
 */
#include "server/ApiServer.h"

#include "server/BodyDecoding.h"
#include "server/CommunityRoutes.h"
#include "server/GatewayPages.h"
#include "server/PhotoStore.h"
#include "server/SampleFiles.h"
#include "server/StateForms.h"
#include "server/StateRowCheck.h"
#include "server/WireTargets.h"

#include <QDateTime>
#include <QDir>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QRandomGenerator>
#include <QTcpSocket>
#include <QTimer>
#include <algorithm>

namespace server {

namespace {

// Both paths are answered without a signature check (see answer), since a client asks them before
// it holds a signing pair.
const QString kTimestampPath = QStringLiteral("/1.0/ts");
const QString kAuthPath = QStringLiteral("/1.0/auth");
// The store's row of the port of pages, kept so that the pages given keep answering after a restart.
const QString kPagesKey = QStringLiteral("pages");

// Gives the uppercase names that addRoute stores route methods under, so ownRouteFor can compare
// them directly; any method not listed becomes "UNKNOWN", which matches only a route declared with
// that name.
QByteArray methodName(QHttpServerRequest::Method method)
{
    switch (method) {
    case QHttpServerRequest::Method::Get:
        return "GET";
    case QHttpServerRequest::Method::Put:
        return "PUT";
    case QHttpServerRequest::Method::Delete:
        return "DELETE";
    case QHttpServerRequest::Method::Post:
        return "POST";
    case QHttpServerRequest::Method::Head:
        return "HEAD";
    case QHttpServerRequest::Method::Options:
        return "OPTIONS";
    case QHttpServerRequest::Method::Patch:
        return "PATCH";
    case QHttpServerRequest::Method::Connect:
        return "CONNECT";
    case QHttpServerRequest::Method::Trace:
        return "TRACE";
    default:
        return "UNKNOWN";
    }
}

// Each character is drawn on its own from the system generator; bounded(n) gives 0..n-1, so
// "0123456789" with length 6 gives six digits.
QString randomText(const QString &alphabet, int length)
{
    QString text;
    for (int i = 0; i < length; ++i)
        text += alphabet.at(QRandomGenerator::system()->bounded(int(alphabet.size())));
    return text;
}

// The status line, the reply's headers, its length and its body: what the responder's one-call write sends,
// whose header list is fixed where it is written, so the headers that depend on the reply go one by one.
void writeReply(QHttpServerResponder &responder, const ApiReply &reply)
{
    // The numeric status is cast straight to the responder's enum, so routes may answer codes of
    // their own such as kBodyTooLarge.
    responder.writeStatusLine(QHttpServerResponder::StatusCode(reply.status));
    if (!reply.contentType.isEmpty())
        responder.writeHeader(QByteArrayLiteral("Content-Type"), reply.contentType);
    if (reply.noStore)
        responder.writeHeader(QByteArrayLiteral("Cache-Control"), QByteArrayLiteral("no-store"));
    // Always written, as "0" for an empty body, so the client never has to wait for the connection
    // to close to find the end of the body.
    responder.writeHeader(QByteArrayLiteral("Content-Length"), QByteArray::number(reply.body.size()));
    responder.writeBody(reply.body);
}

// Writes the reply unless the client has closed the connection; answers whether it did.
bool writeIfConnected(QHttpServerResponder &responder, const ApiReply &reply,
                      const QPointer<QTcpSocket> &socket)
{
    // The QPointer is null once the socket is deleted, and the state check covers a socket that
    // still exists but has been closed by the client.
    if (!socket || socket->state() != QAbstractSocket::ConnectedState)
        return false;
    writeReply(responder, reply);
    return true;
}

// The target as it came over the wire when `wire` (noted for this request) is one in printable ASCII, else
// the parser's form, percent-encoded.
QString targetOf(const QUrl &url, const QByteArray &wire)
{
    QByteArray target = wire;
    if (target.startsWith("http://") || target.startsWith("https://")) {
        const qsizetype path = target.indexOf('/', target.indexOf("//") + 2);
        target = path < 0 ? QByteArrayLiteral("/") : target.mid(path);
    }
    const QUrl sent = QUrl::fromEncoded(target);
    // char is signed, so any byte of 0x80 or above is negative and fails the first test, along
    // with spaces and control bytes.
    const bool printable =
        std::all_of(target.cbegin(), target.cend(), [](char c) { return c > ' ' && c < 0x7f; });
    // Falls back to the parser's form when the noted bytes are not printable, are not origin-form,
    // or decode to a path or query other than the one the parser saw; "/a%20b" is kept as it was
    // sent, because it decodes to the same "/a b".
    if (!printable || !target.startsWith('/') ||
        sent.path(QUrl::FullyDecoded) != url.path(QUrl::FullyDecoded) ||
        sent.query(QUrl::FullyEncoded) != url.query(QUrl::FullyEncoded)) {
        const QString encodedPath = url.path(QUrl::FullyEncoded);
        return url.hasQuery() ? encodedPath + QLatin1Char('?') + url.query(QUrl::FullyEncoded) : encodedPath;
    }
    return QString::fromLatin1(target);
}

// Turns the parsed request into the form the routes and the request log read; the query is decoded
// whatever the body turns out to be.
RecordedRequest record(const QHttpServerRequest &request, const QByteArray &wireTarget)
{
    RecordedRequest recorded;
    const QUrl url = request.url();
    recorded.method = methodName(request.method());
    recorded.path = url.path(QUrl::FullyDecoded);
    recorded.target = targetOf(url, wireTarget);
    const QByteArray query = url.query(QUrl::FullyEncoded).toUtf8();
    recorded.query = decodeForm(query);
    recorded.wellFormed = isWellFormedForm(query);
    recorded.headers = request.headers();
    recorded.body = request.body();
    recorded.bodySize = recorded.body.size();
    const QByteArray contentType = recorded.header("Content-Type");
    // Media types are compared in lower case and by prefix, so "Multipart/Form-Data; boundary=x"
    // counts as multipart.
    const bool form = contentType.toLower().startsWith("application/x-www-form-urlencoded");
    const bool multipart = contentType.toLower().startsWith("multipart/form-data");
    // Counted before anything is decoded: a body of many small fields takes far more memory decoded.
    const qsizetype fields =
        formItemCount(query) + (form        ? formItemCount(recorded.body)
                                : multipart ? multipartPartCount(contentType, recorded.body)
                                            : 0);
    // An oversized request keeps its raw body but leaves form and parts empty; wellFormed then
    // reflects the query only, and answer refuses the request as oversized before it looks at
    // anything else.
    recorded.oversized = recorded.body.size() > ApiServer::kBodyLimit || fields > ApiServer::kFieldLimit;
    if (recorded.oversized)
        return recorded;
    if (form) {
        recorded.form = decodeForm(recorded.body);
        recorded.wellFormed = recorded.wellFormed && isWellFormedForm(recorded.body);
    } else if (multipart) {
        const std::optional<QList<RecordedPart>> parts = decodeMultipart(contentType, recorded.body);
        // A body that fails to decode as multipart leaves no parts and marks the request as not
        // well formed, which answer refuses with kMalformed.
        recorded.parts = parts.value_or(QList<RecordedPart>());
        recorded.wellFormed = recorded.wellFormed && parts.has_value();
    }
    return recorded;
}

} // namespace

// The built-in pair is accepted from the start, and the clock reads wall-clock seconds until
// setClock replaces it; these two routes are the ones makeAccount clears from an account's server.
ApiServer::ApiServer(const ApiCredentials &builtIn, QObject *parent)
    : QAbstractHttpServer(parent), m_signatures(builtIn),
      m_now([] { return QDateTime::currentSecsSinceEpoch(); })
{
    on("GET", kTimestampPath, [this](const RecordedRequest &request) { return timestamp(request); });
    on("POST", kAuthPath, [this](const RecordedRequest &) { return issueCredentials(); });
}

ApiServer::~ApiServer() = default;

// Returns 0 when the API port cannot be opened. The pages' port is chosen in this order: the one
// kept in the store's "pages" row, then `pagesPort`, then any free port; so if a kept 8081 is now
// taken, a new port is opened, a warning names it, and saveState keeps it for the next run.
quint16 ApiServer::listenLocal(quint16 port, quint16 pagesPort)
{
    m_wire = openListener(port, false);
    if (!m_wire)
        return 0;
    m_port = m_wire->serverPort();
    const quint16 kept =
        quint16(m_store.load(kPagesKey).value_or(QJsonObject()).value(QStringLiteral("port")).toInt());
    const quint16 wanted = kept != 0 ? kept : pagesPort;
    // A wanted port of 0 opens nothing here, so the line below takes whatever free port the system
    // gives.
    m_pagesWire = wanted != 0 ? openListener(wanted, true) : nullptr;
    if (!m_pagesWire)
        m_pagesWire = openListener(0, true);
    m_pagesPort = m_pagesWire ? m_pagesWire->serverPort() : 0;
    // The pages given before name the kept port, which no longer answers them: say which took its place.
    if (kept != 0 && m_pagesPort != 0 && m_pagesPort != kept)
        qWarning("halvio-server: the pages' port %u kept in %s is taken; listening on %u instead",
                 unsigned(kept), qPrintable(m_store.path()), unsigned(m_pagesPort));
    if (const QString error = saveState(); !error.isEmpty())
        warnNotKept(error);
    return m_port;
}

// A listener that cannot listen is deleted by the unique_ptr; one that listens is released only
// after bind, and the raw pointer is handed back.
WireTargets *ApiServer::openListener(quint16 port, bool pages)
{
    auto wire = std::make_unique<WireTargets>(this);
    if (!wire->listen(QHostAddress::LocalHost, port))
        return nullptr;
    // A request whose declared body is over kBodyLimit is answered by refuseBody before the body
    // is read; `pages` tells it which listener the request came to.
    wire->refuseBodiesOver(kBodyLimit,
                           [this, pages](const WireTargets::Head &head) { return refuseBody(head, pages); });
    bind(wire.get());
    return wire.release();
}

QString ApiServer::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(port());
}

QString ApiServer::pagesBaseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(pagesPort());
}

// Every overload of on ends in addRoute; those without a form give an empty one, which any request
// carries.
void ApiServer::on(const QByteArray &method, const QString &path, const ApiReply &reply)
{
    on(method, path, TextPairs(), reply);
}

void ApiServer::on(const QByteArray &method, const QString &path, ApiHandler handler)
{
    on(method, path, TextPairs(), std::move(handler));
}

void ApiServer::on(const QByteArray &method, const QString &path, const TextPairs &form,
                   const ApiReply &reply)
{
    on(method, path, form, [reply](const RecordedRequest &) { return reply; });
}

void ApiServer::on(const QByteArray &method, const QString &path, const TextPairs &form, ApiHandler handler)
{
    addRoute(method, path, form, std::move(handler));
}

// Splits a "?" in the path into pairs that a request must carry: "/x?a=1&b=2" gives the path "/x"
// and the pairs a=1 and b=2. Ranks grow with each route and settle ties in accountWins. The
// returned reference is into m_routes, so it is valid only until the next route is added.
ApiServer::Route &ApiServer::addRoute(const QByteArray &method, const QString &path, const TextPairs &form,
                                      ApiHandler handler)
{
    Route route;
    route.form = form;
    route.method = method.toUpper();
    const qsizetype question = path.indexOf(QLatin1Char('?'));
    route.path = RoutePath(question < 0 ? path : path.left(question));
    if (question >= 0)
        route.query = decodeForm(path.mid(question + 1).toUtf8());
    route.handler = std::move(handler);
    route.rank = m_nextRank++;
    m_routes.append(std::move(route));
    return m_routes.last();
}

// The params are set on the route just appended by the call above, which is the last one in
// m_routes.
void ApiServer::on(const QByteArray &method, const QString &path, const TextPairs &form,
                   const QJsonObject &params, const ApiReply &reply)
{
    on(method, path, form, reply);
    m_routes.last().params = params;
}

// The account routes listed are the default account's only, which stand in for every account's
// routes.
QList<DeclaredRoute> ApiServer::routes() const
{
    QList<DeclaredRoute> declared;
    for (const Route &route : m_routes)
        declared.append(DeclaredRoute{route.method, route.path.pattern(), route.query, route.form,
                                      route.params, route.needsSignature});
    const auto account = m_accountServers.find(m_accounts.defaultMobile());
    if (account != m_accountServers.end())
        declared += account->second->routes();
    return declared;
}

void ApiServer::requireFields(const QByteArray &method, const QString &path, const QStringList &fields)
{
    m_fieldRules.append(FieldRule{method.toUpper(), RoutePath(path), fields});
}

// Paths under "/1.0/" are refused and nothing is added, so every API route keeps its signature
// check; the caller learns this from the false it gets back.
bool ApiServer::onUnsigned(const QByteArray &method, const QString &path, ApiHandler handler)
{
    if (path.startsWith(QStringLiteral("/1.0/")))
        return false;
    addRoute(method, path, {}, std::move(handler)).needsSignature = false;
    return true;
}

// The "/1.0/" rule holds only on the API listener; a page served on the pages' listener may take
// any path.
bool ApiServer::onPage(const QByteArray &method, const QString &path, ApiHandler handler, Listener listener)
{
    if (listener == Listener::Api && path.startsWith(QStringLiteral("/1.0/")))
        return false;
    Route &route = addRoute(method, path, {}, std::move(handler));
    route.needsSignature = false;
    route.page = true;
    route.pages = listener == Listener::Pages;
    return true;
}

namespace {

// What the conversion of an earlier form needs of the samples: the default account's number, each sample
// resident's name by number, from the property fees' seed, and his user id, from the accounts' seed.
StateForms::Samples formSamples(const QJsonObject &accountSeed,
                                const std::vector<std::pair<QString, QJsonObject>> &seeds)
{
    // The number ids are taken from every sample account of the accounts' seed; firstRepairId
    // stays 1 when the repairs seed names none.
    StateForms::Samples samples{accountSeed.value(QStringLiteral("defaultMobile")).toString(), {}, {}};
    const QJsonObject accounts = accountSeed.value(QStringLiteral("accounts")).toObject();
    for (auto it = accounts.constBegin(); it != accounts.constEnd(); ++it)
        samples.ids.insert(it.key(), it.value().toObject().value(QStringLiteral("id")).toString());
    for (const auto &[kind, seed] : seeds) {
        if (kind == QLatin1String("repairs"))
            samples.firstRepairId = seed.value(QStringLiteral("firstOrderId")).toInteger(1);
        if (kind != QLatin1String("propertyfee"))
            continue;
        const QJsonObject residents = seed.value(QStringLiteral("residents")).toObject();
        for (auto it = residents.constBegin(); it != residents.constEnd(); ++it)
            samples.names.insert(it.key(), it.value()
                                               .toObject()
                                               .value(QStringLiteral("login"))
                                               .toObject()
                                               .value(QStringLiteral("name"))
                                               .toString());
    }
    return samples;
}

} // namespace

// Reads the sample folder, the seed of every built-in kind and the accounts' seed. Any error
// clears the files and returns before a single route is added, so a failed load leaves the routes
// as they were.
SampleLoad ApiServer::loadSamples(const QString &folder)
{
    SampleLoad load = loadSampleFolder(folder);
    if (!load.error.isEmpty())
        return load;
    std::vector<std::unique_ptr<StateRoutes>> kinds = builtInStateRoutes();
    std::vector<QJsonObject> seeds(kinds.size());
    for (size_t i = 0; i < kinds.size(); ++i) {
        load.error = readStateSeed(kinds[i]->name(), folder, &seeds[i]);
        if (!load.error.isEmpty()) {
            load.files.clear();
            return load;
        }
    }
    QJsonObject accountSeed;
    load.error = readStateSeed(AccountBook::name(), folder, &accountSeed);
    if (!load.error.isEmpty()) {
        load.files.clear();
        return load;
    }
    // Every row of a state file just opened is read by its kind before any is taken or anything written:
    // a row that does not read whole would be written over with what the kind made of it.
    if (m_rowsUnread) {
        m_rowsUnread = false;
        // A separate book is seeded only for the row check, so m_accounts is not touched until its
        // own load further down.
        AccountBook seeded;
        seeded.load(accountSeed, CommunityPlaces(load.files));
        std::vector<std::pair<QString, QJsonObject>> named;
        for (size_t i = 0; i < kinds.size(); ++i)
            named.emplace_back(kinds[i]->name(), seeds[i]);
        // A file of an earlier form is read in today's, and converted once every row of it reads whole.
        QString refusal;
        // Only an older form is converted; when rows() fails, its refusal text is set and the
        // check below is skipped.
        if (m_store.form() < StateForms::current()) {
            std::optional<QMap<QString, QJsonObject>> rows = m_store.rows(&refusal);
            if (rows) {
                StateForms::convert(*rows, m_store.form(), formSamples(accountSeed, named));
                m_store.stage(*rows);
            }
        }
        // The check reads the rows as they are now staged, the converted ones when a conversion
        // took place.
        if (refusal.isEmpty())
            refusal = StateRowCheck(seeded, std::move(named)).check(m_store);
        QString kept;
        if (refusal.isEmpty()) {
            const int form = m_store.form();
            if (const QString error = m_store.keepConversion(&kept); !error.isEmpty())
                refusal =
                    QStringLiteral("its form could not be converted, so it is left as it was: %1").arg(error);
            else if (!kept.isEmpty())
                qWarning("halvio-server: the state file %s is of an earlier form (%s); its bytes are kept in "
                         "%s, and it is converted to form %d",
                         qPrintable(m_store.path()),
                         qPrintable(form == 0 ? QStringLiteral("it carries no form number")
                                              : QStringLiteral("form %1").arg(form)),
                         qPrintable(kept), StateForms::current());
        }
        // On a refusal the store is opened with no path, the case warnNotKept reports as "memory",
        // and no sample route has been added yet.
        if (!refusal.isEmpty()) {
            load.error = QStringLiteral("cannot open the state file %1: %2").arg(m_store.path(), refusal);
            load.files.clear();
            m_store.open(QString());
            return load;
        }
    }
    // Each sample route is registered along with its required fields; the query part of its path
    // is dropped for the field rule, since RoutePath matches the path alone.
    for (const SampleFile &file : load.files) {
        for (const SampleRoute &route : file.routes) {
            on(route.method, route.path, route.form, route.params, route.reply);
            if (!route.fields.isEmpty())
                requireFields(route.method, route.path.section(QLatin1Char('?'), 0, 0), route.fields);
        }
    }
    const CommunityPlaces places(load.files);
    CommunityRoutes::install(*this, places);
    // Loaded again, every account starts from the seeds again; the earlier copies stay alive, unused.
    for (auto &[mobile, server] : m_accountServers)
        m_replacedAccounts.push_back(std::move(server));
    m_accountServers.clear();
    if (m_nobody)
        m_replacedAccounts.push_back(std::move(m_nobody));
    m_accountSeeds.clear();
    // A shared kind is installed on this server; any other kind's seed is kept for makeAccount,
    // which installs a copy on each account's server.
    for (size_t i = 0; i < kinds.size(); ++i) {
        if (kinds[i]->sharedByAccounts())
            install(std::move(kinds[i]), seeds[i]);
        else
            m_accountSeeds.emplace_back(kinds[i]->name(), seeds[i]);
    }
    // The accounts' own routes rank after the sample files and the shared kinds, and before the
    // account routes and whatever is added later.
    m_accountRank = m_nextRank++;
    m_accounts.load(accountSeed, places);
    // The accounts' saved row is taken back only the first time in a run; after that, a reload
    // starts them from the seed.
    if (const std::optional<QJsonObject> saved = m_store.load(AccountBook::name());
        saved && !m_restored.contains(AccountBook::name())) {
        m_accounts.restore(*saved);
    }
    m_restored.insert(AccountBook::name());
    m_accounts.install(*this, [this](const QString &mobile, const RecordedRequest &request) {
        return answerForAccount(mobile, request);
    });
    servePictures(PhotoStore::kPrefix);
    // The default account's routes stand for every account's where a request acts for none.
    account(m_accounts.defaultMobile());
    m_noAccount.handler = [](const RecordedRequest &) { return AccountBook::noAccount(); };
    if (const QString error = saveState(); !error.isEmpty())
        warnNotKept(error);
    for (const QString &files : sampleFileFolders(folder))
        serveFiles(*this, files);
    serveSite(*this, QDir(folder).filePath(QStringLiteral("site")));
    return load;
}

// A seed that cannot be read is returned as the error, and nothing is installed.
QString ApiServer::addStateRoutes(std::unique_ptr<StateRoutes> routes, const QString &folder)
{
    QJsonObject seed;
    const QString error = readStateSeed(routes->name(), folder, &seed);
    if (!error.isEmpty())
        return error;
    install(std::move(routes), seed);
    return {};
}

// When a kind is installed a second time, the earlier copy's saved row is not restored into the
// new copy, which starts from its seed; saveState right after it writes the new copy's state over
// that row.
void ApiServer::install(std::unique_ptr<StateRoutes> routes, const QJsonObject &seed)
{
    // A kind installed again in the same run starts from its seed: what the store holds of it is the
    // earlier copy's, which the new one replaces. Only a kind's first install takes back an earlier run's.
    // The earlier copy is no longer saved, but stays alive: routes it installed may still name it.
    const auto earlier = std::find_if(m_state.begin(), m_state.end(),
                                      [&routes](const auto &kind) { return kind->name() == routes->name(); });
    const bool again = earlier != m_state.end();
    if (again) {
        m_replaced.push_back(std::move(*earlier));
        m_state.erase(earlier);
    }
    routes->install(*this, seed);
    if (!again) {
        if (const std::optional<QJsonObject> saved = m_store.load(routes->name()))
            routes->restore(*saved);
    }
    m_state.push_back(std::move(routes));
    if (const QString error = saveState(); !error.isEmpty())
        warnNotKept(error);
}

// Account servers are made on first use; the loader restores each store key only for the first
// copy made in the run, so an account made again after loadSamples starts from its seeds.
ApiServer &ApiServer::account(const QString &mobile)
{
    const auto found = m_accountServers.find(mobile);
    if (found != m_accountServers.end())
        return *found->second;
    // As for the shared kinds, only the first copy of a kind takes back what an earlier run kept.
    auto server = makeAccount(mobile, [this](const QString &key) {
        std::optional<QJsonObject> saved = m_store.load(key);
        if (m_restored.contains(key))
            saved.reset();
        m_restored.insert(key);
        return saved;
    });
    return *m_accountServers.emplace(mobile, std::move(server)).first->second;
}

ApiServer &ApiServer::nobody()
{
    if (!m_nobody)
        m_nobody = makeAccount(QString(), [](const QString &) { return std::nullopt; });
    return *m_nobody;
}

// The account's clock calls the owner's m_now through `this`, so a later setClock on the owner
// reaches every account. A kind with no entry in m_accountSeeds (a shared one) is skipped, and
// each installed kind gets the account's own seed from seedFor before its saved row, under
// storeKey, is restored.
std::unique_ptr<ApiServer>
ApiServer::makeAccount(const QString &mobile,
                       const std::function<std::optional<QJsonObject>(const QString &key)> &savedState)
{
    auto server = std::make_unique<ApiServer>(ApiCredentials{});
    server->m_owner = this;
    server->m_routes.clear(); // its requests come through this server, which answers "ts" and "auth"
    server->m_now = [this] { return m_now(); };
    for (std::unique_ptr<StateRoutes> &kind : builtInStateRoutes()) {
        const auto seed = std::find_if(m_accountSeeds.cbegin(), m_accountSeeds.cend(),
                                       [&kind](const auto &entry) { return entry.first == kind->name(); });
        if (seed == m_accountSeeds.cend())
            continue;
        kind->install(*server, m_accounts.seedFor(mobile, kind->name(), seed->second));
        if (const std::optional<QJsonObject> saved = savedState(storeKey(mobile, kind->name())))
            kind->restore(*saved);
        server->m_state.push_back(std::move(kind));
    }
    return server;
}

// An account's server asks its owner. A page request already tied to an account by actingAccount
// keeps that account; any other request goes by its key, and there is none before loadSamples has
// set m_accountRank.
QString ApiServer::accountMobile(const RecordedRequest &request) const
{
    if (m_owner)
        return m_owner->accountMobile(request);
    if (request.pageAccount)
        return *request.pageAccount;
    return m_accountRank < 0 ? QString() : m_accounts.accountOf(request);
}

StateRoutes *ApiServer::sharedKind(const QString &name) const
{
    if (m_owner)
        return m_owner->sharedKind(name);
    const auto found = std::find_if(m_state.cbegin(), m_state.cend(), [&name](const auto &kind) {
        return kind->name() == name && kind->sharedByAccounts();
    });
    return found == m_state.cend() ? nullptr : found->get();
}

// Returns null for a number with no account; for a known number, it makes that account's server if
// none exists yet.
StateRoutes *ApiServer::accountKind(const QString &mobile, const QString &name)
{
    if (m_owner)
        return m_owner->accountKind(mobile, name);
    if (m_accountRank < 0 || !m_accounts.resident(mobile))
        return nullptr;
    const std::vector<std::unique_ptr<StateRoutes>> &kinds = account(mobile).m_state;
    const auto found = std::find_if(kinds.cbegin(), kinds.cend(),
                                    [&name](const auto &kind) { return kind->name() == name; });
    return found == kinds.cend() ? nullptr : found->get();
}

ApiServer *ApiServer::actingAccount(RecordedRequest &request)
{
    if (m_accountRank < 0)
        return nullptr;
    // An account's page acts for the account that holds what it names, never by a key it may carry:
    // nothing checks the signature of an unsigned route's request.
    const Route *page = account(m_accounts.defaultMobile()).ownRouteFor(request);
    if (accountWins(ownRouteFor(request), page) && !page->needsSignature) {
        request.pageAccount = claimant(request);
        // A page that no account claims is answered by the nobody server, whose loader never gives
        // a saved row, so it answers from the seeds alone.
        return request.pageAccount->isEmpty() ? &nobody() : &account(*request.pageAccount);
    }
    const QString mobile = m_accounts.accountOf(request);
    return mobile.isEmpty() ? nullptr : &account(mobile);
}

// The first number in mobiles() order whose kinds claim the request wins; each account asked along
// the way has its server made if it had none.
QString ApiServer::claimant(const RecordedRequest &request)
{
    for (const QString &mobile : m_accounts.mobiles()) {
        const ApiServer &server = account(mobile);
        if (std::any_of(server.m_state.cbegin(), server.m_state.cend(),
                        [&request](const auto &kind) { return kind->claims(request); }))
            return mobile;
    }
    return {};
}

// Pictures live only in the top server's store, so an account's server hands them up to its owner.
void ApiServer::keepPicture(const QString &path, const QByteArray &jpeg)
{
    if (m_owner)
        m_owner->keepPicture(path, jpeg);
    else
        m_store.keepPicture(path, jpeg);
}

void ApiServer::dropPicture(const QString &path)
{
    if (m_owner)
        m_owner->dropPicture(path);
    else
        m_store.dropPicture(path);
}

void ApiServer::servePictures(const QString &prefix)
{
    onUnsigned("GET", prefix + QStringLiteral("{id}"),
               [this](const RecordedRequest &request) { return keptPicture(request.path); });
}

// A path the store does not hold gets a JSON 404; a held one is answered with the raw bytes as
// image/jpeg, which handleRequest leaves unchanged by the origin replacement.
ApiReply ApiServer::keptPicture(const QString &path)
{
    if (m_owner)
        return m_owner->keptPicture(path);
    const std::optional<QByteArray> jpeg = m_store.picture(path);
    if (!jpeg)
        return ApiReply::failure(404, QStringLiteral("图片不存在"), 404);
    ApiReply reply;
    reply.body = *jpeg;
    reply.contentType = "image/jpeg";
    return reply;
}

// For kind "repairs", the default account's key is "repairs", and another account M gets
// "repairs@M"; useStateFile cuts at the '@' to find the kind.
QString ApiServer::storeKey(const QString &mobile, const QString &kind) const
{
    // The default account keeps the plain names, which a file of one resident's state holds.
    return mobile == m_accounts.defaultMobile() ? kind : kind + QLatin1Char('@') + mobile;
}

// Called by the account book after a log-in has bound the key, so the log-in is answered by the
// new account's own route; a request none of its routes match gets a JSON 404.
ApiReply ApiServer::answerForAccount(const QString &mobile, const RecordedRequest &request)
{
    const Route *route = account(mobile).ownRouteFor(request);
    if (!route)
        return ApiReply::failure(
            404, QStringLiteral("未知接口：%1 %2").arg(QString::fromLatin1(request.method), request.path),
            404);
    return route->handler(request);
}

// Kinds with empty saved state are left out; the rows go in this order: shared kinds, accounts,
// pages' port, then each account's kinds. The store's error text is returned, and it is empty when
// the write succeeded.
QString ApiServer::saveState()
{
    QList<QPair<QString, QJsonObject>> states;
    const auto add = [&states](const QString &key, QJsonObject saved) {
        if (!saved.isEmpty())
            states.append({key, std::move(saved)});
    };
    for (const std::unique_ptr<StateRoutes> &kind : m_state)
        add(kind->name(), kind->saved());
    if (m_accountRank >= 0)
        add(AccountBook::name(), m_accounts.saved());
    if (m_pagesPort != 0)
        add(kPagesKey, QJsonObject{{QStringLiteral("port"), m_pagesPort}});
    for (const auto &[mobile, server] : m_accountServers) {
        for (const std::unique_ptr<StateRoutes> &kind : server->m_state)
            add(storeKey(mobile, kind->name()), kind->saved());
    }
    return m_store.save(states);
}

void ApiServer::warnNotKept(const QString &error) const
{
    // The file's place on the machine is for the server's own output, never for a reply.
    qWarning("halvio-server: cannot keep the state in %s: %s",
             qPrintable(m_store.path().isEmpty() ? QStringLiteral("memory") : m_store.path()),
             qPrintable(error));
}

// An HTML reply is replaced by a 500 page, its own notKept page when it has one; any other reply
// becomes a JSON failure whose result and status are both 500.
ApiReply ApiServer::notKeptReply(const ApiReply &answered, const QString &error)
{
    if (answered.contentType.startsWith("text/html"))
        return ApiReply::page(answered.notKept.isEmpty() ? GatewayPages::notKept() : answered.notKept, 500);
    return ApiReply::failure(500, QStringLiteral("服务器无法保存数据：") + error, 500);
}

// Pictures kept since the last write are discarded first. Only a kind whose state differs from a
// row the store wrote is restored from that row.
void ApiServer::rollBack(const AccountBook &accountsBefore)
{
    // What the store last wrote is the state before the request: every request's change is written, or
    // taken back here. A kind never written keeps what it has.
    m_store.discardPictures();
    const auto changed = [this](const QString &key, const QJsonObject &saved) {
        const std::optional<QJsonObject> written = m_store.written(key);
        return !saved.isEmpty() && written && *written != saved;
    };
    for (const std::unique_ptr<StateRoutes> &kind : m_state) {
        if (changed(kind->name(), kind->saved()))
            kind->restore(*m_store.written(kind->name()));
    }
    m_accounts = accountsBefore;
    // An account's kinds lean on each other and add routes as they go: a changed account is made again
    // from its seeds and what was written, as the next run would make it. An account the store never
    // read nor wrote (made by this request, maybe while the file could not be read) is dropped, to be
    // made from the store again when next asked. The earlier copies stay alive, unused, as after
    // loadSamples.
    for (auto it = m_accountServers.begin(); it != m_accountServers.end();) {
        const QString &mobile = it->first;
        std::unique_ptr<ApiServer> &server = it->second;
        const auto kinds = [&](const auto &test) {
            return std::any_of(server->m_state.cbegin(), server->m_state.cend(),
                               [&](const auto &kind) { return test(storeKey(mobile, kind->name()), *kind); });
        };
        // known: the store wrote some row of this account; any: one of its kinds now differs from
        // its written row. An account that is known and unchanged is kept as it is.
        const bool known = kinds(
            [this](const QString &key, const StateRoutes &) { return m_store.written(key).has_value(); });
        const bool any = kinds(
            [&changed](const QString &key, const StateRoutes &kind) { return changed(key, kind.saved()); });
        if (known && !any) {
            ++it;
            continue;
        }
        m_replacedAccounts.push_back(std::move(server));
        // Clearing these keys from m_restored lets account() restore them from the store the next
        // time the number is asked for.
        if (!known) {
            for (const std::unique_ptr<StateRoutes> &kind : m_replacedAccounts.back()->m_state)
                m_restored.remove(storeKey(mobile, kind->name()));
            it = m_accountServers.erase(it);
            continue;
        }
        // A changed account is made again, loading each kind from the store's written row alone.
        server = makeAccount(mobile, [this](const QString &key) { return m_store.written(key); });
        ++it;
    }
}

// The callback tells the store which picture paths each row names, choosing by the kind before the
// '@'. The built-in kinds are held in a shared_ptr so the copyable callback keeps them alive for
// as long as the store keeps it. Rows are marked unread only when a real file opened without
// error.
QString ApiServer::useStateFile(const QString &path)
{
    // A row is "<kind>" or, for an account other than the default one, "<kind>@<mobile>" (see storeKey).
    std::shared_ptr<const std::vector<std::unique_ptr<StateRoutes>>> kinds =
        std::make_shared<std::vector<std::unique_ptr<StateRoutes>>>(builtInStateRoutes());
    const QString error = m_store.open(path, [kinds](const QString &row, const QJsonObject &document) {
        const QString kind = row.section(QLatin1Char('@'), 0, 0);
        if (kind == AccountBook::name())
            return AccountBook::pictures(document);
        for (const std::unique_ptr<StateRoutes> &routes : *kinds) {
            if (routes->name() == kind)
                return routes->pictures(document);
        }
        return QStringList();
    });
    m_rowsUnread = error.isEmpty() && !path.isEmpty();
    return error;
}

// The window is passed together with the current clock, and setClock passes it again, so signature
// checks always use the clock that is now set.
void ApiServer::setClockWindow(std::optional<int> seconds)
{
    m_clockWindow = seconds;
    m_signatures.setClockWindow(m_clockWindow, m_now);
}

void ApiServer::setClock(std::function<qint64()> nowSeconds)
{
    m_now = std::move(nowSeconds);
    m_signatures.setClockWindow(m_clockWindow, m_now);
}

// The steps run in this order: record, answer, origin replacement, the book's note, the account's
// signal, save, log, write. accountsBefore is copied before answer so a failed save can take back
// any log-in, registration or password change the request made.
bool ApiServer::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    // The two listeners are told apart by the port the connection came to.
    const bool toPages = m_pagesWire && socket->localPort() == m_pagesPort;
    WireTargets *wire = toPages ? m_pagesWire : m_wire;
    RecordedRequest recorded = record(request, wire ? wire->takeTarget(socket) : QByteArray());
    recorded.toPages = toPages;
    const AccountBook accountsBefore = m_accounts;
    ApiReply reply = answer(recorded);
    // Sample bodies may name the server's own origin, which only the running server knows.
    if (!reply.contentType.startsWith("image/"))
        reply.body.replace(kOriginPlaceholder, baseUrl().toUtf8());
    m_accounts.noteReply(recorded, reply);
    recorded.status = reply.status;
    // A JSON reply without an integer "result", or one that is not an object, is logged with -1.
    if (reply.contentType.startsWith("application/json"))
        recorded.result =
            QJsonDocument::fromJson(reply.body).object().value(QStringLiteral("result")).toInt(-1);
    // The account's own routes watch its requests (of the log-ins, only its own); what they and the
    // request changed is kept before the reply goes out, and a change that cannot be kept is a failed
    // request that changed nothing.
    const QString mobile = accountMobile(recorded);
    const bool otherLogIn = recorded.path == QLatin1String("/1.0/customer/login") &&
                            recorded.formValue(QStringLiteral("username")) != mobile;
    if (!mobile.isEmpty() && !otherLogIn)
        emit account(mobile).requestRecorded(recorded);
    // A request whose change cannot be saved is taken back and answered as a failure, so a client
    // never sees success for a change that was lost.
    if (const QString error = saveState(); !error.isEmpty()) {
        warnNotKept(error);
        rollBack(accountsBefore);
        reply = notKeptReply(reply, error);
        recorded.status = reply.status;
    }
    keep(recorded);

    if (reply.delayMs <= 0 && !reply.held) {
        QHttpServerResponder responder = makeResponder(request, socket);
        writeReply(responder, reply);
        return true;
    }
    // The client may give up (time-out, cancel) and close the connection before the reply is due.
    auto responder = std::make_shared<QHttpServerResponder>(makeResponder(request, socket));
    if (reply.held) {
        m_held.append({recorded.path, responder, reply, socket});
        return true;
    }
    // With `this` as context, the timer is cancelled if the server is destroyed first; the guard
    // skips the write when the client has gone.
    QTimer::singleShot(reply.delayMs, this, [responder, reply, guard = QPointer<QTcpSocket>(socket)] {
        writeIfConnected(*responder, reply, guard);
    });
    return true;
}

void ApiServer::keep(RecordedRequest &recorded)
{
    // A refused body is not logged. Each entry is cut to kLoggedBytes, and the oldest entries are
    // dropped until both the count limit and the byte limit hold.
    if (recorded.status == kBodyTooLarge)
        recorded.body.clear();
    m_requests.append(recorded.cutTo(kLoggedBytes));
    m_requestBytes += m_requests.last().byteSize();
    while (m_requests.size() > kRequestLogSize || m_requestBytes > kRequestLogBytes) {
        m_requestBytes -= m_requests.first().byteSize();
        m_requests.removeFirst();
    }
    emit requestRecorded(recorded);
}

// The body is never read: the head alone is recorded and answered through answer, so the refusal
// takes the route's form (page or JSON). The status line is always 413 with "Connection: close",
// since the unread body is still on the connection.
QByteArray ApiServer::refuseBody(const WireTargets::Head &head, bool toPages)
{
    RecordedRequest recorded;
    recorded.toPages = toPages;
    recorded.method = head.method.toUpper();
    const QUrl url = QUrl::fromEncoded(head.target);
    recorded.path = url.path(QUrl::FullyDecoded);
    recorded.target = QString::fromLatin1(head.target);
    recorded.query = decodeForm(url.query(QUrl::FullyEncoded).toUtf8());
    recorded.headers = head.headers;
    recorded.bodySize = head.length;
    recorded.oversized = true;
    const ApiReply reply = answer(recorded);
    recorded.status = reply.status;
    keep(recorded);
    QByteArray response = "HTTP/1.1 413 Payload Too Large\r\nContent-Type: " + reply.contentType +
                          "\r\nContent-Length: " + QByteArray::number(reply.body.size()) +
                          "\r\nConnection: close\r\n\r\n";
    return response + reply.body;
}

// Every held reply for the path is removed, in the order it was held, whether or not its
// connection is still open; only the writes that reached an open connection are counted.
int ApiServer::releaseHeld(const QString &path)
{
    int written = 0;
    for (qsizetype i = 0; i < m_held.size();) {
        if (m_held.at(i).path != path) {
            ++i;
            continue;
        }
        const HeldReply held = m_held.takeAt(i);
        written += writeIfConnected(*held.responder, held.reply, held.socket);
    }
    return written;
}

int ApiServer::heldCount(const QString &path) const
{
    return int(
        std::count_if(m_held.begin(), m_held.end(), [&](const HeldReply &h) { return h.path == path; }));
}

void ApiServer::missingHandler(const QHttpServerRequest &request, QTcpSocket *socket)
{
    QHttpServerResponder responder = makeResponder(request, socket);
    writeReply(responder, ApiReply::failure(404, QStringLiteral("未知接口"), 404));
}

// The route is chosen first so every refusal takes its form. The checks then run in order: size,
// form shape, signature, fault, missing route, fields; so an oversized request that is also
// unsigned is refused as oversized.
ApiReply ApiServer::answer(RecordedRequest &request)
{
    const Route *route = routeFor(request, actingAccount(request));
    // A page's refusals are pages in words, and so is every answer on the port of pages.
    const bool page = request.toPages || (route && route->page);
    const auto refuse = [page](int status, const QString &reason) {
        return page ? ApiReply::page(GatewayPages::refused(reason), status)
                    : ApiReply::failure(status, reason, status);
    };
    if (request.oversized)
        return refuse(kBodyTooLarge, QStringLiteral("请求内容过大"));
    if (!request.wellFormed)
        return refuse(kMalformed, QStringLiteral("请求格式错误"));
    // The port of pages has no signed route.
    const bool unsigned_ = request.toPages || request.path == kTimestampPath || request.path == kAuthPath ||
                           (route && !route->needsSignature);
    if (m_checkSignatures && !unsigned_) {
        request.signatureChecked = true;
        const QString refusal = m_signatures.refusal(request.target);
        request.signatureValid = refusal.isEmpty();
        if (!request.signatureValid)
            return ApiReply::failure(kSignatureRefused, QStringLiteral("签名校验失败：") + refusal,
                                     kSignatureRefused);
    }
    // The fault hook is asked only about requests that needed a signature, and only after the
    // signature has passed.
    if (m_fault && !unsigned_) {
        if (std::optional<ApiReply> fault = m_fault(request))
            return *fault;
    }
    if (!route && page)
        return refuse(404, QStringLiteral("页面不存在"));
    if (!route)
        return refuse(
            404, QStringLiteral("未知接口：%1 %2").arg(QString::fromLatin1(request.method), request.path));
    if (const QString refusal = fieldRefusal(request); !refusal.isEmpty())
        return refuse(kMalformed, refusal);
    return route->handler(request);
}

// Field names with '[' are refused on any request ("a[]", say). Each field a matching rule
// requires must be sent exactly once, in the query for a GET and in the form or parts otherwise;
// sending "mobile" twice is refused, just as leaving it out is.
QString ApiServer::fieldRefusal(const RecordedRequest &request) const
{
    QStringList sent; // the names of the fields the request's route reads
    for (const auto &item : request.method == "GET" ? request.query : request.form)
        sent.append(item.first);
    for (const RecordedPart &part : request.parts)
        sent.append(part.name);
    QStringList all = sent;
    if (request.method != "GET") {
        for (const auto &item : request.query)
            all.append(item.first);
    }
    for (const QString &name : std::as_const(all)) {
        if (name.contains(QLatin1Char('[')))
            return QStringLiteral("参数格式错误：%1").arg(name);
    }
    for (const FieldRule &rule : m_fieldRules) {
        if (rule.method != request.method || !rule.path.matches(request.path))
            continue;
        for (const QString &field : rule.fields) {
            const qsizetype count = sent.count(field);
            if (count == 0)
                return QStringLiteral("缺少参数：%1").arg(field);
            if (count > 1)
                return QStringLiteral("参数格式错误：%1").arg(field);
        }
    }
    return {};
}

namespace {

// Whether the request's form field "params" is the JSON text of an object holding every field of `params`.
bool carriesParams(const QJsonObject &params, const RecordedRequest &request)
{
    // A field that is not a JSON object reads as an empty object, which carries none of `params`;
    // extra fields are allowed, so {"v":"1"} is matched by {"v":"1","x":2}.
    if (params.isEmpty())
        return true;
    const auto field = std::find_if(request.form.cbegin(), request.form.cend(),
                                    [](const auto &item) { return item.first == QLatin1String("params"); });
    if (field == request.form.cend())
        return false;
    const QJsonObject sent = QJsonDocument::fromJson(field->second.toUtf8()).object();
    for (auto it = params.constBegin(); it != params.constEnd(); ++it) {
        if (sent.value(it.key()) != it.value())
            return false;
    }
    return true;
}

} // namespace

// The account's route replaces this server's own only when accountWins says so; with no acting
// account, a win sends the request to m_noAccount, which asks the client to log in.
const ApiServer::Route *ApiServer::routeFor(const RecordedRequest &request, const ApiServer *account) const
{
    const Route *own = ownRouteFor(request);
    // Where the request acts for no account, the default account's routes say which requests an
    // account's route would answer.
    const ApiServer *accountRoutes = account ? account : standIn();
    const Route *accounts = accountRoutes ? accountRoutes->ownRouteFor(request) : nullptr;
    if (!accountWins(own, accounts))
        return own;
    return account ? accounts : &m_noAccount;
}

const ApiServer *ApiServer::standIn() const
{
    const auto found = m_accountServers.find(m_accounts.defaultMobile());
    return found != m_accountServers.end() ? found->second.get() : nullptr;
}

// The route that names more query, form and params items wins. On a tie, the account route wins
// only over a route registered before m_accountRank, such as a sample file's. An own route with
// one query item beats an account route with none.
bool ApiServer::accountWins(const Route *own, const Route *accounts) const
{
    const auto items = [](const Route &r) { return r.query.size() + r.form.size() + r.params.size(); };
    return accounts && (!own || items(*accounts) > items(*own) ||
                        (items(*accounts) == items(*own) && own->rank < m_accountRank));
}

// The listener must match as well as the method and path. With >=, the later of two routes naming
// the same number of items wins, so a route registered later overrides an earlier one.
const ApiServer::Route *ApiServer::ownRouteFor(const RecordedRequest &request) const
{
    const Route *best = nullptr;
    for (const Route &route : m_routes) {
        if (route.method != request.method || route.pages != request.toPages ||
            !route.path.matches(request.path))
            continue;
        const bool carriesQuery = std::all_of(route.query.cbegin(), route.query.cend(),
                                              [&](const auto &item) { return request.query.contains(item); });
        const bool carriesForm = std::all_of(route.form.cbegin(), route.form.cend(),
                                             [&](const auto &item) { return request.form.contains(item); });
        const auto items = [](const Route &r) { return r.query.size() + r.form.size() + r.params.size(); };
        if (carriesQuery && carriesForm && carriesParams(route.params, request) &&
            (!best || items(route) >= items(*best)))
            best = &route;
    }
    return best;
}

// "diff" is the server's time minus the client's: a server at 1000 and a ts of 990 give 10. A
// missing or non-numeric ts gets result 1.
ApiReply ApiServer::timestamp(const RecordedRequest &request) const
{
    bool numeric = false;
    const qint64 ts = request.queryValue(QStringLiteral("ts")).value_or(QString()).toLongLong(&numeric);
    if (!numeric)
        return ApiReply::failure(1, QStringLiteral("缺少参数 ts"));
    return ApiReply::json(QJsonObject{{QStringLiteral("result"), 0}, {QStringLiteral("diff"), m_now() - ts}});
}

// The pair is also added to m_issued, as issueCredentials does for the pairs it makes.
void ApiServer::acceptIssued(const ApiCredentials &credentials)
{
    m_signatures.accept(credentials);
    m_issued.append(credentials);
}

// Each call gives a new pair of a 6-digit key and a 16-character letters-and-digits secret, and
// accepts it at once for signing.
ApiReply ApiServer::issueCredentials()
{
    const ApiCredentials credentials{
        randomText(QStringLiteral("0123456789"), 6),
        randomText(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"), 16)};
    m_signatures.accept(credentials);
    m_issued.append(credentials);
    return ApiReply::json(QJsonObject{{QStringLiteral("result"), 0},
                                      {QStringLiteral("key"), credentials.key},
                                      {QStringLiteral("secret"), credentials.secret}});
}

} // namespace server
