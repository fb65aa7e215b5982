// Whether every row of a state file reads whole by its kind, before the server takes any of them: the
// kind, installed with its seed as the server installs it (an account's kinds with that account's seed),
// restores the row, and what `saved` then answers must be the row as it was. Whatever the kind could not
// read (a field of another type, a list missing, a shape it does not know) shows as a difference, which
// the refusal names by its key path. A difference that is the form an earlier run kept, which the kind
// reads into today's, is no damage (StateRoutes::earlierForm, AccountBook::earlierForm).
#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <functional>
#include <utility>
#include <vector>

namespace server {

class AccountBook;
class StateStore;

class StateRowCheck {
public:
    // Whether `held`, what a row holds at `path`, is a form an earlier run kept there.
    using EarlierForm = std::function<bool(const QString &path, const QJsonValue &held)>;

    // `accounts`: the accounts as their seed makes them, before the row of accounts is restored;
    // `seeds`: each built-in kind's name with its sample seed.
    StateRowCheck(const AccountBook &accounts, std::vector<std::pair<QString, QJsonObject>> seeds);

    // Why a row of `store` does not read whole by its kind, naming the row and the key path; empty when
    // every one does. A row of a kind the server does not build in is left to whoever installs it.
    QString check(StateStore &store) const;

    // Where `read` first differs from `held` (keys joined by "/", in key order), in words: "at <path> it
    // holds <value>, read as <value>"; empty when nowhere but where `earlier` excuses it.
    static QString difference(const QJsonValue &held, const QJsonValue &read, const EarlierForm &earlier,
                              const QString &path = QString());

private:
    // Why a row of the account `mobile` does not read whole; empty when every one does.
    QString checkAccount(StateStore &store, const AccountBook &accounts, const QString &mobile) const;

    const AccountBook &m_accounts;
    std::vector<std::pair<QString, QJsonObject>> m_seeds;
};

} // namespace server
