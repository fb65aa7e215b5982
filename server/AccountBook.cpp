/*
 * Keeps the accounts of a mock customer API in memory and answers its account routes. load seeds
 * the sample accounts and restore lays a saved state over them. install then registers the
 * handlers on an ApiServer and hands it the avatar bytes that restore found inside saved accounts,
 * so restore must run before install for those avatars to be served. Handlers find the caller
 * through the request's signing key, which logIn maps to a mobile number. saved writes accounts,
 * sessions and the id counter back in the form restore reads.
 */
#include "server/AccountBook.h"

#include "server/ApiServer.h"
#include "server/SampleFiles.h"
#include "server/UploadedPicture.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <algorithm>

namespace server {

namespace {

// Passwords are hashed with PBKDF2 over SHA-256: 10 000 rounds, yielding 32 bytes from a 16-byte
// random salt.
constexpr int kHashRounds = 10000;
constexpr int kHashBytes = 32;
constexpr int kSaltBytes = 16;

// An account without a salt accepts any password except this one; see passwordRefusal.
const QString kSamplePasswordRefused = QStringLiteral("000000");
const QString kPortraitsPrefix = QStringLiteral("/portraits/");
const QStringList kProfileFields = {QStringLiteral("name"), QStringLiteral("nickname")};
const QStringList kCommunityFields = {QStringLiteral("community_id"), QStringLiteral("community_name"),
                                      QStringLiteral("build_id"), QStringLiteral("build_name"),
                                      QStringLiteral("room")};

// A missing form field reads as an empty text, which the callers' checks then refuse.
QString accountField(const RecordedRequest &request, const char *key)
{
    return request.formValue(QString::fromLatin1(key)).value_or(QString());
}

bool isMobileNumber(const QString &text)
{
    // The number must be eleven digits starting with 1. Surrounding spaces fail the match, which
    // is why registerAccount and resetPassword trim first.
    static const QRegularExpression mobile(QStringLiteral("^1[0-9]{10}$"));
    return mobile.match(text).hasMatch();
}

QByteArray hashOf(const QString &password, const QByteArray &salt)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt,
                                              kHashRounds, kHashBytes);
}

// Compares without stopping at the first difference.
bool sameBytes(const QByteArray &a, const QByteArray &b)
{
    // Texts of different length are unequal at once; only texts of equal length get the full scan.
    if (a.size() != b.size())
        return false;
    char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= char(a.at(i) ^ b.at(i));
    return difference == 0;
}

// The caller is known by the "key" query value; an absent key becomes an empty text.
QString signingKey(const RecordedRequest &request)
{
    return request.queryValue(QStringLiteral("key")).value_or(QString());
}

ApiReply accountDone(QJsonObject reply = {})
{
    // Success is marked by result 0, overwriting any result the caller put in.
    reply.insert(QStringLiteral("result"), 0);
    return ApiReply::json(reply);
}

QJsonObject communityOf(const QJsonObject &record)
{
    QJsonObject community;
    // Each of the five fields is always present, as an empty text when the record lacks it or
    // holds a non-text.
    for (const QString &field : kCommunityFields)
        community.insert(field, record.value(field).toString());
    return community;
}

} // namespace

void AccountBook::load(const QJsonObject &seed, CommunityPlaces places)
{
    m_places = std::move(places);
    m_default = seed.value(QStringLiteral("defaultMobile")).toString();
    m_samples = seed.value(QStringLiteral("accounts")).toObject();
    m_newSeeds =
        seed.value(QStringLiteral("newAccount")).toObject().value(QStringLiteral("seeds")).toObject();
    // A seed without firstUserId starts numbering at 10001.
    m_nextId = seed.value(QStringLiteral("firstUserId")).toInt(10001);
    // Each sample account starts with only its id and no salt, so the sample-password rule applies
    // until a password is set.
    for (auto it = m_samples.constBegin(); it != m_samples.constEnd(); ++it)
        m_accounts.insert(
            it.key(),
            Account{it.value().toObject().value(QStringLiteral("id")).toString(), {}, {}, {}, {}, {}});
}

void AccountBook::install(ApiServer &server, Answer accountAnswer)
{
    m_server = &server;
    m_accountAnswer = std::move(accountAnswer);
    // The avatars an earlier run kept in the accounts' own state go to the table of pictures, with the
    // next save.
    for (auto it = m_unshelved.constBegin(); it != m_unshelved.constEnd(); ++it)
        server.keepPicture(it.key(), it.value());
    m_unshelved.clear();
    server.on("POST", "/1.0/customerNew", [this](const RecordedRequest &r) { return registerAccount(r); });
    server.on("POST", "/1.0/customer/password",
              [this](const RecordedRequest &r) { return resetPassword(r); });
    server.on("PUT", "/1.0/customer/password",
              [this](const RecordedRequest &r) { return changePassword(r); });
    server.on("POST", "/1.0/customer/login", [this](const RecordedRequest &r) { return logIn(r); });
    server.on("POST", "/1.0/customer/logout", [this](const RecordedRequest &r) { return logOut(r); });
    server.on("GET", "/1.0/parvel/userGettoken", [this](const RecordedRequest &r) { return userToken(r); });
    server.on("POST", "/1.0/customer/portrait", [this](const RecordedRequest &r) { return savePortrait(r); });
    server.servePictures(kPortraitsPrefix);
    server.on("GET", "/1.0/customer", [this](const RecordedRequest &r) { return customer(r); });
    server.on("PUT", "/1.0/customer/community",
              [this](const RecordedRequest &r) { return saveCommunity(r); });
    // This route carries the extra pair v = 1 and is answered by community(), which reports the
    // stored community instead of checking a new one.
    server.on("PUT", "/1.0/customer/community", {{QStringLiteral("v"), QStringLiteral("1")}},
              [this](const RecordedRequest &r) { return community(r); });
}

ApiReply AccountBook::noAccount()
{
    // Failure with result 1, the fixed reason, and the kLogInNeeded flag set to 1. Handlers return
    // it when the caller's account is not found.
    return ApiReply::json(QJsonObject{
        {QStringLiteral("result"), 1}, {QStringLiteral("reason"), kNoAccountReason}, {kLogInNeeded, 1}});
}

QString AccountBook::accountOf(const RecordedRequest &request) const
{
    return accountFor(signingKey(request));
}

QStringList AccountBook::mobiles() const
{
    // Sorted by number, whatever order the container holds them in.
    QStringList numbers = m_accounts.keys();
    numbers.sort();
    return numbers;
}

QJsonObject AccountBook::seedFor(const QString &mobile, const QString &kind, const QJsonObject &seed) const
{
    QJsonObject entries;
    if (m_samples.contains(mobile)) {
        entries = m_samples.value(mobile)
                      .toObject()
                      .value(QStringLiteral("seeds"))
                      .toObject()
                      .value(kind)
                      .toObject();
    } else {
        // A new account fills the shared template as text. With mobile 13800000000 and id 10001,
        // each {{mobile}} and {{userId}} in the compact JSON becomes those digits before the JSON
        // is parsed back.
        QByteArray text = QJsonDocument(m_newSeeds.value(kind).toObject()).toJson(QJsonDocument::Compact);
        text.replace("{{mobile}}", mobile.toUtf8());
        text.replace("{{userId}}", m_accounts.value(mobile).id.toUtf8());
        entries = QJsonDocument::fromJson(text).object();
    }
    // Entries replace the given seed's keys one by one; keys the entries lack keep the seed's
    // value.
    QJsonObject own = seed;
    for (auto it = entries.constBegin(); it != entries.constEnd(); ++it)
        own.insert(it.key(), it.value());
    return own;
}

std::optional<AccountBook::Resident> AccountBook::resident(const QString &mobile) const
{
    const auto account = m_accounts.constFind(mobile);
    if (mobile.isEmpty() || account == m_accounts.constEnd())
        return std::nullopt;
    return Resident{mobile, account->id, account->profile.value(QStringLiteral("name")).toString()};
}

std::optional<AccountBook::Resident> AccountBook::residentWithId(const QString &id) const
{
    if (id.isEmpty())
        return std::nullopt;
    // This is a linear scan over all accounts, and the first account with a matching id wins.
    for (auto it = m_accounts.constBegin(); it != m_accounts.constEnd(); ++it) {
        if (it->id == id)
            return resident(it.key());
    }
    return std::nullopt;
}

void AccountBook::noteReply(const RecordedRequest &request, const ApiReply &reply)
{
    // Only PUT requests answered with status 200 can change the stored state.
    if (request.method != "PUT" || reply.status != 200)
        return;
    // A community PUT whose v field is 1 is the read-only route, so it is left out.
    const bool community = request.path == QLatin1String("/1.0/customer/community") &&
                           accountField(request, "v") != QLatin1String("1");
    const bool profile = request.path == QLatin1String("/1.0/customer");
    if (!community && !profile)
        return;
    const QJsonObject answer = QJsonDocument::fromJson(reply.body).object();
    const auto account = m_accounts.find(accountOf(request));
    // The body's result must also be 0, and the caller must have an account; otherwise nothing is
    // kept.
    if (answer.value(QStringLiteral("result")).toInt(-1) != 0 || account == m_accounts.end())
        return;
    if (profile) {
        // Only name and nickname are copied, trimmed, and only when the form carries them.
        for (const QString &field : kProfileFields) {
            if (const std::optional<QString> value = request.formValue(field))
                account->profile.insert(field, value->trimmed());
        }
    } else if (!answer.value(QStringLiteral("community_id")).toString().isEmpty()) {
        // An answer without a community id leaves the stored community unchanged. The form's name,
        // when sent, is kept with the address as the owner's name.
        account->community = communityOf(answer);
        if (const std::optional<QString> owner = request.formValue(QStringLiteral("name")))
            account->community.insert(QStringLiteral("name"), *owner);
    }
}

ApiReply AccountBook::registerAccount(const RecordedRequest &request)
{
    const QString mobile = accountField(request, "mobile").trimmed();
    const QString password = accountField(request, "password");
    if (!isMobileNumber(mobile))
        return ApiReply::failure(1, QStringLiteral("手机号码格式不正确"));
    if (m_accounts.contains(mobile))
        return ApiReply::failure(1, QStringLiteral("该手机号码已注册"));
    if (password.isEmpty())
        return ApiReply::failure(1, QStringLiteral("请输入密码"));
    // Ids come from a running counter, so within a run no id is given twice: 10001, then 10002.
    Account account{QString::number(m_nextId++), {}, {}, {}, {}, {}};
    setPassword(account, password);
    m_accounts.insert(mobile, account);
    // The token is the new id followed by "#session", for example "10001#session".
    return accountDone({{QStringLiteral("ok"), 1},
                        {QStringLiteral("token"), QString(account.id + QStringLiteral("#session"))}});
}

ApiReply AccountBook::resetPassword(const RecordedRequest &request)
{
    const QString mobile = accountField(request, "mobile").trimmed();
    const QString password = accountField(request, "password");
    if (!isMobileNumber(mobile))
        return ApiReply::failure(1, QStringLiteral("手机号码格式不正确"));
    const auto account = m_accounts.find(mobile);
    if (account == m_accounts.end())
        return ApiReply::failure(1, QStringLiteral("该手机号码未注册"));
    if (password.isEmpty())
        return ApiReply::failure(1, QStringLiteral("请输入新密码"));
    // A reset needs only a registered number, not the old password.
    setPassword(*account, password);
    return accountDone({{QStringLiteral("ok"), 1}});
}

ApiReply AccountBook::changePassword(const RecordedRequest &request)
{
    const QString mobile = accountOf(request);
    if (mobile.isEmpty())
        return noAccount();
    const QString password = accountField(request, "new_password");
    // Every refusal of the old password is reported as a wrong old password, including a malformed
    // number or an unregistered one. The old password is checked before the new one is looked at.
    if (!passwordRefusal(mobile, accountField(request, "password")).isEmpty())
        return ApiReply::failure(1, QStringLiteral("旧密码错误"));
    if (password.isEmpty())
        return ApiReply::failure(1, QStringLiteral("请输入新密码"));
    // operator[] finds the existing account here, because passwordRefusal has already refused
    // unknown numbers.
    setPassword(m_accounts[mobile], password);
    return accountDone();
}

ApiReply AccountBook::logIn(const RecordedRequest &request)
{
    // The username is not trimmed, so spaces around it fail the number check.
    const QString mobile = accountField(request, "username");
    if (const QString refusal = passwordRefusal(mobile, accountField(request, "password"));
        !refusal.isEmpty())
        return ApiReply::failure(1, refusal);
    // The base record comes from the injected answer. A non-200 status or a nonzero result is
    // passed on untouched, and no session is opened.
    ApiReply reply = m_accountAnswer(mobile, request);
    QJsonObject record = QJsonDocument::fromJson(reply.body).object();
    if (reply.status != 200 || record.value(QStringLiteral("result")).toInt(-1) != 0)
        return reply;
    // The session maps the signing key to the mobile; a later login with the same key replaces the
    // earlier mobile.
    m_sessions.insert(signingKey(request), mobile);
    Account &account = m_accounts[mobile];
    // The record's community is taken only while the account has none; after that, the one kept by
    // noteReply wins.
    if (account.community.isEmpty())
        account.community = communityOf(record);
    return ApiReply::json(withOwnFields(account, record));
}

ApiReply AccountBook::customer(const RecordedRequest &request) const
{
    const QString mobile = accountOf(request);
    const auto account = m_accounts.constFind(mobile);
    if (account == m_accounts.constEnd())
        return noAccount();
    // The same merge as logIn, but no session is opened.
    const ApiReply reply = m_accountAnswer(mobile, request);
    const QJsonObject record = QJsonDocument::fromJson(reply.body).object();
    if (reply.status != 200 || record.value(QStringLiteral("result")).toInt(-1) != 0)
        return reply;
    return ApiReply::json(withOwnFields(*account, record));
}

QJsonObject AccountBook::withOwnFields(const Account &account, QJsonObject record) const
{
    if (!account.community.isEmpty()) {
        // The owner's name kept with the address is not the resident's own "name".
        for (const QString &field : kCommunityFields)
            record.insert(field, account.community.value(field).toString());
        // The record's regions are replaced only if it already has a regions field and the places
        // know some for the stored community.
        const QJsonArray regions =
            m_places.regions(account.community.value(QStringLiteral("community_id")).toString());
        if (record.contains(QStringLiteral("regions")) && !regions.isEmpty())
            record.insert(QStringLiteral("regions"), regions);
    }
    // Profile fields go last, so a saved name overrides the record's name.
    for (auto it = account.profile.constBegin(); it != account.profile.constEnd(); ++it)
        record.insert(it.key(), it.value());
    if (!account.portraitName.isEmpty())
        record.insert(QStringLiteral("portraitUrl"), portraitUrl(account));
    return record;
}

ApiReply AccountBook::logOut(const RecordedRequest &request)
{
    // Logging out with an unknown key still succeeds.
    m_sessions.remove(signingKey(request));
    return accountDone();
}

ApiReply AccountBook::userToken(const RecordedRequest &request) const
{
    const auto account = m_accounts.constFind(accountOf(request));
    if (account == m_accounts.constEnd())
        return noAccount();
    // Unlike registration, this token ends in "#demo-session".
    return accountDone({{QStringLiteral("token"), QString(account->id + QStringLiteral("#demo-session"))}});
}

ApiReply AccountBook::savePortrait(const RecordedRequest &request)
{
    const auto account = m_accounts.find(accountOf(request));
    if (account == m_accounts.end())
        return noAccount();
    const QByteArray jpeg = request.partData(QStringLiteral("file"));
    // A refused upload changes nothing, and the old avatar stays served.
    if (const QString refusal = picture::refusal(jpeg, QStringLiteral("头像")); !refusal.isEmpty())
        return ApiReply::failure(1, refusal);
    // The avatar it replaces is served no longer.
    const QString name = picture::fileName(account->id, jpeg);
    // An unchanged name is not dropped, because the keep below serves it again.
    if (!account->portraitName.isEmpty() && account->portraitName != name)
        m_server->dropPicture(kPortraitsPrefix + account->portraitName);
    m_server->keepPicture(kPortraitsPrefix + name, jpeg);
    account->portraitName = name;
    return accountDone({{QStringLiteral("url"), portraitUrl(*account)}});
}

QString AccountBook::portraitUrl(const Account &account)
{
    return QLatin1String(kOriginPlaceholder) + kPortraitsPrefix + account.portraitName;
}

ApiReply AccountBook::community(const RecordedRequest &request) const
{
    const auto found = m_accounts.constFind(accountOf(request));
    if (found == m_accounts.constEnd())
        return noAccount();
    const Account &account = *found;
    // An account without a community answers with every field as an empty text.
    QJsonObject reply = communityOf(account.community);
    reply.insert(QStringLiteral("id"), account.id);
    return accountDone(reply);
}

ApiReply AccountBook::saveCommunity(const RecordedRequest &request) const
{
    // Nothing is stored here. The reply echoes the checked values, and noteReply copies them into
    // the account once the reply went out with result 0.
    const auto found = m_accounts.constFind(accountOf(request));
    if (found == m_accounts.constEnd())
        return noAccount();
    const QString communityId = accountField(request, "community_id");
    const QString buildId = accountField(request, "build_id");
    const std::optional<QString> community = m_places.community(communityId);
    if (!community)
        return ApiReply::failure(1, QStringLiteral("小区不存在"));
    // The building is looked up within the named community, after the community itself was found.
    const std::optional<QString> building = m_places.building(communityId, buildId);
    if (!building)
        return ApiReply::failure(1, QStringLiteral("楼栋不存在"));
    QJsonObject reply{{QStringLiteral("id"), found->id},
                      {QStringLiteral("community_id"), communityId},
                      {QStringLiteral("community_name"), *community},
                      {QStringLiteral("build_id"), buildId},
                      {QStringLiteral("build_name"), *building},
                      {QStringLiteral("room"), accountField(request, "room")}};
    if (const std::optional<QString> owner = request.formValue(QStringLiteral("name")))
        reply.insert(QStringLiteral("name"), *owner);
    return accountDone(reply);
}

QString AccountBook::passwordRefusal(const QString &mobile, const QString &password) const
{
    if (!isMobileNumber(mobile))
        return QStringLiteral("手机号码格式不正确");
    const auto account = m_accounts.constFind(mobile);
    if (account == m_accounts.constEnd())
        return QStringLiteral("该手机号码未注册");
    // A salted account is checked by hash. An unsalted one accepts every password except
    // kSamplePasswordRefused, including an empty one.
    const bool right = account->salt.isEmpty() ? password != kSamplePasswordRefused
                                               : sameBytes(hashOf(password, account->salt), account->hash);
    return right ? QString() : QStringLiteral("密码错误");
}

void AccountBook::setPassword(Account &account, const QString &password)
{
    // Each call draws a new 16-byte salt, so the same password gives a different hash every time
    // it is set.
    account.salt.resize(kSaltBytes);
    QRandomGenerator::system()->generate(account.salt.begin(), account.salt.end());
    account.hash = hashOf(password, account.salt);
}

QJsonObject AccountBook::saved() const
{
    QJsonObject accounts;
    for (auto it = m_accounts.constBegin(); it != m_accounts.constEnd(); ++it) {
        // The community is always written, even when empty. Profile, portrait and password appear
        // only when present, so a sample account stays unsalted across a save.
        QJsonObject entry{{QStringLiteral("id"), it->id}, {QStringLiteral("community"), it->community}};
        if (!it->profile.isEmpty())
            entry.insert(QStringLiteral("profile"), it->profile);
        if (!it->portraitName.isEmpty())
            entry.insert(QStringLiteral("portrait"), QJsonObject{{QStringLiteral("name"), it->portraitName}});
        if (!it->salt.isEmpty()) {
            entry.insert(QStringLiteral("salt"), QString::fromLatin1(it->salt.toBase64()));
            entry.insert(QStringLiteral("hash"), QString::fromLatin1(it->hash.toBase64()));
        }
        accounts.insert(it.key(), entry);
    }
    QJsonObject sessions;
    for (auto it = m_sessions.constBegin(); it != m_sessions.constEnd(); ++it)
        sessions.insert(it.key(), it.value());
    return QJsonObject{{QStringLiteral("sessions"), sessions},
                       {QStringLiteral("nextUserId"), m_nextId},
                       {QStringLiteral("accounts"), accounts}};
}

QStringList AccountBook::pictures(const QJsonObject &saved)
{
    QStringList paths;
    const QJsonObject accounts = saved.value(QStringLiteral("accounts")).toObject();
    for (auto it = accounts.constBegin(); it != accounts.constEnd(); ++it) {
        const QJsonObject portrait = it.value().toObject().value(QStringLiteral("portrait")).toObject();
        const QString name = portrait.value(QStringLiteral("name")).toString();
        // Only avatars not carried inline as jpeg are listed, as paths under the portraits prefix.
        if (!name.isEmpty() && portrait.value(QStringLiteral("jpeg")).toString().isEmpty())
            paths << kPortraitsPrefix + name;
    }
    return paths;
}

bool AccountBook::earlierForm(const QString &path, const QJsonValue &held)
{
    static const QRegularExpression avatarBytes(QStringLiteral("^accounts/[^/]+/portrait/jpeg$"));
    // A numbering from before the seed's first user id was raised above the sample residents' ones:
    // `restore` goes on from the higher of the two, so that no id is given twice.
    if (path == QLatin1String("nextUserId"))
        return held.isDouble();
    // Any other path counts as the earlier form only if it is an avatar's bytes kept as text
    // inside an account.
    return avatarBytes.match(path).hasMatch() && held.isString();
}

QString AccountBook::keptAvatarRefusal(const QJsonObject &saved)
{
    const QJsonObject accounts = saved.value(QStringLiteral("accounts")).toObject();
    for (auto it = accounts.constBegin(); it != accounts.constEnd(); ++it) {
        const QJsonObject portrait = it.value().toObject().value(QStringLiteral("portrait")).toObject();
        const QJsonValue held = portrait.value(QStringLiteral("jpeg"));
        if (!held.isString())
            continue;
        const QString name = portrait.value(QStringLiteral("name")).toString();
        if (name.isEmpty()) // not read, which the row's check names
            continue;
        const QString avatar = QStringLiteral("keeps the avatar %1 of %2 in itself").arg(name, it.key());
        // Decoding aborts on any character outside Base64, unlike the lenient decoding in restore.
        const QByteArray::FromBase64Result jpeg = QByteArray::fromBase64Encoding(
            held.toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (!jpeg)
            return avatar + QStringLiteral(", whose bytes do not read (not Base64)");
        if (const QString refusal = picture::refusal(*jpeg, QStringLiteral("头像")); !refusal.isEmpty())
            return avatar + QStringLiteral(", whose bytes do not read whole (%1)").arg(refusal);
        // A whole picture of other bytes would be served at an address that names bytes it does not serve,
        // and kept so in the table of pictures, which the next start refuses.
        if (!picture::namesBytes(name, *jpeg))
            return avatar + QStringLiteral(", whose bytes are not the ones its address names");
    }
    return {};
}

void AccountBook::restore(const QJsonObject &saved)
{
    const QJsonObject accounts = saved.value(QStringLiteral("accounts")).toObject();
    for (auto it = accounts.constBegin(); it != accounts.constEnd(); ++it) {
        const QJsonObject entry = it.value().toObject();
        // Keys that are not mobile numbers are skipped.
        if (!isMobileNumber(it.key()))
            continue;
        // A saved account either updates the loaded sample with the same number or creates a new
        // one.
        Account &account = m_accounts[it.key()];
        // The loaded id is kept when the saved entry has none.
        account.id = entry.value(QStringLiteral("id")).toString(account.id);
        // A missing salt and hash leave both empty, which puts the account under the
        // sample-password rule.
        account.salt = QByteArray::fromBase64(entry.value(QStringLiteral("salt")).toString().toLatin1());
        account.hash = QByteArray::fromBase64(entry.value(QStringLiteral("hash")).toString().toLatin1());
        // Every field of the community and the profile is a text: a value of another type reads as an
        // empty text, which the row check takes for damage.
        const auto texts = [](const QJsonObject &fields) {
            QJsonObject read;
            for (auto field = fields.constBegin(); field != fields.constEnd(); ++field)
                read.insert(field.key(), field.value().toString());
            return read;
        };
        account.community = texts(entry.value(QStringLiteral("community")).toObject());
        account.profile = texts(entry.value(QStringLiteral("profile")).toObject());
        const QJsonObject portrait = entry.value(QStringLiteral("portrait")).toObject();
        account.portraitName = portrait.value(QStringLiteral("name")).toString();
        // An earlier run kept the avatar's bytes here.
        if (const QString jpeg = portrait.value(QStringLiteral("jpeg")).toString();
            !jpeg.isEmpty() && !account.portraitName.isEmpty())
            m_unshelved.insert(kPortraitsPrefix + account.portraitName,
                               QByteArray::fromBase64(jpeg.toLatin1()));
    }
    const QJsonObject sessions = saved.value(QStringLiteral("sessions")).toObject();
    for (auto it = sessions.constBegin(); it != sessions.constEnd(); ++it) {
        // A session survives only if its mobile now has an account.
        if (m_accounts.contains(it.value().toString()))
            m_sessions.insert(it.key(), it.value().toString());
    }
    // The higher counter wins: a loaded 10001 and a saved 10005 give 10005. A missing value reads
    // as 0 and keeps 10001.
    m_nextId = std::max(m_nextId, saved.value(QStringLiteral("nextUserId")).toInt());
}

} // namespace server
