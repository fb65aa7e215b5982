// The residents' accounts of the local server, seeded from "state/accounts.json": which mobile numbers
// log in, with which password, and whose state the requests act on.
//
// The sample accounts (the seed's "accounts") log in with any password but "000000" until a password is
// set for them; a number registered with POST "/1.0/customerNew" logs in with its own. Passwords are
// kept as salted PBKDF2 hashes, never as they were sent. Routes:
//  - POST "/1.0/customerNew" ("mobile", "password"): "ok" 1 and a token; a number already known, one
//    that is not a mobile number, or an empty password is refused with a "reason";
//  - POST "/1.0/customer/password" ("mobile", "password"): sets the password of a known number (the
//    reset after an SMS check);
//  - PUT "/1.0/customer/password" ("password", "new_password"): changes the password of the account
//    logged in, given its old one;
//  - POST "/1.0/customer/login" ("username", "password"): a refusal names why and changes nothing; a
//    log-in makes its number the account every later request acts on and answers that account's record
//    (from its own state routes), with the community last saved for it;
//  - PUT "/1.0/customer/community" with "v" "1": the community of the account logged in;
//  - GET "/1.0/parvel/userGettoken": the session token of the account logged in ("<user id>#demo-session").
//
// Every account has state routes of its own, seeded from the sample seeds with the account's own
// entries of "seeds" in place (ApiServer keeps them); a registered number takes "newAccount"'s, in which
// "{{mobile}}" and "{{userId}}" stand for its number and user id.
#pragma once

#include "server/ApiReply.h"
#include "server/RecordedRequest.h"

#include <QHash>
#include <QJsonObject>
#include <QString>
#include <functional>

namespace server {

class ApiServer;

class AccountBook {
public:
    using Answer = std::function<ApiReply(const RecordedRequest &request)>;

    // The seed file's name without ".json", and the state's name in the store.
    static QString name() { return QStringLiteral("accounts"); }

    void load(const QJsonObject &seed);
    // Adds the routes above to `server`; a log-in that is let in is answered by `accountAnswer` (the
    // account's own routes) once its number is the current account.
    void install(ApiServer &server, Answer accountAnswer);

    // The account the requests act on: the number of the last log-in (before any: the seed's default).
    QString current() const { return m_current; }
    QString defaultMobile() const { return m_default; }
    // The seed of the state routes `kind` for the account `mobile`, from the sample seed `seed`.
    QJsonObject seedFor(const QString &mobile, const QString &kind, const QJsonObject &seed) const;

    // Notes the community a request saved for the current account from the reply it got.
    void noteReply(const RecordedRequest &request, const ApiReply &reply);

    QJsonObject saved() const;
    void restore(const QJsonObject &saved);

private:
    struct Account {
        QString id;
        QByteArray salt; // empty while a sample account keeps the sample's password rule
        QByteArray hash;
        QJsonObject community; // the fields of the last community saved; empty until then
    };

    ApiReply registerAccount(const RecordedRequest &request);
    ApiReply resetPassword(const RecordedRequest &request);
    ApiReply changePassword(const RecordedRequest &request);
    ApiReply logIn(const RecordedRequest &request);
    ApiReply community() const;
    // Why `password` does not open `mobile`'s account; empty when it does.
    QString passwordRefusal(const QString &mobile, const QString &password) const;
    void setPassword(Account &account, const QString &password);

    Answer m_accountAnswer;
    QJsonObject m_samples;              // mobile → {"id", "seeds"}
    QJsonObject m_newSeeds;             // kind → the seed entries of a registered number
    QHash<QString, Account> m_accounts; // every number that logs in
    QString m_default;
    QString m_current;
    int m_nextId = 0;
};

} // namespace server
