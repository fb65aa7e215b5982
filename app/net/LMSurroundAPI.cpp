#include "app/net/LMSurroundAPI.h"

#include "app/net/ApiSupport.h"

QString LMSurroundAPI::surroundingGetLocalCommunityWithLon(const QString &lon, const QString &lat,
                                                           const QString &limit, const QString &skip,
                                                           QObject *context, Suc blockSuc,
                                                           Failure blockFailed)
{
    return BusinessAgent::request(QStringLiteral("community"), QStringLiteral("getlocalcommunity"),
                                  api::jsonFields({{QStringLiteral("longitude"), lon},
                                                   {QStringLiteral("latitude"), lat},
                                                   {QStringLiteral("limit"), limit},
                                                   {QStringLiteral("skip"), skip}}),
                                  context, std::move(blockSuc), std::move(blockFailed));
}

QString LMSurroundAPI::surroundingSearchNearShopWithBid(const QString &bid, const QString &radius,
                                                        const QString &limit, const QString &skip,
                                                        const QString &industryid, QObject *context,
                                                        Suc blockSuc, Failure blockFailed)
{
    return BusinessAgent::request(QStringLiteral("community"), QStringLiteral("searchbygis4open"),
                                  api::jsonFields({{QStringLiteral("bid"), bid},
                                                   {QStringLiteral("radius"), radius},
                                                   {QStringLiteral("limit"), limit},
                                                   {QStringLiteral("skip"), skip},
                                                   {QStringLiteral("industryid"), industryid}}),
                                  context, std::move(blockSuc), std::move(blockFailed));
}

QString LMSurroundAPI::surroundingGetListWithCityid(const QString &cityid, const QString &districtid,
                                                    QObject *context, Suc blockSuc, Failure blockFailed)
{
    return BusinessAgent::request(
        QStringLiteral("community"), QStringLiteral("getlist"),
        api::jsonFields({{QStringLiteral("cityid"), cityid}, {QStringLiteral("districtid"), districtid}}),
        context, std::move(blockSuc), std::move(blockFailed));
}

QString LMSurroundAPI::surroundingSearchNearShopWithKeyword(const QString &keyword, const QString &bid,
                                                            const QString &radius, const QString &limit,
                                                            const QString &skip, const QString &industryid,
                                                            QObject *context, Suc blockSuc,
                                                            Failure blockFailed)
{
    return BusinessAgent::request(QStringLiteral("community"), QStringLiteral("searchbygis4open"),
                                  api::jsonFields({{QStringLiteral("keyword"), keyword},
                                                   {QStringLiteral("bid"), bid},
                                                   {QStringLiteral("radius"), radius},
                                                   {QStringLiteral("limit"), limit},
                                                   {QStringLiteral("skip"), skip},
                                                   {QStringLiteral("industryid"), industryid}}),
                                  context, std::move(blockSuc), std::move(blockFailed));
}

QString LMSurroundAPI::surroundingGetCommunityById(const QString &communityID, QObject *context, Suc blockSuc,
                                                   Failure blockFailed)
{
    return BaseHttpClient::httpType(2, QStringLiteral("/1.0/parvel/communityGetByLumoraID"),
                                    api::fields({{QStringLiteral("communityid"), communityID}}), context,
                                    std::move(blockSuc), std::move(blockFailed));
}
