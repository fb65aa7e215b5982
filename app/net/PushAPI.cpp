/*
 * The three token calls share `tokenCall`, which sends a "pushtoken" agent request with fixed
 * member fields and differs only in method and in whether the token goes out. The counter calls go
 * straight to `BusinessAgent` under "bizmessage".
 */
#include "app/net/PushAPI.h"

#include "app/common/LMUserDetail.h"
#include "app/common/LocalData.h"
#include "app/net/ApiSupport.h"
#include "platform/foundation/Log.h"

namespace {

constexpr int kShortestDeviceToken = 6;

QString tokenCall(const QString &func, bool withToken, QObject *context, BaseHttpClient::Suc suc,
                  BaseHttpClient::Failure failed)
{
    // Returns a null result without calling either closure.
    if (!LMUserDetail::isLogin())
        return QString();
    const QString cid = LocalData::getCid();
    const QString token = LocalData::getDeviceToken();
    // Both values are redacted before logging.
    pf::log("cid = %@", pf::redacted(cid));
    pf::log("token = %@", pf::redacted(token));
    // A null id or token, or a token of 5 characters or fewer, stops the call. An empty but
    // non-null id still passes.
    if (cid.isNull() || token.isNull() || token.size() < kShortestDeviceToken)
        return QString();
    // Unregistering sends this null text in place of the token.
    const QString none;
    return api::agent("pushtoken", func,
                      {{"MemberIDType", "cid"},
                       {"objid", cid},
                       {"pushtoken", withToken ? token : none},
                       {"platform", "lumora"},
                       {"type", "1"}},
                      {context, suc, failed});
}

} // namespace

QString PushAPI::RegisterDeviceBlockSuc(QObject *context, Suc blockSuc, Failure blockFailed)
{
    return tokenCall(QStringLiteral("regtoken"), true, context, std::move(blockSuc), std::move(blockFailed));
}

QString PushAPI::CheckDeviceIsValidBlockSuc(QObject *context, Suc blockSuc, Failure blockFailed)
{
    return tokenCall(QStringLiteral("checktoken"), true, context, std::move(blockSuc),
                     std::move(blockFailed));
}

QString PushAPI::UnRegisterDeviceBlockSuc(QObject *context, Suc blockSuc, Failure blockFailed)
{
    return tokenCall(QStringLiteral("unregtoken"), false, context, std::move(blockSuc),
                     std::move(blockFailed));
}

QString PushAPI::fetchPushAmountsBlockSuc(QObject *context, Suc blockSuc, Failure blockFailed)
{
    // `requestWithText` sends "params" as text instead of a JSON object.
    return BusinessAgent::requestWithText(QStringLiteral("bizmessage"), QStringLiteral("checkmsg"),
                                          QString(QLatin1String("")), context, std::move(blockSuc),
                                          std::move(blockFailed));
}

QString PushAPI::updatePushAmountsMsgDic(const QJsonObject &msgDic, QObject *context, Suc blockSuc,
                                         Failure blockFailed)
{
    // The whole dictionary is serialised into one JSON text and logged as is.
    const QString msgs = api::jsonText(msgDic);
    pf::log("msgs = %@", msgs);
    return BusinessAgent::request(QStringLiteral("bizmessage"), QStringLiteral("checkmsgupdate"),
                                  QJsonObject{{QStringLiteral("msgs"), msgs}}, context, std::move(blockSuc),
                                  std::move(blockFailed));
}

QString PushAPI::updatePushAmountsName(const QString &name, const QJsonValue &amounts, const QString &cardID,
                                       QObject *context, Suc blockSuc, Failure blockFailed)
{
    // For example, name "a", amounts 3 and card "C1" give {"C1": {"a": 3}}.
    const QJsonObject msgDic{{cardID, QJsonObject{{name, amounts}}}};
    return updatePushAmountsMsgDic(msgDic, context, std::move(blockSuc), std::move(blockFailed));
}
