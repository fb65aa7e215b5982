/*
 * Both calls put every caller value into the request path and pass an empty field list to
 * api::get, so these arguments travel only in the path.
 */
#include "app/net/LMGoodAPI.h"

#include "app/net/ApiSupport.h"

QString LMGoodAPI::getHomeRecommendGoodsWithCommunity(const QString &community, const QString &type,
                                                      const QString &page, const QString &pageSize,
                                                      QObject *context, Suc blockSuc, Failure blockFailed)
{
    // Each value passes through api::pathValue on its own, while ?, & and = are added as literals.
    // Community 12, type 1, page 2 and pageSize 20 give
    // /1.0/goods_cheap?community_id=12&type=1&page=2&pagesize=20.
    const QString path = QStringLiteral("/1.0/goods_cheap?community_id=") + api::pathValue(community) +
                         QStringLiteral("&type=") + api::pathValue(type) + QStringLiteral("&page=") +
                         api::pathValue(page) + QStringLiteral("&pagesize=") + api::pathValue(pageSize);
    return api::get(path, {}, {context, blockSuc, blockFailed});
}

QString LMGoodAPI::getHomeRecommendGoodsDetail(const QString &goodsID, QObject *context, Suc blockSuc,
                                               Failure blockFailed)
{
    // The goods id becomes the last path segment, after the encoding step.
    return api::get(QStringLiteral("/1.0/cheapGoods/") + api::pathValue(goodsID), {},
                    {context, blockSuc, blockFailed});
}
