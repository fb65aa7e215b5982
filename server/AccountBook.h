// The residents' accounts of the local server, seeded from "state/accounts.json": which mobile numbers
// log in, with which password, and whose state the requests act on.
//
// A request acts for the account its signing pair logged in as: a log-in binds the key it was signed
// with (the app exchanges keys before each log-in) to its number until that key logs out or logs in
// again; a request whose key is bound to no log-in, the built-in pair's before it logs in included, acts
// for no account. The bindings are kept with the accounts, so a pair the server still accepts after a
// restart (see the program's "--keys") still finds its account.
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
//    log-in makes its number the account the requests signed with its key act on and answers that
//    account's record (from its own state routes), with the community last saved for it;
//  - POST "/1.0/customer/logout": its key acts for no account from then on;
//  - PUT "/1.0/customer/community" with "v" "0" or no "v" ("community_id", "build_id", "room", "name"):
//    saves the address the request names as its account's community: the reply answers the account's
//    "id", the community and building with their names as the sample's lists give them (see
//    CommunityPlaces), and the room and the owner's name as sent (the name only when sent); the
//    community's fields are what the account's next log-ins and "v" "1" answer, the owner's name is kept
//    with them. A community no list names ("小区不存在") or a building not of that community ("楼栋不存在")
//    is refused and changes nothing;
//  - PUT "/1.0/customer/community" with "v" "1": the community of the request's account;
//  - PUT "/1.0/customer" (a sample route) saves the account's "name" and "nickname": once answered
//    "result" 0, its next log-ins answer them, and the routes that serve every account know him by them;
//  - POST "/1.0/customer/portrait" (multipart, part "file"): keeps the picture as the account's avatar (in
//    the server's table of pictures, see ApiServer::keepPicture) and answers its address under "url";
//    its next log-ins answer that address as "portraitUrl". A picture UploadedPicture refuses (no JPEG,
//    one cut short, larger than it allows) is refused in words and changes nothing;
//  - GET "/portraits/<name>", unsigned: the avatar a "url" named, while it is its account's avatar (the
//    one it replaces is dropped);
//  - GET "/1.0/customer": the account's record (from its own state routes) with the name and nickname
//    it saved and the community it saved last, the community's regions (see CommunityPlaces) among them;
//  - GET "/1.0/parvel/userGettoken": the session token of the request's account ("<user id>#demo-session").
// The routes that need an account refuse a request that acts for none with `noAccount()`:
// {"result": 1, "reason": kNoAccountReason, kLogInNeeded: 1}, the last entry telling a client that holds
// a log-in that the server has none for its key (a state started over, say), so that it logs in again.
//
// Every account has state routes of its own, seeded from the sample seeds with the account's own
// entries of "seeds" in place (ApiServer keeps them); a registered number takes "newAccount"'s, in which
// "{{mobile}}" and "{{userId}}" stand for its number and user id.
#pragma once

#include "server/ApiReply.h"
#include "server/CommunityPlaces.h"
#include "server/RecordedRequest.h"

#include <QHash>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace server {

class ApiServer;

class AccountBook {
public:
    // Answers `request` from the state routes of the account `mobile`.
    using Answer = std::function<ApiReply(const QString &mobile, const RecordedRequest &request)>;

    static inline const QString kNoAccountReason = QStringLiteral("请先登录");
    static inline const QString kLogInNeeded = QStringLiteral("need_login");
    // The refusal of a request that acts for no account where it needs one.
    static ApiReply noAccount();

    // The seed file's name without ".json", and the state's name in the store.
    static QString name() { return QStringLiteral("accounts"); }

    // `places` names the communities and buildings an address may be saved in.
    void load(const QJsonObject &seed, CommunityPlaces places);
    // Adds the routes above to `server`; a log-in that is let in is answered by `accountAnswer` (the
    // account's own routes) once its key is bound to the number.
    void install(ApiServer &server, Answer accountAnswer);

    // The number the requests signed with `key` act for; empty when that key logged in as no account.
    QString accountFor(const QString &key) const { return m_sessions.value(key); }
    // The number the request acts for (by the key in its query; a request without one by the empty key).
    QString accountOf(const RecordedRequest &request) const;
    QString defaultMobile() const { return m_default; }
    // Every number that has an account, the sample ones and those registered since, in order.
    QStringList mobiles() const;
    // The seed of the state routes `kind` for the account `mobile`, from the sample seed `seed`.
    QJsonObject seedFor(const QString &mobile, const QString &kind, const QJsonObject &seed) const;

    // What the routes that serve every account know of a resident: his number, user id and the name he
    // gave himself (empty until he gives one).
    struct Resident {
        QString mobile;
        QString id;
        QString name;
    };
    // The resident of the account `mobile` (a sample one or a number registered since); none for a
    // number that has no account.
    std::optional<Resident> resident(const QString &mobile) const;
    // The resident whose user id is `id`; none for an id of no account.
    std::optional<Resident> residentWithId(const QString &id) const;

    // Notes the community (with the owner's name sent) and the profile's names a request saved for its
    // account from the reply it got.
    void noteReply(const RecordedRequest &request, const ApiReply &reply);

    QJsonObject saved() const;
    void restore(const QJsonObject &saved);
    // Whether `held`, what the accounts' row holds at `path`, is the form an earlier run kept there,
    // which the rule of StateRowCheck does not take for one: an avatar's bytes kept with its account,
    // which `restore` moves to the table of pictures, so that what the row holds there is read as
    // nothing; a next user id below the seed's first.
    static bool earlierForm(const QString &path, const QJsonValue &held);
    // Why an avatar an earlier run kept with its bytes in `saved`, the accounts' row, is not taken, in
    // words following "its state row accounts": bytes that are no Base64, no whole JPEG of an upload (see
    // UploadedPicture) or not the ones the digest in its address names; empty when every one is.
    static QString keptAvatarRefusal(const QJsonObject &saved);
    // The addresses of the avatars `saved`, what `saved()` answered, names in the table of pictures (an
    // avatar an earlier run kept with its bytes in the accounts' state is not among them).
    static QStringList pictures(const QJsonObject &saved);

private:
    struct Account {
        QString id;
        QByteArray salt; // empty while a sample account keeps the sample's password rule
        QByteArray hash;
        QJsonObject community; // the fields of the last community saved (and its owner's name, when
                               // sent); empty until then
        QJsonObject profile;   // the "name" and "nickname" last saved; empty until then
        QString portraitName;  // the file name the avatar is served under; empty until one is uploaded
    };

    ApiReply registerAccount(const RecordedRequest &request);
    ApiReply resetPassword(const RecordedRequest &request);
    ApiReply changePassword(const RecordedRequest &request);
    ApiReply logIn(const RecordedRequest &request);
    ApiReply logOut(const RecordedRequest &request);
    ApiReply userToken(const RecordedRequest &request) const;
    ApiReply savePortrait(const RecordedRequest &request);
    ApiReply customer(const RecordedRequest &request) const;
    // `record` (a log-in's or the customer record) with what the account saved: its community's fields
    // (and regions, where the record names regions) and its profile.
    QJsonObject withOwnFields(const Account &account, QJsonObject record) const;
    ApiReply community(const RecordedRequest &request) const;
    ApiReply saveCommunity(const RecordedRequest &request) const;
    // Why `password` does not open `mobile`'s account; empty when it does.
    QString passwordRefusal(const QString &mobile, const QString &password) const;
    void setPassword(Account &account, const QString &password);
    // The address the account's avatar is served at, with the server's origin as "{{origin}}".
    static QString portraitUrl(const Account &account);

    ApiServer *m_server = nullptr;
    Answer m_accountAnswer;
    CommunityPlaces m_places;
    QJsonObject m_samples;              // mobile → {"id", "seeds"}
    QJsonObject m_newSeeds;             // kind → the seed entries of a registered number
    QHash<QString, Account> m_accounts; // every number that logs in
    QHash<QString, QString> m_sessions; // signing key → the number it logged in as
    // The avatars `restore` found with their bytes in the accounts' state (an earlier run kept them
    // there), by the address they are served at, until `install` hands them to the table of pictures.
    QHash<QString, QByteArray> m_unshelved;
    QString m_default;
    int m_nextId = 0;
};

} // namespace server
