/*
 * Each address call is one fixed path plus form fields, handed with the caller's context and
 * closures to the api helpers, and it returns whatever text those helpers return. The region,
 * community and building lookups are GETs with empty form fields: their one id goes into the
 * path's query through api::pathValue. Binding the address is a PUT to one community path in two
 * forms, told apart by the field "v".
 */
#include "app/net/LMAddressAPI.h"

#include "app/net/ApiSupport.h"

QString LMAddressAPI::getRegionWithBlockSuc(QObject *context, Suc blockSuc, Failure blockFailed)
{
    return api::get("/1.0/region", {}, {context, blockSuc, blockFailed});
}

QString LMAddressAPI::setCommunityAddressWithCommunityID(const QString &communityID, const QString &buildID,
                                                         const QString &room, const QString &name,
                                                         QObject *context, Suc blockSuc, Failure blockFailed)
{
    // With "v" set to "0" the request carries the whole address: community, building, room and
    // name, each as given, even when empty.
    return api::put(
        "/1.0/customer/community",
        {{"v", "0"}, {"community_id", communityID}, {"build_id", buildID}, {"room", room}, {"name", name}},
        {context, blockSuc, blockFailed});
}

QString LMAddressAPI::setCommunityAddressWithBlockSuc(QObject *context, Suc blockSuc, Failure blockFailed)
{
    // Same path and method as the full binding, but only "v" set to "1" and none of the address
    // fields.
    return api::put("/1.0/customer/community", {{"v", "1"}}, {context, blockSuc, blockFailed});
}

QString LMAddressAPI::getRegionWithParentId(const QString &parentId, QObject *context, Suc blockSuc,
                                            Failure blockFailed)
{
    // The id is joined to the query text after api::pathValue, so it becomes part of the path that
    // is signed and returned, not a form field.
    return api::get(QStringLiteral("/1.0/region?parentid=") + api::pathValue(parentId), {},
                    {context, blockSuc, blockFailed});
}

QString LMAddressAPI::getCommunityWithRegionID(const QString &regionID, QObject *context, Suc blockSuc,
                                               Failure blockFailed)
{
    return api::get(QStringLiteral("/1.0/community?region_id=") + api::pathValue(regionID), {},
                    {context, blockSuc, blockFailed});
}

QString LMAddressAPI::getBuildNameWithCommunityID(const QString &communityID, QObject *context, Suc blockSuc,
                                                  Failure blockFailed)
{
    return api::get(QStringLiteral("/1.0/build?community_id=") + api::pathValue(communityID), {},
                    {context, blockSuc, blockFailed});
}
