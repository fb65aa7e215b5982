/*
 * Builds the door-access authorisation requests. Each method makes a single call into the api
 * helpers with a fixed path and the caller's values as named fields, and passes the context and
 * both callbacks through unchanged. Most use api::post or api::get with an entry list. Approving
 * an application and the two direct grants instead build a Params map with grantFields and pass it
 * to api::send, because they share six grant terms. No state is kept between calls, and none
 * depends on another having run first.
 */
#include "app/net/LMEntranceAPI.h"

#include "app/net/ApiSupport.h"

namespace {

using Params = BaseHttpClient::Params;

// The terms of a grant, shared by approving an application and granting access directly, with the
// call's own fields.
Params grantFields(const QString &autype, const QString &granttype, const QString &startTime,
                   const QString &stopTime, const QString &bID, const QString &userType, api::Entries own)
{
    // The six shared terms, in this order: autype, granttype, starttime, stoptime, bid and
    // usertype.
    Params params = api::fields({{QStringLiteral("autype"), autype},
                                 {QStringLiteral("granttype"), granttype},
                                 {QStringLiteral("starttime"), startTime},
                                 {QStringLiteral("stoptime"), stopTime},
                                 {QStringLiteral("bid"), bID},
                                 {QStringLiteral("usertype"), userType}});
    // The call's own fields are added after the shared terms; none of the own keys used below
    // (applyid, approve, memo, toid, mobile) repeats a shared one.
    params.insert(api::fields(own));
    return params;
}

} // namespace

QString LMEntranceAPI::applyWithCID(const QString &cid, const QString &memo, QObject *context, Suc blockSuc,
                                    Failure blockFailed)
{
    // Sends cid and memo; applyWithPhone sends the same shape to a different path, with the number
    // under account instead of cid.
    return api::post("/1.0/parvel/applyApply1", {{"cid", cid}, {"memo", memo}},
                     {context, blockSuc, blockFailed});
}

QString LMEntranceAPI::applyWithPhone(const QString &phone, const QString &memo, QObject *context,
                                      Suc blockSuc, Failure blockFailed)
{
    return api::post("/1.0/parvel/applyApply4mobile", {{"account", phone}, {"memo", memo}},
                     {context, blockSuc, blockFailed});
}

QString LMEntranceAPI::getListOfApplyWithBlockSuc(QObject *context, Suc blockSuc, Failure blockFailed)
{
    // A GET with no fields of its own; authorizationListWithBlockSuc uses the sibling path ending
    // in 4top without ByToID.
    return api::get("/1.0/parvel/authorizationGetList4topByToID", {}, {context, blockSuc, blockFailed});
}

QString LMEntranceAPI::approveApplyWithApplyID(const QString &applyID, const QString &approve,
                                               const QString &memo, const QString &autype,
                                               const QString &granttype, const QString &startTime,
                                               const QString &stopTime, const QString &bID,
                                               const QString &userType, QObject *context, Suc blockSuc,
                                               Failure blockFailed)
{
    // The approval's own fields are applyid, approve and memo. The grant terms travel with them
    // whatever approve holds, and they come from the same grantFields as the direct grants, so a
    // change there alters all three calls.
    return api::send(BaseHttpClient::Post, QStringLiteral("/1.0/parvel/applyApprove"),
                     grantFields(autype, granttype, startTime, stopTime, bID, userType,
                                 {{"applyid", applyID}, {"approve", approve}, {"memo", memo}}),
                     {context, blockSuc, blockFailed});
}

QString LMEntranceAPI::applyHistoryWithFromID(const QString &fromID, QObject *context, Suc blockSuc,
                                              Failure blockFailed)
{
    return api::post("/1.0/parvel/applyGethistorylist", {{"fromid", fromID}},
                     {context, blockSuc, blockFailed});
}

QString LMEntranceAPI::authorizationForIDWithType(const QString &type, const QString &granttype,
                                                  const QString &startTime, const QString &sopTime,
                                                  const QString &bID, const QString &usertype,
                                                  const QString &memo, const QString &toid, QObject *context,
                                                  Suc blockSuc, Failure blockFailed)
{
    // The terms go to grantFields by position: type becomes autype and sopTime becomes stoptime.
    // Because every argument is a QString, swapping two of them still compiles and silently sends
    // the wrong field.
    return api::send(
        BaseHttpClient::Post, QStringLiteral("/1.0/parvel/authorizationAuthorize"),
        grantFields(type, granttype, startTime, sopTime, bID, usertype, {{"memo", memo}, {"toid", toid}}),
        {context, blockSuc, blockFailed});
}

QString LMEntranceAPI::authorizationForPhoneWithType(const QString &type, const QString &granttype,
                                                     const QString &startTime, const QString &sopTime,
                                                     const QString &bID, const QString &usertype,
                                                     const QString &memo, const QString &mobile,
                                                     QObject *context, Suc blockSuc, Failure blockFailed)
{
    // Identical grant terms to authorizationForIDWithType, with mobile in place of toid and a path
    // ending in 4mobile.
    return api::send(
        BaseHttpClient::Post, QStringLiteral("/1.0/parvel/authorizationAuthorize4mobile"),
        grantFields(type, granttype, startTime, sopTime, bID, usertype, {{"memo", memo}, {"mobile", mobile}}),
        {context, blockSuc, blockFailed});
}

QString LMEntranceAPI::authorizationHistoryWithToID(const QString &toID, const QString &bID,
                                                    const QString &fromid, QObject *context, Suc blockSuc,
                                                    Failure blockFailed)
{
    // Posts toid, bid and fromid together.
    return api::post("/1.0/parvel/authorizationGethistorylist",
                     {{"toid", toID}, {"bid", bID}, {"fromid", fromid}}, {context, blockSuc, blockFailed});
}

QString LMEntranceAPI::authorizationListWithBlockSuc(QObject *context, Suc blockSuc, Failure blockFailed)
{
    return api::get("/1.0/parvel/authorizationGetList4top", {}, {context, blockSuc, blockFailed});
}

QString LMEntranceAPI::cancelAuthorizationWithAID(const QString &aID, QObject *context, Suc blockSuc,
                                                  Failure blockFailed)
{
    // Revokes by sending the single field aid.
    return api::post("/1.0/parvel/authorizationUnauthorize", {{"aid", aID}},
                     {context, blockSuc, blockFailed});
}

QString LMEntranceAPI::checkAuthorizationLimitWithBlockSuc(QObject *context, Suc blockSuc,
                                                           Failure blockFailed)
{
    // A GET with no fields of its own.
    return api::get("/1.0/parvel/authorizationIsgranted", {}, {context, blockSuc, blockFailed});
}

QString LMEntranceAPI::allowAuthorizationCommunityListWithBlockSuc(QObject *context, Suc blockSuc,
                                                                   Failure blockFailed)
{
    // A GET with no fields of its own, to userCommunitylist.
    return api::get("/1.0/parvel/userCommunitylist", {}, {context, blockSuc, blockFailed});
}
