// The door-access authorisation calls: applying for access, approving applications, granting and
// revoking access, and the lists behind these screens. Every call is signed and screened.
#pragma once

#include "app/net/BaseHttpClient.h"

#include <QString>

// Holds no state: every member is static, starts one request and returns the QString its helper
// returns. Callbacks use BaseHttpClient's Suc and Failure types.
class LMEntranceAPI {
public:
    using Suc = BaseHttpClient::Suc;
    using Failure = BaseHttpClient::Failure;

    // Posts cid and memo to applyApply1.
    static QString applyWithCID(const QString &cid, const QString &memo, QObject *context, Suc blockSuc,
                                Failure blockFailed);
    // Like applyWithCID, but the phone number goes out as account, to applyApply4mobile.
    static QString applyWithPhone(const QString &phone, const QString &memo, QObject *context, Suc blockSuc,
                                  Failure blockFailed);
    // Takes no request values; only the context and callbacks are passed.
    static QString getListOfApplyWithBlockSuc(QObject *context, Suc blockSuc, Failure blockFailed);
    // Sends applyid, approve and memo along with the six grant terms, autype through usertype; the
    // terms are sent whatever approve holds.
    static QString approveApplyWithApplyID(const QString &applyID, const QString &approve,
                                           const QString &memo, const QString &autype,
                                           const QString &granttype, const QString &startTime,
                                           const QString &stopTime, const QString &bID,
                                           const QString &userType, QObject *context, Suc blockSuc,
                                           Failure blockFailed);
    // Posts fromID as fromid to applyGethistorylist.
    static QString applyHistoryWithFromID(const QString &fromID, QObject *context, Suc blockSuc,
                                          Failure blockFailed);
    // type is sent as autype and sopTime as stoptime; memo and toid are added after the six grant
    // terms.
    static QString authorizationForIDWithType(const QString &type, const QString &granttype,
                                              const QString &startTime, const QString &sopTime,
                                              const QString &bID, const QString &usertype,
                                              const QString &memo, const QString &toid, QObject *context,
                                              Suc blockSuc, Failure blockFailed);
    // Same grant terms and order as authorizationForIDWithType, with mobile sent in place of toid.
    static QString authorizationForPhoneWithType(const QString &type, const QString &granttype,
                                                 const QString &startTime, const QString &sopTime,
                                                 const QString &bID, const QString &usertype,
                                                 const QString &memo, const QString &mobile, QObject *context,
                                                 Suc blockSuc, Failure blockFailed);
    // Posts toid, bid and fromid together to authorizationGethistorylist.
    static QString authorizationHistoryWithToID(const QString &toID, const QString &bID,
                                                const QString &fromid, QObject *context, Suc blockSuc,
                                                Failure blockFailed);
    // Takes no request values; the path is authorizationGetList4top.
    static QString authorizationListWithBlockSuc(QObject *context, Suc blockSuc, Failure blockFailed);
    // Sends aID as aid to authorizationUnauthorize.
    static QString cancelAuthorizationWithAID(const QString &aID, QObject *context, Suc blockSuc,
                                              Failure blockFailed);
    // Takes no request values; the path is authorizationIsgranted.
    static QString checkAuthorizationLimitWithBlockSuc(QObject *context, Suc blockSuc, Failure blockFailed);
    // Takes no request values; the path is userCommunitylist.
    static QString allowAuthorizationCommunityListWithBlockSuc(QObject *context, Suc blockSuc,
                                                               Failure blockFailed);
};
