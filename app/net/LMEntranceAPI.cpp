#include "app/net/LMEntranceAPI.h"

#include "app/net/ApiSupport.h"

namespace {

using Params = BaseHttpClient::Params;

QString get(const QString &path, QObject *context, LMEntranceAPI::Suc suc, LMEntranceAPI::Failure failed)
{
    return BaseHttpClient::httpType(1, path, Params(), context, std::move(suc), std::move(failed));
}

QString post(const QString &path, const Params &params, QObject *context, LMEntranceAPI::Suc suc,
             LMEntranceAPI::Failure failed)
{
    return BaseHttpClient::httpType(2, path, params, context, std::move(suc), std::move(failed));
}

// The terms of a grant, shared by approving an application and granting access directly, with the
// call's own fields.
Params grantFields(const QString &autype, const QString &granttype, const QString &startTime,
                   const QString &stopTime, const QString &bID, const QString &userType, api::Entries own)
{
    Params params = api::fields({{QStringLiteral("autype"), autype},
                                 {QStringLiteral("granttype"), granttype},
                                 {QStringLiteral("starttime"), startTime},
                                 {QStringLiteral("stoptime"), stopTime},
                                 {QStringLiteral("bid"), bID},
                                 {QStringLiteral("usertype"), userType}});
    params.insert(api::fields(own));
    return params;
}

} // namespace

QString LMEntranceAPI::applyWithCID(const QString &cid, const QString &memo, QObject *context, Suc blockSuc,
                                    Failure blockFailed)
{
    return post(QStringLiteral("/1.0/parvel/applyApply1"),
                api::fields({{QStringLiteral("cid"), cid}, {QStringLiteral("memo"), memo}}), context,
                std::move(blockSuc), std::move(blockFailed));
}

QString LMEntranceAPI::applyWithPhone(const QString &phone, const QString &memo, QObject *context,
                                      Suc blockSuc, Failure blockFailed)
{
    return post(QStringLiteral("/1.0/parvel/applyApply4mobile"),
                api::fields({{QStringLiteral("account"), phone}, {QStringLiteral("memo"), memo}}), context,
                std::move(blockSuc), std::move(blockFailed));
}

QString LMEntranceAPI::getListOfApplyWithBlockSuc(QObject *context, Suc blockSuc, Failure blockFailed)
{
    return get(QStringLiteral("/1.0/parvel/authorizationGetList4topByToID"), context, std::move(blockSuc),
               std::move(blockFailed));
}

QString LMEntranceAPI::approveApplyWithApplyID(const QString &applyID, const QString &approve,
                                               const QString &memo, const QString &autype,
                                               const QString &granttype, const QString &startTime,
                                               const QString &stopTime, const QString &bID,
                                               const QString &userType, QObject *context, Suc blockSuc,
                                               Failure blockFailed)
{
    return post(QStringLiteral("/1.0/parvel/applyApprove"),
                grantFields(autype, granttype, startTime, stopTime, bID, userType,
                            {{QStringLiteral("applyid"), applyID},
                             {QStringLiteral("approve"), approve},
                             {QStringLiteral("memo"), memo}}),
                context, std::move(blockSuc), std::move(blockFailed));
}

QString LMEntranceAPI::applyHistoryWithFromID(const QString &fromID, QObject *context, Suc blockSuc,
                                              Failure blockFailed)
{
    return post(QStringLiteral("/1.0/parvel/applyGethistorylist"),
                api::fields({{QStringLiteral("fromid"), fromID}}), context, std::move(blockSuc),
                std::move(blockFailed));
}

QString LMEntranceAPI::authorizationForIDWithType(const QString &type, const QString &granttype,
                                                  const QString &startTime, const QString &sopTime,
                                                  const QString &bID, const QString &usertype,
                                                  const QString &memo, const QString &toid, QObject *context,
                                                  Suc blockSuc, Failure blockFailed)
{
    return post(QStringLiteral("/1.0/parvel/authorizationAuthorize"),
                grantFields(type, granttype, startTime, sopTime, bID, usertype,
                            {{QStringLiteral("memo"), memo}, {QStringLiteral("toid"), toid}}),
                context, std::move(blockSuc), std::move(blockFailed));
}

QString LMEntranceAPI::authorizationForPhoneWithType(const QString &type, const QString &granttype,
                                                     const QString &startTime, const QString &sopTime,
                                                     const QString &bID, const QString &usertype,
                                                     const QString &memo, const QString &mobile,
                                                     QObject *context, Suc blockSuc, Failure blockFailed)
{
    return post(QStringLiteral("/1.0/parvel/authorizationAuthorize4mobile"),
                grantFields(type, granttype, startTime, sopTime, bID, usertype,
                            {{QStringLiteral("memo"), memo}, {QStringLiteral("mobile"), mobile}}),
                context, std::move(blockSuc), std::move(blockFailed));
}

QString LMEntranceAPI::authorizationHistoryWithToID(const QString &toID, const QString &bID,
                                                    const QString &fromid, QObject *context, Suc blockSuc,
                                                    Failure blockFailed)
{
    return post(QStringLiteral("/1.0/parvel/authorizationGethistorylist"),
                api::fields({{QStringLiteral("toid"), toID},
                             {QStringLiteral("bid"), bID},
                             {QStringLiteral("fromid"), fromid}}),
                context, std::move(blockSuc), std::move(blockFailed));
}

QString LMEntranceAPI::authorizationListWithBlockSuc(QObject *context, Suc blockSuc, Failure blockFailed)
{
    return get(QStringLiteral("/1.0/parvel/authorizationGetList4top"), context, std::move(blockSuc),
               std::move(blockFailed));
}

QString LMEntranceAPI::cancelAuthorizationWithAID(const QString &aID, QObject *context, Suc blockSuc,
                                                  Failure blockFailed)
{
    return post(QStringLiteral("/1.0/parvel/authorizationUnauthorize"),
                api::fields({{QStringLiteral("aid"), aID}}), context, std::move(blockSuc),
                std::move(blockFailed));
}

QString LMEntranceAPI::checkAuthorizationLimitWithBlockSuc(QObject *context, Suc blockSuc,
                                                           Failure blockFailed)
{
    return get(QStringLiteral("/1.0/parvel/authorizationIsgranted"), context, std::move(blockSuc),
               std::move(blockFailed));
}

QString LMEntranceAPI::allowAuthorizationCommunityListWithBlockSuc(QObject *context, Suc blockSuc,
                                                                   Failure blockFailed)
{
    return get(QStringLiteral("/1.0/parvel/userCommunitylist"), context, std::move(blockSuc),
               std::move(blockFailed));
}
