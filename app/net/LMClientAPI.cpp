/*
 * Each account operation maps to one server path, method and set of form fields, and most are a
 * single call to api::get, api::post or api::put. Log-in is the one chained call: a key exchange
 * runs first and only its success sends the log-in request. The profile update reads the stored
 * user record to fill "username". The two uploads bypass the api helpers and go to
 * BaseHttpClient::httpUploadUrl.
 */
#include "app/net/LMClientAPI.h"

#include "app/common/LMUserDetail.h"
#include "app/net/ApiSupport.h"

#include <QPointer>

QString LMClientAPI::registerNewWithMobile(const QString &mobile, const QString &token,
                                           const QString &username, const QString &password,
                                           const QString &inviteCode, QObject *context, Suc blockSuc,
                                           Failure blockFailed)
{
    // "reg_type" is fixed at "2" and "channel" is sent as an empty but non-null text, so both
    // fields appear on every registration.
    return api::post("/1.0/customerNew",
                     {{"mobile", mobile},
                      {"reg_type", "2"},
                      {"channel", QString(QLatin1String(""))},
                      {"token", token},
                      {"username", username},
                      {"password", password},
                      {"invite_code", inviteCode}},
                     {context, blockSuc, blockFailed});
}

QString LMClientAPI::postMessageCodeWithMobile(const QString &mobile, const QString &type, QObject *context,
                                               Suc blockSuc, Failure blockFailed)
{
    // Asking for an SMS code is a POST; checking it is a PUT on the same path with the code added.
    return api::post("/1.0/sms", {{"mobile", mobile}, {"type", type}}, {context, blockSuc, blockFailed});
}

QString LMClientAPI::putMessageCodeWithMobile(const QString &mobile, const QString &code, QObject *context,
                                              Suc blockSuc, Failure blockFailed)
{
    return api::put("/1.0/sms", {{"mobile", mobile}, {"code", code}}, {context, blockSuc, blockFailed});
}

QString LMClientAPI::setPasswordWithMobile(const QString &mobile, const QString &token,
                                           const QString &password, QObject *context, Suc blockSuc,
                                           Failure blockFailed)
{
    // Setting a password by mobile needs the token; changing one is a PUT on the same path that
    // sends the old and new password instead.
    return api::post("/1.0/customer/password", {{"mobile", mobile}, {"token", token}, {"password", password}},
                     {context, blockSuc, blockFailed});
}

QString LMClientAPI::changePasswordWithPassword(const QString &password, const QString &newPassword,
                                                QObject *context, Suc blockSuc, Failure blockFailed)
{
    return api::put("/1.0/customer/password", {{"password", password}, {"new_password", newPassword}},
                    {context, blockSuc, blockFailed});
}

QString LMClientAPI::getCustomerInfoBlockSuc(QObject *context, Suc blockSuc, Failure blockFailed)
{
    return api::get("/1.0/customer", {}, {context, blockSuc, blockFailed});
}

QString LMClientAPI::logoutBlockSuc(QObject *context, Suc blockSuc, Failure blockFailed)
{
    return api::post("/1.0/customer/logout", {}, {context, blockSuc, blockFailed});
}

QString LMClientAPI::getUserTokenWithBlockSuc(QObject *context, Suc blockSuc, Failure blockFailed)
{
    return api::get("/1.0/parvel/userGettoken", {}, {context, blockSuc, blockFailed});
}

QString LMClientAPI::feetbackMyAdviceWithNote(const QString &note, QObject *context, Suc blockSuc,
                                              Failure blockFailed)
{
    return api::post("/1.0/feedback", {{"note", note}}, {context, blockSuc, blockFailed});
}

QString LMClientAPI::loginNormalWithMobile(const QString &mobile, const QString &password, QObject *context,
                                           Suc blockSuc, Failure blockFailed)
{
    // The guard turns null once the context is destroyed during the key exchange, so the log-in
    // can tell a vanished context from a raw pointer.
    QPointer<QObject> guard(context);
    // Recorded separately because a null context and a destroyed one both leave the guard null;
    // only a destroyed one stops the log-in.
    const bool hasContext = context != nullptr;
    // The exchange's raw reply is ignored here: getAuth stores the pair itself, and its failure
    // goes straight to blockFailed.
    BaseHttpClient::getAuth(
        context,
        [mobile, password, guard, hasContext, blockSuc = std::move(blockSuc),
         blockFailed](const QString &, const QJsonValue &) {
            // The caller's context died while keys were exchanged: no log-in is sent and no
            // closure runs.
            if (hasContext && guard.isNull())
                return;
            // Sent only after the new pair is stored, so it is signed with it; its URL text is
            // dropped, and guard.data() is null when no context was given.
            api::post("/1.0/customer/login", {{"username", mobile}, {"password", password}},
                      {guard.data(), blockSuc, blockFailed});
        },
        blockFailed);
    // Null because the log-in request does not exist yet, so callers have nothing to cancel.
    return QString();
}

QString LMClientAPI::updateCustomerInfoName(const QString &name, const QString &nickName, QObject *context,
                                            Suc blockSuc, Failure blockFailed)
{
    const std::optional<LMUserDetail> user = LMUserDetail::getUserDetail();
    // An empty text when nobody is stored or the stored username is null, so the field is always
    // sent.
    const QString username = user && !user->username.isNull() ? user->username : QString(QLatin1String(""));
    return api::put("/1.0/customer",
                    {{"name", name},
                     {"nickname", nickName},
                     {"email", QString(QLatin1String(""))},
                     {"username", username}},
                    {context, blockSuc, blockFailed});
}

QString LMClientAPI::uploadCustomerImage(const BaseHttpClient::Files &image, QObject *context, Suc blockSuc,
                                         Failure blockFailed)
{
    // The same image map is passed as the files and as the form fields.
    return BaseHttpClient::httpUploadUrl(QStringLiteral("/1.0/customer/portrait"), image, image, context,
                                         std::move(blockSuc), std::move(blockFailed));
}

QString LMClientAPI::uploadERepairImage(const BaseHttpClient::Files &image, const QString &url,
                                        QObject *context, Suc blockSuc, Failure blockFailed)
{
    // The upload path comes from the caller rather than being fixed here.
    return BaseHttpClient::httpUploadUrl(url, image, image, context, std::move(blockSuc),
                                         std::move(blockFailed));
}
