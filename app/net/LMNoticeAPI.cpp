/*
 * Both calls send the same two fields for a community. The home call goes through `api::post`. The
 * More list instead builds its signed path and closures itself, so that it can accept a bare JSON
 * array as a success.
 */
#include "app/net/LMNoticeAPI.h"

#include "app/net/ApiSupport.h"

#include <QJsonArray>

QString LMNoticeAPI::homeNoticeWithCommunityID(const QString &communityID, QObject *context, Suc blockSuc,
                                               Failure blockFailed)
{
    // "mobileType" is always the text "1".
    return api::post("/1.0/setAble/getData", {{"community_id", communityID}, {"mobileType", "1"}},
                     {context, blockSuc, blockFailed});
}

QString LMNoticeAPI::getMoreCalssWithCommunityID(const QString &communityID, QObject *context, Suc blockSuc,
                                                 Failure blockFailed)
{
    const QString path = BaseHttpClient::getAuthUrl(QStringLiteral("/1.0/setAble/getMoreCls"), 2);
    // `blockFailed` is copied into the reply closure and also passed as the transport-failure
    // closure, so both kinds of failure reach the caller.
    return BaseHttpClient::post(
        path,
        api::fields({{QStringLiteral("community_id"), communityID},
                     {QStringLiteral("mobileType"), QStringLiteral("1")}}),
        context,
        [blockSuc = std::move(blockSuc), blockFailed](const QString &url, const QJsonValue &reply) {
            // The array is wrapped because the success closure takes an object.
            if (reply.isArray()) {
                if (blockSuc)
                    blockSuc(url, QJsonObject{{QStringLiteral("result"), reply.toArray()}});
                return;
            }
            // With no failure closure, a reply that is not an array is dropped without a call.
            if (!blockFailed)
                return;
            const QJsonObject dictionary = reply.toObject();
            // A dictionary without "code" has no rule of its own; it fails like any other reply that is
            // not a list, so the screen does not wait forever.
            const QJsonValue message = dictionary.value(QLatin1String("message"));
            // For example, {"code": 1, "message": "x"} fails with "x", while {"code": 1,
            // "message": 2} and a bare string both fail with `kServerError`.
            blockFailed(url, BaseHttpClient::serverError(reply.isObject() &&
                                                                 dictionary.contains(QLatin1String("code")) &&
                                                                 message.isString()
                                                             ? message.toString()
                                                             : BaseHttpClient::kServerError));
        },
        blockFailed);
}
