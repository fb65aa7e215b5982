/*
 * Four of the five calls go through `api::agent` with the service "community" and a method name.
 * Looking a community up by its id is instead a plain POST to a path. Every argument is passed on
 * as text, unchanged, under its field name, and each method returns what the helper returns.
 */
#include "app/net/LMSurroundAPI.h"

#include "app/net/ApiSupport.h"

QString LMSurroundAPI::surroundingGetLocalCommunityWithLon(const QString &lon, const QString &lat,
                                                           const QString &limit, const QString &skip,
                                                           QObject *context, Suc blockSuc,
                                                           Failure blockFailed)
{
    // The coordinates go out as "longitude" and "latitude". "limit" and "skip" are passed on as
    // given.
    return api::agent("community", "getlocalcommunity",
                      {{"longitude", lon}, {"latitude", lat}, {"limit", limit}, {"skip", skip}},
                      {context, blockSuc, blockFailed});
}

QString LMSurroundAPI::surroundingSearchNearShopWithBid(const QString &bid, const QString &radius,
                                                        const QString &limit, const QString &skip,
                                                        const QString &industryid, QObject *context,
                                                        Suc blockSuc, Failure blockFailed)
{
    // This is the same "searchbygis4open" method as the keyword search, sent without a "keyword"
    // field.
    return api::agent(
        "community", "searchbygis4open",
        {{"bid", bid}, {"radius", radius}, {"limit", limit}, {"skip", skip}, {"industryid", industryid}},
        {context, blockSuc, blockFailed});
}

// Lists communities by "cityid" and "districtid" through the agent's "getlist" method.
QString LMSurroundAPI::surroundingGetListWithCityid(const QString &cityid, const QString &districtid,
                                                    QObject *context, Suc blockSuc, Failure blockFailed)
{
    return api::agent("community", "getlist", {{"cityid", cityid}, {"districtid", districtid}},
                      {context, blockSuc, blockFailed});
}

QString LMSurroundAPI::surroundingSearchNearShopWithKeyword(const QString &keyword, const QString &bid,
                                                            const QString &radius, const QString &limit,
                                                            const QString &skip, const QString &industryid,
                                                            QObject *context, Suc blockSuc,
                                                            Failure blockFailed)
{
    // The fields are those of the search by bid, with "keyword" added.
    return api::agent("community", "searchbygis4open",
                      {{"keyword", keyword},
                       {"bid", bid},
                       {"radius", radius},
                       {"limit", limit},
                       {"skip", skip},
                       {"industryid", industryid}},
                      {context, blockSuc, blockFailed});
}

QString LMSurroundAPI::surroundingGetCommunityById(const QString &communityID, QObject *context, Suc blockSuc,
                                                   Failure blockFailed)
{
    // The id is sent under the lower-case key "communityid".
    return api::post("/1.0/parvel/communityGetByLumoraID", {{"communityid", communityID}},
                     {context, blockSuc, blockFailed});
}
