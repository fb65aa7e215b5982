#include "app/feeoffset/EPropertyReduceEModel.h"

#include "app/feeoffset/PlanKind.h"
#include "app/feeoffset/PlanMoney.h"

EPropertyReduceEModel EPropertyReduceEModel::fromReply(const QJsonObject &item, const QString &kind)
{
    const auto text = [&item](const char *key) {
        return PlanMoney::sentText(item.value(QLatin1String(key)));
    };
    EPropertyReduceEModel model;
    model.ID = text("id");
    model.orderSn = text("orderSn");
    model.payAddress = text("payAddress");
    model.payAmount = text("payAmount");
    model.tradingStatus = text("tradingStatus");
    model.status = text("status");
    model.statusName = text("statusName");
    model.startTime = text("validPeriod_1");
    model.endTime = text("validPeriod_2");
    model.payTime = text("payTime");
    model.total = text("total");
    model.activityType = text("activity_type");
    model.addressID = text("address_id");
    model.roomID = text("room_id");
    model.skyvaneBills = text("skyvane_bills");
    if (kind == PlanKind::kParkingFees) {
        model.carNumber = text("car_number");
        model.carportType = text("parkingType");
        model.payAddressParking = text("payAddressParking");
    }
    return model;
}
