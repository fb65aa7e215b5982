#include "app/net/LMClientAPI.h"

#include "app/common/LMUserDetail.h"
#include "app/net/ApiSupport.h"

#include <QPointer>

QString LMClientAPI::registerNewWithMobile(const QString &mobile, const QString &token,
                                           const QString &username, const QString &password,
                                           const QString &inviteCode, QObject *context, Suc blockSuc,
                                           Failure blockFailed)
{
    return BaseHttpClient::httpType(2, QStringLiteral("/1.0/customerNew"),
                                    api::fields({{QStringLiteral("mobile"), mobile},
                                                 {QStringLiteral("reg_type"), QStringLiteral("2")},
                                                 {QStringLiteral("channel"), QStringLiteral("")},
                                                 {QStringLiteral("token"), token},
                                                 {QStringLiteral("username"), username},
                                                 {QStringLiteral("password"), password},
                                                 {QStringLiteral("invite_code"), inviteCode}}),
                                    context, std::move(blockSuc), std::move(blockFailed));
}

QString LMClientAPI::postMessageCodeWithMobile(const QString &mobile, const QString &type, QObject *context,
                                               Suc blockSuc, Failure blockFailed)
{
    return BaseHttpClient::httpType(
        2, QStringLiteral("/1.0/sms"),
        api::fields({{QStringLiteral("mobile"), mobile}, {QStringLiteral("type"), type}}), context,
        std::move(blockSuc), std::move(blockFailed));
}

QString LMClientAPI::putMessageCodeWithMobile(const QString &mobile, const QString &code, QObject *context,
                                              Suc blockSuc, Failure blockFailed)
{
    return BaseHttpClient::httpType(
        3, QStringLiteral("/1.0/sms"),
        api::fields({{QStringLiteral("mobile"), mobile}, {QStringLiteral("code"), code}}), context,
        std::move(blockSuc), std::move(blockFailed));
}

QString LMClientAPI::setPasswordWithMobile(const QString &mobile, const QString &token,
                                           const QString &password, QObject *context, Suc blockSuc,
                                           Failure blockFailed)
{
    return BaseHttpClient::httpType(2, QStringLiteral("/1.0/customer/password"),
                                    api::fields({{QStringLiteral("mobile"), mobile},
                                                 {QStringLiteral("token"), token},
                                                 {QStringLiteral("password"), password}}),
                                    context, std::move(blockSuc), std::move(blockFailed));
}

QString LMClientAPI::changePasswordWithPassword(const QString &password, const QString &newPassword,
                                                QObject *context, Suc blockSuc, Failure blockFailed)
{
    return BaseHttpClient::httpType(
        3, QStringLiteral("/1.0/customer/password"),
        api::fields({{QStringLiteral("password"), password}, {QStringLiteral("new_password"), newPassword}}),
        context, std::move(blockSuc), std::move(blockFailed));
}

QString LMClientAPI::getCustomerInfoBlockSuc(QObject *context, Suc blockSuc, Failure blockFailed)
{
    return BaseHttpClient::httpType(1, QStringLiteral("/1.0/customer"), api::fields({}), context,
                                    std::move(blockSuc), std::move(blockFailed));
}

QString LMClientAPI::logoutBlockSuc(QObject *context, Suc blockSuc, Failure blockFailed)
{
    return BaseHttpClient::httpType(2, QStringLiteral("/1.0/customer/logout"), api::fields({}), context,
                                    std::move(blockSuc), std::move(blockFailed));
}

QString LMClientAPI::getUserTokenWithBlockSuc(QObject *context, Suc blockSuc, Failure blockFailed)
{
    return BaseHttpClient::httpType(1, QStringLiteral("/1.0/parvel/userGettoken"), api::fields({}), context,
                                    std::move(blockSuc), std::move(blockFailed));
}

QString LMClientAPI::feetbackMyAdviceWithNote(const QString &note, QObject *context, Suc blockSuc,
                                              Failure blockFailed)
{
    return BaseHttpClient::httpType(2, QStringLiteral("/1.0/feedback"),
                                    api::fields({{QStringLiteral("note"), note}}), context,
                                    std::move(blockSuc), std::move(blockFailed));
}

bool LMClientAPI::isUserReply(const QJsonObject &reply)
{
    const QJsonValue id = reply.value(QLatin1String("id"));
    return id.isDouble() || (id.isString() && !id.toString().isEmpty());
}

QString LMClientAPI::loginNormalWithMobile(const QString &mobile, const QString &password, QObject *context,
                                           Suc blockSuc, Failure blockFailed)
{
    QPointer<QObject> guard(context);
    const bool hasContext = context != nullptr;
    BaseHttpClient::getAuth(
        context,
        [mobile, password, guard, hasContext, blockSuc = std::move(blockSuc),
         blockFailed](const QString &, const QJsonValue &) {
            if (hasContext && guard.isNull())
                return;
            BaseHttpClient::httpType(
                2, QStringLiteral("/1.0/customer/login"),
                api::fields({{QStringLiteral("username"), mobile}, {QStringLiteral("password"), password}}),
                guard.data(),
                [blockSuc, blockFailed](const QString &url, const QJsonObject &reply) {
                    if (!isUserReply(reply)) {
                        if (blockFailed)
                            blockFailed(url, BaseHttpClient::serverError(kLoginFailed));
                        return;
                    }
                    if (blockSuc)
                        blockSuc(url, reply);
                },
                blockFailed);
        },
        blockFailed);
    return QString();
}

QString LMClientAPI::updateCustomerInfoName(const QString &name, const QString &nickName, QObject *context,
                                            Suc blockSuc, Failure blockFailed)
{
    const std::optional<LMUserDetail> user = LMUserDetail::getUserDetail();
    const QString username = user && !user->username.isNull() ? user->username : QString(QLatin1String(""));
    return BaseHttpClient::httpType(3, QStringLiteral("/1.0/customer"),
                                    api::fields({{QStringLiteral("name"), name},
                                                 {QStringLiteral("nickname"), nickName},
                                                 {QStringLiteral("email"), QString(QLatin1String(""))},
                                                 {QStringLiteral("username"), username}}),
                                    context, std::move(blockSuc), std::move(blockFailed));
}

QString LMClientAPI::uploadCustomerImage(const BaseHttpClient::Files &image, QObject *context, Suc blockSuc,
                                         Failure blockFailed)
{
    return BaseHttpClient::httpUploadUrl(QStringLiteral("/1.0/customer/portrait"), image, image, context,
                                         std::move(blockSuc), std::move(blockFailed));
}

QString LMClientAPI::uploadERepairImage(const BaseHttpClient::Files &image, const QString &url,
                                        QObject *context, Suc blockSuc, Failure blockFailed)
{
    return BaseHttpClient::httpUploadUrl(url, image, image, context, std::move(blockSuc),
                                         std::move(blockFailed));
}
