// Routes whose answers change as the resident acts (orders paid, addresses bound and deleted), which
// fixed sample replies cannot give. Each kind keeps its state in the handlers it installs and reads its
// starting data from the sample folder's "state/<name>.json" (an object; an absent file starts empty).
// ApiServer::loadSamples installs every built-in kind, so the demo server and every test that loads the
// samples answer alike. A kind whose state residents change answers it from `saved`, and the server
// keeps it in its StateStore after every request; the next run installs the seed and then `restore`s it,
// and `saved` must then answer the row it read.
#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace server {

class ApiServer;
struct RecordedRequest;

class StateRoutes {
public:
    virtual ~StateRoutes() = default;
    // The seed file's name without ".json".
    virtual QString name() const = 0;
    virtual void install(ApiServer &server, const QJsonObject &seed) = 0;
    // What requests have changed, as one object; empty for a kind that keeps nothing.
    virtual QJsonObject saved() const { return {}; }
    // Puts back what `saved` answered in an earlier run, in place of what the kind holds; called after
    // `install`, and again when a request's change could not be kept. A kind installed on the listening
    // server itself (a shared one, say) must replace its whole state here, and add no routes.
    virtual void restore(const QJsonObject &saved) { Q_UNUSED(saved) }
    // The addresses of the kept pictures (see ApiServer::keepPicture) that `saved`, what `saved` answered
    // in this run or an earlier one, names; the state file is refused when one of them is not in it.
    virtual QStringList pictures(const QJsonObject &saved) const
    {
        Q_UNUSED(saved)
        return {};
    }
    // Whether this kind holds what `request`, a request without a signature to one of its unsigned routes
    // (a gateway's page, a pay page, a partner's form), names in its address or form: the order behind a
    // token, a page's own token. The server lets the account whose kind claims it answer it (see
    // ApiServer::accountMobile); what a kind claims must name one account only, so its tokens are random.
    virtual bool claims(const RecordedRequest &request) const
    {
        Q_UNUSED(request)
        return false;
    }
    // Whether one copy serves every account (its state passes between residents); otherwise each
    // account gets a copy of its own, seeded for it (see AccountBook).
    virtual bool sharedByAccounts() const { return false; }
};

// One of each built-in kind, in the order they are installed.
std::vector<std::unique_ptr<StateRoutes>> builtInStateRoutes();

// Reads the seed `name` from `folder`/state into `seed`; on error answers why.
QString readStateSeed(const QString &name, const QString &folder, QJsonObject *seed);

} // namespace server
