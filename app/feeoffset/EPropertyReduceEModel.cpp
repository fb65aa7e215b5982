/*
 * Parses one order of the order-list reply: first the base record fields, then the ids every kind
 * carries, and the car and parking fields only for parking.
 */
#include "app/feeoffset/EPropertyReduceEModel.h"

#include "app/feeoffset/PlanKind.h"
#include "app/feeoffset/PlanMoney.h"

EPropertyReduceEModel EPropertyReduceEModel::fromReply(const QJsonObject &item, const QString &kind)
{
    // Every field read here goes through sentText, so all of them get the same conversion.
    const auto text = [&item](const char *key) {
        return PlanMoney::sentText(item.value(QLatin1String(key)));
    };
    EPropertyReduceEModel model;
    // Assigns only the ERecordModel part of model; the fields added by this class are set below.
    static_cast<ERecordModel &>(model) = ERecordModel::fromReply(item, kind);
    model.addressID = text("address_id");
    model.roomID = text("room_id");
    model.skyvaneBills = text("skyvane_bills");
    // For any other kind the three parking fields stay empty.
    if (kind == PlanKind::kParkingFees) {
        model.carNumber = text("car_number");
        model.carportType = text("parkingType");
        model.payAddressParking = text("payAddressParking");
    }
    return model;
}
