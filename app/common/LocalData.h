// What the app remembers between launches in the settings store: the signing inputs, the user token,
// the current community, saved credentials, flags and search histories. Passwords go to the credentials
// store; the settings keep the rest of each record. Setters write the store to disk at once.
#pragma once

#include "platform/foundation/Date.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <optional>

class LocalData {
public:
    // Seconds to add to the device clock; undefined when none is stored. An undefined value removes it.
    static QJsonValue getTimestampDiff();
    static void updateATimestampDiff(const QJsonValue &diff);

    // The key and secret that sign requests: the pair the key exchange stored, or the built-in one. The
    // issued pair is one entry of the credentials store, written in one write, read once and then kept
    // in memory. Earlier builds kept the key in the settings and the secret in the credentials store:
    // that pair is still read; its key without a readable secret is dropped (with a log line) and the
    // built-in pair answered, so a request is never signed with a key that has lost its secret.
    struct SigningPair {
        QString key;
        QString secret;
        bool issued = false; // the key exchange's pair, not the built-in one
    };
    static SigningPair getSigningPair();
    // Stores an issued pair in one write; null texts drop the stored pair (the built-in one signs).
    static void updateSigningPair(const QString &key, const QString &secret);

    // The two halves of `getSigningPair`.
    static QString getKey();
    static QString getSecret();

    // "customer id#rest"; an empty text when none is stored. A credential: kept in the credentials store
    // (and in memory once read); a token that earlier builds left in the settings moves there on first
    // read.
    static QString getUserToken();
    static void updateUserToken(const QString &token);
    // The text before the first "#" of the token; empty without "#"; a blank token as it is.
    static QString getCid();

    // The current community of the logged-in user, as the server sent it; undefined when logged out.
    static QJsonValue getCurrentCommunity();
    static void updateCurrentCommunity(const QJsonValue &community);

    static bool getIntro();
    static void updateIntro(bool intro);
    static bool getGuide(int index);
    static void updateGuide(bool guide, int index);
    static bool isInviteLogin();
    static void updateLoginKind(bool invited);

    // {"name": mobile, "psw": password}, or none.
    static void updateNormalUserInfo(const QString &mobile, const QString &psw);
    static std::optional<QJsonObject> fetchNormalUserInfo();

    // An empty text when none is stored.
    static QString getDeviceToken();
    static void updateDeviceToken(const QString &token);

    // {"mobile", "name", "psw", "secPsw"}, empty values stored as "".
    static void updateRegInfoWithMobile(const QString &mobile, const QString &name, const QString &psw,
                                        const QString &secPsw);
    static std::optional<QJsonObject> getRegInfo();

    // {"admin": account, "psw": password}; a null account or password removes it.
    static std::optional<QJsonObject> getRememberAccount();
    static void updateRememberAccount(const QString &account, const QString &psw);
    static bool getRemember();
    static void updateRemember(bool remember);
    // The resident logged out by his own choice: the password he logged in with is forgotten. The re-login
    // record goes whole, and the remembered account keeps its number without its password.
    static void forgetPasswords();

    static std::optional<pf::Date> getWeatherUpdateTime();
    static void updateWeatherUpdateTime(std::optional<pf::Date> date);

    // True when nobody is logged in or nothing is stored for the user.
    static bool isAllowPushVoice();
    static void changePushVoice(bool allow);

    // At most 5 keywords of the logged-in user, newest first; undefined when none or logged out. A keyword
    // searched again moves to the front. When five are held, the card history drops its oldest (last)
    // keyword and puts the new one first, while the merchant history drops its first and puts the new
    // one last.
    static QJsonValue getMemberCardSearchOfHistoryRecord();
    static void updateMemberCardSearchOfHistoryRecord(const QString &keyword);
    static void removeMemberCardSearchOfHistoryRecord();
    static QJsonValue getMerchantSearchOfHistoryRecord();
    static void updateMerchantSearchOfHistoryRecord(const QString &keyword);
    static void removeMerchantSearchOfHistoryRecord();

    // The last element of "firstUsed"; a null text when absent.
    static QString getFlagOfHistoryRecord();
    static void updateFlagOfHistoryRecord();
};
