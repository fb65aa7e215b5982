#include "app/net/LMCouponAPI.h"

#include "app/net/ApiSupport.h"

QString LMCouponAPI::getUserCouponListWithBid(const QString &bid, const QString &count, const QString &limit,
                                              QObject *context, Suc blockSuc, Failure blockFailed)
{
    return BaseHttpClient::httpType(2, QStringLiteral("/1.0/parvel/couponGetmylist"),
                                    api::fields({{QStringLiteral("bid"), bid},
                                                 {QStringLiteral("count"), count},
                                                 {QStringLiteral("limit"), limit}}),
                                    context, std::move(blockSuc), std::move(blockFailed));
}

QString LMCouponAPI::giveCouponToMutipleFriendsWithSN(const QString &sn, const QString &mobile,
                                                      QObject *context, Suc blockSuc, Failure blockFailed)
{
    return BusinessAgent::request(
        QStringLiteral("coupon"), QStringLiteral("givenmultitofriends"),
        api::jsonFields({{QStringLiteral("sn"), sn}, {QStringLiteral("mobile"), mobile}}), context,
        std::move(blockSuc), std::move(blockFailed));
}

QString LMCouponAPI::scanningBusinessAgentWithCouponID(const QString &couponID, QObject *context,
                                                       Suc blockSuc, Failure blockFailed)
{
    return BusinessAgent::request(QStringLiteral("coupon"), QStringLiteral("getinfo4scan"),
                                  api::jsonFields({{QStringLiteral("couponid"), couponID}}), context,
                                  std::move(blockSuc), std::move(blockFailed));
}

QString LMCouponAPI::getCouponWithCouponID(const QString &couponID, QObject *context, Suc blockSuc,
                                           Failure blockFailed)
{
    return BusinessAgent::request(QStringLiteral("coupon"), QStringLiteral("push4scan"),
                                  api::jsonFields({{QStringLiteral("couponid"), couponID}}), context,
                                  std::move(blockSuc), std::move(blockFailed));
}

QString LMCouponAPI::couponOverdueWithSnID(const QString &snID, QObject *context, Suc blockSuc,
                                           Failure blockFailed)
{
    return BusinessAgent::request(QStringLiteral("coupon"), QStringLiteral("getcouponlistbysnid4open"),
                                  api::jsonFields({{QStringLiteral("snid"), snID}}), context,
                                  std::move(blockSuc), std::move(blockFailed));
}

QString LMCouponAPI::getCouponCountWithBlockSuc(QObject *context, Suc blockSuc, Failure blockFailed)
{
    return BusinessAgent::request(QStringLiteral("coupon"), QStringLiteral("countAvailable"),
                                  api::jsonFields({}), context, std::move(blockSuc), std::move(blockFailed));
}

QString LMCouponAPI::getMyCountWithBlockSuc(QObject *context, Suc blockSuc, Failure blockFailed)
{
    return BaseHttpClient::httpType(1, QStringLiteral("/1.0/personalGetTotals"), api::fields({}), context,
                                    std::move(blockSuc), std::move(blockFailed));
}
