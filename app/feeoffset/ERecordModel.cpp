/*
 * Copies one list item's values into a model through PlanMoney::sentText, and maps status texts to
 * a row image and to the pay check. Some keys differ from the field names: validPeriod_1 and
 * validPeriod_2 fill startTime and endTime, activity_type fills activityType, and parkingType
 * fills carportType.
 */
#include "app/feeoffset/ERecordModel.h"

#include "app/common/ISNull.h"
#include "app/feeoffset/PlanKind.h"
#include "app/feeoffset/PlanMoney.h"

ERecordModel ERecordModel::fromReply(const QJsonObject &item, const QString &kind)
{
    const auto text = [&item](const char *key) {
        return PlanMoney::sentText(item.value(QLatin1String(key)));
    };
    ERecordModel model;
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
    model.payAddressArrear = text("payAddressArrear");
    // Both conditions must hold. Otherwise the three parking fields stay null, and the detail
    // screen takes that null plate as the non-parking layout.
    if (kind == PlanKind::kParkingFees && !ISNull::isNilOfSender(item.value(QStringLiteral("car_number")))) {
        model.carNumber = text("car_number");
        model.payAddressParking = text("payAddressParking");
        model.carportType = text("parkingType");
    }
    return model;
}

QString ERecordModel::statusImage(const QString &statusName)
{
    if (statusName == QStringLiteral("交易成功"))
        return QStringLiteral("record_suc");
    if (statusName == QStringLiteral("待付款"))
        return QStringLiteral("record_wait");
    if (statusName == QStringLiteral("已付款"))
        return QStringLiteral("record_payment");
    if (statusName == QStringLiteral("已退款"))
        return QStringLiteral("record_refund");
    // Any text not listed above, including an empty one, gets this image.
    return QStringLiteral("record_cancle");
}

bool ERecordModel::waitsForPay(const QString &statusName)
{
    return statusName == QStringLiteral("待付款") || statusName == QStringLiteral("已付款");
}
