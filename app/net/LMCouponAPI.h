// The coupon calls and the personal totals. Every call is signed and screened.
#pragma once

#include "app/net/BaseHttpClient.h"

#include <QString>

// Holds no state: every member is a static function that takes a QObject context plus
// BaseHttpClient's success and failure callback types and returns a QString, the same shape as the
// door, entrance and member-card calls.
class LMCouponAPI {
public:
    using Suc = BaseHttpClient::Suc;
    using Failure = BaseHttpClient::Failure;

    // Numbers such as count and limit are taken as strings, so callers format them before the
    // call.
    static QString getUserCouponListWithBid(const QString &bid, const QString &count, const QString &limit,
                                            QObject *context, Suc blockSuc, Failure blockFailed);
    static QString giveCouponToMutipleFriendsWithSN(const QString &sn, const QString &mobile,
                                                    QObject *context, Suc blockSuc, Failure blockFailed);
    static QString scanningBusinessAgentWithCouponID(const QString &couponID, QObject *context, Suc blockSuc,
                                                     Failure blockFailed);
    static QString getCouponWithCouponID(const QString &couponID, QObject *context, Suc blockSuc,
                                         Failure blockFailed);
    static QString couponOverdueWithSnID(const QString &snID, QObject *context, Suc blockSuc,
                                         Failure blockFailed);
    // This call and getMyCountWithBlockSuc take nothing beyond the context and the two callbacks.
    static QString getCouponCountWithBlockSuc(QObject *context, Suc blockSuc, Failure blockFailed);
    static QString getMyCountWithBlockSuc(QObject *context, Suc blockSuc, Failure blockFailed);
};
