// Communities and merchants near a place. Every call is signed and screened.
#pragma once

#include "app/net/BaseHttpClient.h"

#include <QString>

// A stateless set of static calls. Each forwards its arguments to one request and returns the
// helper's result.
class LMSurroundAPI {
public:
    using Suc = BaseHttpClient::Suc;
    using Failure = BaseHttpClient::Failure;

    // Coordinates, limit and skip are text, not numbers, and are sent as given.
    static QString surroundingGetLocalCommunityWithLon(const QString &lon, const QString &lat,
                                                       const QString &limit, const QString &skip,
                                                       QObject *context, Suc blockSuc, Failure blockFailed);
    // A merchant search around `bid` within `radius`, restricted by `industryid`.
    static QString surroundingSearchNearShopWithBid(const QString &bid, const QString &radius,
                                                    const QString &limit, const QString &skip,
                                                    const QString &industryid, QObject *context, Suc blockSuc,
                                                    Failure blockFailed);
    // Both ids are required fields of the list call.
    static QString surroundingGetListWithCityid(const QString &cityid, const QString &districtid,
                                                QObject *context, Suc blockSuc, Failure blockFailed);
    // The same search as by bid, with `keyword` first.
    static QString surroundingSearchNearShopWithKeyword(const QString &keyword, const QString &bid,
                                                        const QString &radius, const QString &limit,
                                                        const QString &skip, const QString &industryid,
                                                        QObject *context, Suc blockSuc, Failure blockFailed);
    // The only call here that does not use the agent envelope.
    static QString surroundingGetCommunityById(const QString &communityID, QObject *context, Suc blockSuc,
                                               Failure blockFailed);
};
