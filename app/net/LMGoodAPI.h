// Discounted goods: the list of a community and one item's detail. Values placed into the path are
// percent-encoded.
#pragma once

#include "app/net/BaseHttpClient.h"

#include <QString>

class LMGoodAPI {
public:
    using Suc = BaseHttpClient::Suc;
    using Failure = BaseHttpClient::Failure;

    static QString getHomeRecommendGoodsWithCommunity(const QString &community, const QString &type,
                                                      const QString &page, const QString &pageSize,
                                                      QObject *context, Suc blockSuc, Failure blockFailed);
    static QString getHomeRecommendGoodsDetail(const QString &goodsID, QObject *context, Suc blockSuc,
                                               Failure blockFailed);
};
