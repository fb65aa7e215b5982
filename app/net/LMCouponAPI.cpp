/*
 * Most coupon calls go through api::agent, which takes the module name "coupon", an action name
 * and the form fields. The two exceptions call fixed paths directly: the user's coupon list is a
 * POST and the personal totals are a GET. Every call hands the caller's context and closures along
 * unchanged and returns the helper's text.
 */
#include "app/net/LMCouponAPI.h"

#include "app/net/ApiSupport.h"

QString LMCouponAPI::getUserCouponListWithBid(const QString &bid, const QString &count, const QString &limit,
                                              QObject *context, Suc blockSuc, Failure blockFailed)
{
    // "count" and "limit" are passed as texts exactly as the caller gives them.
    return api::post("/1.0/parvel/couponGetmylist", {{"bid", bid}, {"count", count}, {"limit", limit}},
                     {context, blockSuc, blockFailed});
}

QString LMCouponAPI::giveCouponToMutipleFriendsWithSN(const QString &sn, const QString &mobile,
                                                      QObject *context, Suc blockSuc, Failure blockFailed)
{
    // "mobile" is one text field, even though the action gives to several friends.
    return api::agent("coupon", "givenmultitofriends", {{"sn", sn}, {"mobile", mobile}},
                      {context, blockSuc, blockFailed});
}

QString LMCouponAPI::scanningBusinessAgentWithCouponID(const QString &couponID, QObject *context,
                                                       Suc blockSuc, Failure blockFailed)
{
    return api::agent("coupon", "getinfo4scan", {{"couponid", couponID}}, {context, blockSuc, blockFailed});
}

QString LMCouponAPI::getCouponWithCouponID(const QString &couponID, QObject *context, Suc blockSuc,
                                           Failure blockFailed)
{
    return api::agent("coupon", "push4scan", {{"couponid", couponID}}, {context, blockSuc, blockFailed});
}

QString LMCouponAPI::couponOverdueWithSnID(const QString &snID, QObject *context, Suc blockSuc,
                                           Failure blockFailed)
{
    return api::agent("coupon", "getcouponlistbysnid4open", {{"snid", snID}},
                      {context, blockSuc, blockFailed});
}

QString LMCouponAPI::getCouponCountWithBlockSuc(QObject *context, Suc blockSuc, Failure blockFailed)
{
    // An agent action with no form fields at all.
    return api::agent("coupon", "countAvailable", {}, {context, blockSuc, blockFailed});
}

QString LMCouponAPI::getMyCountWithBlockSuc(QObject *context, Suc blockSuc, Failure blockFailed)
{
    // A separate path outside the coupon agent module, sent as a plain GET with no form fields.
    return api::get("/1.0/personalGetTotals", {}, {context, blockSuc, blockFailed});
}
