/*
 * Builds one address list entry from one reply object. Each field reads its key through
 * PlanMoney::sentText, while the region name comes from regionNames, which is given the whole
 * entry rather than a single key.
 */
#include "app/feeoffset/EChangeCommunityModel.h"

#include "app/feeoffset/PlanMoney.h"
#include "app/propertyfee/records/RegionNames.h"

EChangeCommunityModel EChangeCommunityModel::fromReply(const QJsonObject &entry)
{
    const auto text = [&entry](const char *key) {
        return PlanMoney::sentText(entry.value(QLatin1String(key)));
    };
    EChangeCommunityModel model;
    model.ID = text("id");
    model.customerID = text("customer_id");
    model.skyvaneID = text("skyvane_id");
    model.roomID = text("room_id");
    model.bulidID = text("build_id");
    model.communityID = text("community_id");
    model.roomName = text("room");
    model.bulidName = text("build");
    model.customer = text("customer");
    model.communityName = text("communityName");
    model.regionName = regionNames(entry);
    return model;
}
