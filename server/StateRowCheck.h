// Whether every row of a state file reads whole by its kind, before the server takes any of them: the
// kind, installed with its seed as the server installs it (an account's kinds with that account's seed),
// restores the row, and what `saved` then answers must be the row as it was. Whatever the kind could not
// read (a field of another type, a list missing, a shape it does not know) shows as a difference, which
// the refusal names by its key path.
//
// The rows are in today's form by then: StateForms has converted the steps an earlier form needs. One rule
// is left for the fields later forms added, at every depth of every kind: a field the row lacks that the
// kind reads as the value it starts with is the form of a run from before that field was kept.
// The value a field starts with is the kind's own where it starts with one (what `saved` answers before
// any row is restored: a seed's list, a token made at install); inside an entry of a list, or under a key
// the kind does not start with, it is the empty value of the field's type ("", 0, false, [] or {}), as an
// entry made by a request starts its fields that no request filled yet. A value the row holds where the
// kind starts with another type (a number where a text is, a text where a list is, an object where a
// text is, in an entry or a map's entry as at the top; the default account's sample records tell the
// types where another account starts with none) is damage even when the kind keeps it as it is. What
// the rule cannot tell of the accounts' row, AccountBook::earlierForm says (an avatar's bytes, which
// move to the table of pictures, and a numbering from before the seed's).
#pragma once

#include <QHash>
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

    // Where the row `held` does not read whole (keys joined by "/", in key order), in words: "at <path>
    // it holds <value>, read as <value>" or "at <path> it holds <value> where <a type> belongs"; empty
    // when nowhere but where the rule above or `earlier` takes it for an earlier run's form. `read` is
    // what the kind made of the row, `start` what the kind starts with, `types` what tells the types of
    // values where `start` holds none (another account's start, whose sample lists are not empty).
    static QString difference(const QJsonValue &held, const QJsonValue &read, const QJsonValue &start,
                              const EarlierForm &earlier, const QJsonValue &types = {});

private:
    // Why a row of the account `mobile` does not read whole; empty when every one does. The default
    // account's kinds leave what they start with in `defaultStarts`, by kind, which tells the types of
    // the others'.
    QString checkAccount(StateStore &store, const AccountBook &accounts, const QString &mobile,
                         QHash<QString, QJsonObject> &defaultStarts) const;

    const AccountBook &m_accounts;
    std::vector<std::pair<QString, QJsonObject>> m_seeds;
};

} // namespace server
