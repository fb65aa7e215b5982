/*
 * Stores what a successful log-in leaves behind and keeps the saved credentials in step with
 * password changes. Reads and updates go through LocalData's two stores: the re-login credentials,
 * keyed by "name", and the remembered account, keyed by "admin". Each store is checked against the
 * mobile number on its own.
 */
#include "app/account/LoginSession.h"

#include "app/common/LMUserDetail.h"
#include "app/common/LocalData.h"
#include "app/common/NotificationNames.h"
#include "app/net/LMClientAPI.h"
#include "app/shell/PVAppDelegate.h"
#include "platform/foundation/Describe.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/NumberPrefix.h"

namespace {

// A value that is not a JSON string reads as a null string, so a numeric "psw" counts as absent.
QString text(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    return value.isString() ? value.toString() : QString();
}

} // namespace

void LoginSession::storeUser(const QJsonObject &reply)
{
    LMUserDetail::updateUserDetail(LMUserDetail::userDetailWithDic(reply));
}

void LoginSession::fetchUserToken()
{
    LMClientAPI::getUserTokenWithBlockSuc(
        nullptr,
        [](const QString &, const QJsonObject &reply) {
            const QJsonValue result = reply.value(QLatin1String("result"));
            // A missing, null or non-zero result stores nothing, and the previous token stays.
            if (result.isUndefined() || result.isNull() || pf::intValue(result) != 0)
                return;
            // describe turns the token into text whatever its JSON type.
            LocalData::updateUserToken(pf::describe(reply.value(QLatin1String("token"))));
            if (PVAppDelegate *delegate = PVAppDelegate::sharedAppDelegate())
                delegate->registerDevice();
        },
        [](const QString &, const pf::HttpError &) { LocalData::updateUserToken(QStringLiteral("")); });
}

void LoginSession::announceLogin()
{
    pf::NotificationCenter &center = pf::NotificationCenter::defaultCenter();
    // Posts both notifications in this order to the default centre.
    center.post(AppNotification::kAppBecomeActive);
    center.post(AppNotification::kUpdateMessageCenter);
}

QString LoginSession::storedPassword(const QString &mobile)
{
    if (const std::optional<QJsonObject> user = LocalData::fetchNormalUserInfo()) {
        // A matching record whose "psw" is not a string falls through to the remembered account.
        if (text(*user, QStringLiteral("name")) == mobile && !text(*user, QStringLiteral("psw")).isNull())
            return text(*user, QStringLiteral("psw"));
    }
    if (const std::optional<QJsonObject> remembered = LocalData::getRememberAccount()) {
        // Here a matching number returns "psw" even when it is null.
        if (text(*remembered, QStringLiteral("admin")) == mobile)
            return text(*remembered, QStringLiteral("psw"));
    }
    return QString();
}

void LoginSession::passwordChanged(const QString &mobile, const QString &password)
{
    // An empty number changes neither store.
    if (mobile.isEmpty())
        return;
    if (const std::optional<QJsonObject> user = LocalData::fetchNormalUserInfo()) {
        // Each store is rewritten only if its own number matches, so one may change while the
        // other does not.
        if (text(*user, QStringLiteral("name")) == mobile)
            LocalData::updateNormalUserInfo(mobile, password);
    }
    if (const std::optional<QJsonObject> remembered = LocalData::getRememberAccount()) {
        if (text(*remembered, QStringLiteral("admin")) == mobile)
            LocalData::updateRememberAccount(mobile, password);
    }
}
