/*
 * Keeps the app's local state in the settings and credentials stores: signing keys, the user
 * token, login, registration and remembered-account records, per-user choices and two search
 * histories. Secrets go to the credentials store, while the rest of a record stays in the
 * settings. storeRecord splits a record between the stores and fetchRecord joins it again.
 * Per-user entries use a prefix followed by the logged-in user's id. When nobody is logged in,
 * these reads give undefined or a default and writes are skipped. The signing pair and token
 * getters move entries written by earlier builds into their current place on first read.
 */
#include "app/common/LocalData.h"

#include "app/common/AppEnvironment.h"
#include "app/common/Defaults.h"
#include "app/common/ISNull.h"
#include "app/common/LMUserDetail.h"
#include "platform/foundation/Describe.h"
#include "platform/foundation/Log.h"

#include <QCborValue>
#include <QJsonDocument>

namespace {

const QString kDiff = QStringLiteral("LUMORA_DIFF");
const QString kKey = QStringLiteral("LUMORA_KEY");
const QString kSecret = QStringLiteral("LUMORA_SECRET");
const QString kSigningPair = QStringLiteral("LUMORA_SIGNING_PAIR");
const QString kUserToken = QStringLiteral("LUMORA_USER_TOKEN");
// A prefix completed with the user's id, so each user keeps their own current community.
const QString kCurrentCommunity = QStringLiteral("LUMORA_current_community_");
const QString kIntro = QStringLiteral("LUMORA_INTRO");
const QString kGuide = QStringLiteral("LUMORA_GUIDE");
const QString kInvited = QStringLiteral("LUMORA_INVITED_LOG");
const QString kNormalUserInfo = QStringLiteral("NORMALUSERINFO");
const QString kDeviceToken = QStringLiteral("LUMORA_DEVICETOKEN");
const QString kRegInfo = QStringLiteral("regInfo");
const QString kRememberAccount = QStringLiteral("LUMORA_REMEMBER_ACCOUNT");
const QString kRemember = QStringLiteral("LUMORA_REMEMBER");
const QString kWeatherTime = QStringLiteral("weather_last_update_time");
// Prefix plus user id, one voice-push choice per user.
const QString kPushVoice = QStringLiteral("push_voice_");
// Prefix plus user id; the member-card search history.
const QString kCardHistory = QStringLiteral("historyRecord_");
// Prefix plus user id; the merchant search history.
const QString kMerchantHistory = QStringLiteral("historyRecordOfMerchant_");
// Holds an array whose last entry is the first-use flag.
const QString kFirstUsed = QStringLiteral("firstUsed");
// Both search histories keep at most this many keywords.
constexpr int kHistoryLength = 5;

// The secret half of a stored record lives in the credentials store under "<key>.<field>".
QString secretKey(const QString &key, const QString &field)
{
    // For example, secretKey(kRegInfo, "secPsw") gives "regInfo.secPsw".
    return key + QLatin1Char('.') + field;
}

QString emptyText()
{
    // Empty but not null, because a null text means "remove" or "absent" to setOrRemove, setSecret
    // and their callers.
    return QString(QLatin1String(""));
}

// The logged-in user's id, or none.
std::optional<QString> userId()
{
    // Reads and decodes the stored record on each call. getUserDetail may also rewrite or remove a
    // damaged record as it reads.
    const std::optional<LMUserDetail> user = LMUserDetail::getUserDetail();
    if (!user)
        return std::nullopt;
    return user->ID;
}

void setOrRemove(const QString &key, const QString &text)
{
    // A null text removes the key; an empty text is stored as "".
    defaults::setValue(key, text.isNull() ? QJsonValue(QJsonValue::Undefined) : QJsonValue(text));
}

QJsonValue history(const QString &prefix)
{
    const std::optional<QString> id = userId();
    if (!id)
        return QJsonValue(QJsonValue::Undefined);
    // Undefined when logged out, so callers cannot tell this apart from an empty history.
    return defaults::value(prefix + *id);
}

// What happens to a full history when a new keyword comes: the oldest (last) gives way and the new one goes
// first, or the most recent (first) gives way and the new one goes last.
enum class FullHistory { DropOldest, DropNewest };

void updateHistory(const QString &prefix, const QString &keyword, FullHistory full)
{
    // Whitespace-only keywords are ignored.
    if (keyword.trimmed().isEmpty())
        return;
    const std::optional<QString> id = userId();
    if (!id)
        return;
    const QJsonValue stored = defaults::value(prefix + *id);
    QJsonArray list;
    // Any stored value that is not an array, including an absent one, is replaced by a one-entry
    // list.
    if (stored.isArray()) {
        for (const QJsonValue &entry : stored.toArray()) {
            // Drops earlier copies so the keyword appears once and moves to its new place.
            // Re-entering a keyword from a full list leaves four entries, so it goes first in
            // either mode.
            if (entry != QJsonValue(keyword))
                list.append(entry);
        }
        // With five entries: DropOldest turns [e,d,c,b,a] plus f into [f,e,d,c,b], and DropNewest
        // turns [a,b,c,d,e] plus f into [b,c,d,e,f]. Below five, both modes insert at the front.
        if (list.size() == kHistoryLength && full == FullHistory::DropNewest) {
            list.removeFirst();
            list.append(keyword);
        } else {
            if (list.size() == kHistoryLength)
                list.removeLast();
            list.insert(0, keyword);
        }
    } else {
        list.append(keyword);
    }
    // Trims a stored list that already held more than five distinct entries.
    while (list.size() > kHistoryLength)
        list.removeLast();
    defaults::setValue(prefix + *id, list);
}

void removeHistory(const QString &prefix)
{
    // Does nothing when logged out.
    if (const std::optional<QString> id = userId())
        defaults::remove(prefix + *id);
}

// A record whose `secretField` is kept in the credentials store.
void storeRecord(const QString &key, QJsonObject record, const QString &secretField)
{
    // A missing or non-text secret field passes a null text, which removes any secret stored
    // earlier under "<key>.<field>".
    const QJsonValue secret = record.value(secretField);
    defaults::setSecret(secretKey(key, secretField), secret.isString() ? secret.toString() : QString());
    // `record` is a copy, so removing the field keeps the secret out of the settings without
    // touching the caller's object.
    record.remove(secretField);
    defaults::setValue(key, record);
}

std::optional<QJsonObject> fetchRecord(const QString &key, const QString &secretField)
{
    const QJsonValue stored = defaults::value(key);
    if (!stored.isObject()) {
        // An absent record returns none without logging; only a value of another kind is logged.
        if (!stored.isUndefined())
            pf::log("The stored record %@ is of another kind than a dictionary and is not read", key);
        return std::nullopt;
    }
    QJsonObject record = stored.toObject();
    const QString secret = defaults::secret(secretKey(key, secretField));
    // When the credentials store has no secret, the record comes back without that field.
    if (!secret.isNull())
        record.insert(secretField, secret);
    return record;
}

} // namespace

QJsonValue LocalData::getTimestampDiff()
{
    const QJsonValue diff = defaults::value(kDiff);
    // A stored value of any other kind reads as undefined.
    return diff.isDouble() ? diff : QJsonValue(QJsonValue::Undefined);
}

void LocalData::updateATimestampDiff(const QJsonValue &diff)
{
    // A non-number, including null, removes the entry, because undefined removes.
    defaults::setValue(kDiff, diff.isDouble() ? diff : QJsonValue(QJsonValue::Undefined));
}

LocalData::SigningPair LocalData::getSigningPair()
{
    // The combined pair in the credentials store is tried first, then the separate key (settings)
    // and secret (credentials) of earlier builds, then the environment's built-in pair.
    const AppEnvironment &environment = AppEnvironment::current();
    const SigningPair builtIn{environment.defaultKey(), environment.defaultSecret()};
    const QString stored = defaults::rememberedSecret(kSigningPair);
    if (!stored.isNull()) {
        // Text that is not JSON gives an empty object, so both fields fail isString and the pair
        // is dropped.
        const QJsonObject pair = QJsonDocument::fromJson(stored.toUtf8()).object();
        const QJsonValue key = pair.value(QLatin1String("key"));
        const QJsonValue secret = pair.value(QLatin1String("secret"));
        // The third member is set only for a stored pair; the built-in pair is built without it.
        if (key.isString() && secret.isString())
            return {key.toString(), secret.toString(), true};
        pf::log("The stored signing pair cannot be read; it is dropped until keys are exchanged again");
        // Removes the combined pair and both older entries, so the next call falls through to the
        // built-in pair.
        updateSigningPair(QString(), QString());
        return builtIn;
    }
    const QJsonValue key = defaults::value(kKey);
    if (!key.isString())
        return builtIn;
    const QString secret = defaults::rememberedSecret(kSecret);
    if (secret.isNull()) {
        // The issued key without its secret (the credentials were lost or cannot be read) would sign
        // every request wrongly: drop it, so the built-in pair signs until keys are exchanged again.
        pf::log("The issued signing secret cannot be read; the issued key is dropped until keys are "
                "exchanged again");
        // Only the key is removed here, since its secret already reads as absent.
        defaults::remove(kKey);
        return builtIn;
    }
    return {key.toString(), secret, true};
}

void LocalData::updateSigningPair(const QString &key, const QString &secret)
{
    // Either half being null clears the stored pair.
    if (key.isNull() || secret.isNull()) {
        defaults::setRememberedSecret(kSigningPair, QString());
    } else {
        const QJsonObject pair{{QStringLiteral("key"), key}, {QStringLiteral("secret"), secret}};
        // Stored as compact JSON {"key":…, "secret":…}, the form getSigningPair parses back.
        defaults::setRememberedSecret(kSigningPair,
                                      QString::fromUtf8(QJsonDocument(pair).toJson(QJsonDocument::Compact)));
    }
    // The two entries of earlier builds: whatever they hold is older than this pair.
    if (defaults::value(kKey).isString())
        defaults::remove(kKey);
    // Runs after every update, including a clearing one and the call from getSigningPair.
    if (!defaults::rememberedSecret(kSecret).isNull())
        defaults::setRememberedSecret(kSecret, QString());
}

QString LocalData::getKey()
{
    // Each call resolves the whole pair again, including its fallbacks and drops.
    return getSigningPair().key;
}

QString LocalData::getSecret()
{
    return getSigningPair().secret;
}

QString LocalData::getUserToken()
{
    // A null result means the credentials store has no token or cannot read one.
    QString token = defaults::rememberedSecret(kUserToken);
    if (token.isNull()) {
        // Kept in the settings by earlier builds: moved to the credentials store on first read.
        const QJsonValue stored = defaults::value(kUserToken);
        // No token in either store gives an empty, non-null text.
        if (!stored.isString())
            return emptyText();
        token = stored.toString();
        // The token is copied before the settings entry is removed, so it is in one store or the
        // other at every step.
        defaults::setRememberedSecret(kUserToken, token);
        defaults::remove(kUserToken);
    }
    return token;
}

void LocalData::updateUserToken(const QString &token)
{
    // A null token removes the credentials entry; the settings entry from earlier builds is
    // removed either way.
    defaults::setRememberedSecret(kUserToken, token);
    defaults::remove(kUserToken);
}

QString LocalData::getCid()
{
    const QString token = getUserToken();
    // A blank token is returned as it is.
    if (token.trimmed().isEmpty())
        return token;
    if (!token.contains(QLatin1Char('#')))
        return emptyText();
    // The part before the first '#': "abc#xyz" gives "abc", and "#x" gives "".
    return token.section(QLatin1Char('#'), 0, 0);
}

QJsonValue LocalData::getCurrentCommunity()
{
    const std::optional<QString> id = userId();
    if (!id)
        return QJsonValue(QJsonValue::Undefined);
    return defaults::value(kCurrentCommunity + *id);
}

void LocalData::updateCurrentCommunity(const QJsonValue &community)
{
    if (const std::optional<QString> id = userId())
        defaults::setValue(kCurrentCommunity + *id,
                           community.isNull() ? QJsonValue(QJsonValue::Undefined) : community);
}

bool LocalData::getIntro()
{
    return defaults::value(kIntro).toBool(false);
}

void LocalData::updateIntro(bool intro)
{
    defaults::setValue(kIntro, intro);
}

bool LocalData::getGuide(int index)
{
    Q_UNUSED(index);
    return true;
}

void LocalData::updateGuide(bool guide, int index)
{
    // Stored under the guide key followed by the index, e.g. "LUMORA_GUIDE2" for index 2.
    defaults::setValue(kGuide + QString::number(index), guide);
}

bool LocalData::isInviteLogin()
{
    return defaults::value(kInvited).toBool(false);
}

void LocalData::updateLoginKind(bool invited)
{
    // flush is false, but Defaults ignores it, so the value is written at once.
    defaults::setValue(kInvited, invited, false);
}

void LocalData::updateNormalUserInfo(const QString &mobile, const QString &psw)
{
    QJsonObject record;
    // A null mobile or password leaves its field out. A missing "psw" makes storeRecord remove the
    // stored password.
    if (!mobile.isNull())
        record.insert(QStringLiteral("name"), mobile);
    if (!psw.isNull())
        record.insert(QStringLiteral("psw"), psw);
    storeRecord(kNormalUserInfo, record, QStringLiteral("psw"));
}

std::optional<QJsonObject> LocalData::fetchNormalUserInfo()
{
    return fetchRecord(kNormalUserInfo, QStringLiteral("psw"));
}

QString LocalData::getDeviceToken()
{
    const QJsonValue token = defaults::value(kDeviceToken);
    // An absent value or one of another kind reads as an empty text.
    return token.isString() ? token.toString() : emptyText();
}

void LocalData::updateDeviceToken(const QString &token)
{
    setOrRemove(kDeviceToken, token);
}

void LocalData::updateRegInfoWithMobile(const QString &mobile, const QString &name, const QString &psw,
                                        const QString &secPsw)
{
    // Blank texts become empty, not null, so every field, and the secPsw secret, is stored as ""
    // rather than removed.
    const auto orEmpty = [](const QString &text) { return ISNull::isNilOfSender(text) ? emptyText() : text; };
    // secPsw has its own credentials entry, "regInfo.secPsw". storeRecord puts psw under
    // "regInfo.psw" and keeps only mobile and name in the settings.
    defaults::setSecret(secretKey(kRegInfo, QStringLiteral("secPsw")), orEmpty(secPsw));
    storeRecord(kRegInfo,
                QJsonObject{{QStringLiteral("mobile"), orEmpty(mobile)},
                            {QStringLiteral("name"), orEmpty(name)},
                            {QStringLiteral("psw"), orEmpty(psw)}},
                QStringLiteral("psw"));
}

std::optional<QJsonObject> LocalData::getRegInfo()
{
    std::optional<QJsonObject> record = fetchRecord(kRegInfo, QStringLiteral("psw"));
    if (record) {
        const QString secPsw = defaults::secret(secretKey(kRegInfo, QStringLiteral("secPsw")));
        // secPsw is added only when the settings half exists and the secret is readable.
        if (!secPsw.isNull())
            record->insert(QStringLiteral("secPsw"), secPsw);
    }
    return record;
}

std::optional<QJsonObject> LocalData::getRememberAccount()
{
    return fetchRecord(kRememberAccount, QStringLiteral("psw"));
}

void LocalData::updateRememberAccount(const QString &account, const QString &psw)
{
    // Either value being null forgets both halves: the settings record and the password in the
    // credentials store.
    if (account.isNull() || psw.isNull()) {
        defaults::remove(kRememberAccount);
        defaults::setSecret(secretKey(kRememberAccount, QStringLiteral("psw")), QString());
        return;
    }
    storeRecord(kRememberAccount,
                QJsonObject{{QStringLiteral("admin"), account}, {QStringLiteral("psw"), psw}},
                QStringLiteral("psw"));
}

void LocalData::forgetPasswords()
{
    defaults::remove(kNormalUserInfo);
    defaults::setSecret(secretKey(kNormalUserInfo, QStringLiteral("psw")), QString());
    // Rewrites the remembered account without "psw", so storeRecord removes its password and keeps
    // the account name.
    if (const std::optional<QJsonObject> remembered = getRememberAccount())
        storeRecord(kRememberAccount,
                    QJsonObject{{QStringLiteral("admin"), remembered->value(QLatin1String("admin"))}},
                    QStringLiteral("psw"));
}

bool LocalData::getRemember()
{
    return defaults::value(kRemember).toBool(false);
}

void LocalData::updateRemember(bool remember)
{
    defaults::setValue(kRemember, remember);
}

std::optional<pf::Date> LocalData::getWeatherUpdateTime()
{
    const std::optional<QByteArray> data = defaults::data(kWeatherTime);
    if (!data)
        return std::nullopt;
    // Bytes that are not CBOR, or a value that is not a number, give none.
    const QCborValue value = QCborValue::fromCbor(*data);
    if (!value.isDouble() && !value.isInteger())
        return std::nullopt;
    // The number read back is the one updateWeatherUpdateTime wrote from secondsSince1970().
    return pf::Date(value.toDouble());
}

void LocalData::updateWeatherUpdateTime(std::optional<pf::Date> date)
{
    if (!date) {
        defaults::remove(kWeatherTime);
        return;
    }
    defaults::setData(kWeatherTime, QCborValue(date->secondsSince1970()).toCbor());
}

bool LocalData::isAllowPushVoice()
{
    const std::optional<QString> id = userId();
    if (!id)
        return true;
    const QJsonValue stored = defaults::value(kPushVoice + *id);
    // Defaults to allowed when logged out, when nothing is stored and when the stored value is not
    // a bool.
    return stored.isUndefined() ? true : stored.toBool(true);
}

void LocalData::changePushVoice(bool allow)
{
    // Ignored when logged out.
    if (const std::optional<QString> id = userId())
        defaults::setValue(kPushVoice + *id, allow);
}

QJsonValue LocalData::getMemberCardSearchOfHistoryRecord()
{
    return history(kCardHistory);
}

void LocalData::updateMemberCardSearchOfHistoryRecord(const QString &keyword)
{
    // Member-card searches drop the oldest keyword when full.
    updateHistory(kCardHistory, keyword, FullHistory::DropOldest);
}

void LocalData::removeMemberCardSearchOfHistoryRecord()
{
    removeHistory(kCardHistory);
}

QJsonValue LocalData::getMerchantSearchOfHistoryRecord()
{
    return history(kMerchantHistory);
}

void LocalData::updateMerchantSearchOfHistoryRecord(const QString &keyword)
{
    // Merchant searches drop the most recent keyword when full and append the new one.
    updateHistory(kMerchantHistory, keyword, FullHistory::DropNewest);
}

void LocalData::removeMerchantSearchOfHistoryRecord()
{
    removeHistory(kMerchantHistory);
}

QString LocalData::getFlagOfHistoryRecord()
{
    const QJsonValue stored = defaults::value(kFirstUsed);
    // An absent entry, an entry of another kind or an empty array gives a null text.
    if (!stored.isArray() || stored.toArray().isEmpty())
        return QString();
    return pf::describe(stored.toArray().last());
}

void LocalData::updateFlagOfHistoryRecord()
{
    const QString flag = getFlagOfHistoryRecord();
    // Only a missing flag or "0" is replaced, and the whole array becomes ["1"]. Any other flag is
    // left as it is.
    if (flag.isNull() || flag == QLatin1String("0"))
        defaults::setValue(kFirstUsed, QJsonArray{QStringLiteral("1")});
}
