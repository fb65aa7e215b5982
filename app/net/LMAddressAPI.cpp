#include "app/net/LMAddressAPI.h"

#include "app/net/ApiSupport.h"

QString LMAddressAPI::getRegionWithBlockSuc(QObject *context, Suc blockSuc, Failure blockFailed)
{
    return BaseHttpClient::httpType(1, QStringLiteral("/1.0/region"), api::fields({}), context,
                                    std::move(blockSuc), std::move(blockFailed));
}

QString LMAddressAPI::setCommunityAddressWithCommunityID(const QString &communityID, const QString &buildID,
                                                         const QString &room, const QString &name,
                                                         QObject *context, Suc blockSuc, Failure blockFailed)
{
    return BaseHttpClient::httpType(3, QStringLiteral("/1.0/customer/community"),
                                    api::fields({{QStringLiteral("v"), QStringLiteral("0")},
                                                 {QStringLiteral("community_id"), communityID},
                                                 {QStringLiteral("build_id"), buildID},
                                                 {QStringLiteral("room"), room},
                                                 {QStringLiteral("name"), name}}),
                                    context, std::move(blockSuc), std::move(blockFailed));
}

QString LMAddressAPI::setCommunityAddressWithBlockSuc(QObject *context, Suc blockSuc, Failure blockFailed)
{
    return BaseHttpClient::httpType(3, QStringLiteral("/1.0/customer/community"),
                                    api::fields({{QStringLiteral("v"), QStringLiteral("1")}}), context,
                                    std::move(blockSuc), std::move(blockFailed));
}

QString LMAddressAPI::getRegionWithParentId(const QString &parentId, QObject *context, Suc blockSuc,
                                            Failure blockFailed)
{
    return BaseHttpClient::httpType(1, QStringLiteral("/1.0/region?parentid=") + api::pathValue(parentId),
                                    BaseHttpClient::Params(), context, std::move(blockSuc),
                                    std::move(blockFailed));
}

QString LMAddressAPI::getCommunityWithRegionID(const QString &regionID, QObject *context, Suc blockSuc,
                                               Failure blockFailed)
{
    return BaseHttpClient::httpType(1, QStringLiteral("/1.0/community?region_id=") + api::pathValue(regionID),
                                    BaseHttpClient::Params(), context, std::move(blockSuc),
                                    std::move(blockFailed));
}

QString LMAddressAPI::getBuildNameWithCommunityID(const QString &communityID, QObject *context, Suc blockSuc,
                                                  Failure blockFailed)
{
    return BaseHttpClient::httpType(
        1, QStringLiteral("/1.0/build?community_id=") + api::pathValue(communityID), BaseHttpClient::Params(),
        context, std::move(blockSuc), std::move(blockFailed));
}
