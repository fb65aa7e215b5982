#include "app/feeoffset/PlanKind.h"

#include "app/net/ApiSupport.h"

namespace {

using H = PlanHandOver;
using F = PlanKind::OrderField;

const QString kPropertyCheck = QStringLiteral("/1.0/activity/checkPropertyPaycan?ordersn=%1");
const QString kParkingCheck = QStringLiteral("/1.0/activity/checkParkingPropertyPaycan?ordersn=%1");
const F kNote{QStringLiteral("note"), nullptr, QStringLiteral("from_iPhone")};
const F kInviter{QStringLiteral("inviter"), nullptr, QString(), true};

QList<F> propertyFields(bool pastDue)
{
    QList<F> fields{
        {QStringLiteral("community_id"), &H::communityID},
        {QStringLiteral("build"), &H::bulidName},
        {QStringLiteral("room"), &H::roomName},
        {QStringLiteral("amount"), &H::investMoney},
        {QStringLiteral("reduction"), &H::monthReduceMoney},
        {QStringLiteral("earnings"), &H::profit},
    };
    if (!pastDue)
        fields.append({QStringLiteral("community_rate"), &H::communityRate});
    fields.append(kNote);
    fields.append({QStringLiteral("skyvane_building"), &H::bulidID});
    fields.append({QStringLiteral("skyvane_unit"), &H::roomID});
    fields.append({QStringLiteral("mitigate_starttime"), &H::startTime});
    fields.append({QStringLiteral("mitigate_endtime"), &H::endTime});
    fields.append({QStringLiteral("model"), &H::model});
    fields.append({QStringLiteral("rate_id"), &H::rateID});
    if (pastDue) {
        fields.append({QStringLiteral("skyvane_id"), &H::skyvaneId});
        fields.append({QStringLiteral("skyvane_bills"), &H::skyvaneBills});
    }
    fields.append(kInviter);
    return fields;
}

QList<F> parkingFields()
{
    return {
        {QStringLiteral("community_id"), &H::communityID},
        {QStringLiteral("rate_id"), &H::rateID},
        {QStringLiteral("model"), nullptr, QStringLiteral("ParkingFees")},
        {QStringLiteral("type_id"), &H::carType_id},
        {QStringLiteral("amount"), &H::investMoney},
        {QStringLiteral("reduction"), &H::monthReduceMoney},
        {QStringLiteral("earnings"), &H::profit},
        {QStringLiteral("mitigate_starttime"), &H::startTime},
        {QStringLiteral("mitigate_endtime"), &H::endTime},
        {QStringLiteral("car_number"), &H::carNumber},
        {QStringLiteral("room"), &H::roomID},
        {QStringLiteral("build_id"), &H::bulidID},
        kNote,
        {QStringLiteral("period"), &H::reduceTime},
        kInviter,
    };
}

const QList<PlanKind> &kinds()
{
    static const QList<PlanKind> table{
        {PlanKind::kPropertyActivity, QStringLiteral("冲抵物业费"), QStringLiteral("每月冲抵物业费"),
         QStringLiteral("冲抵周期"), QStringLiteral("/1.0/activity/orderCreate"), propertyFields(false),
         QStringLiteral("每月冲抵物业费:"), QStringLiteral("冲抵周期:"), kPropertyCheck, false,
         QStringLiteral("冲抵物业费"), QStringLiteral("冲抵周期: %1至%2"),
         QStringLiteral("冲抵物业费地址:%1"), QStringLiteral("冲抵周期:%1至%2")},
        {PlanKind::kPropertyFees, QStringLiteral("冲抵往期费用"), QStringLiteral("冲抵往期费用"),
         QStringLiteral("冲抵周期"), QStringLiteral("/1.0/activity/orderPayCreate"), propertyFields(true),
         QStringLiteral("冲抵往期费用:"), QStringLiteral("冲抵时长:"), kPropertyCheck, false,
         QStringLiteral("冲抵往期费用"), QStringLiteral("冲抵周期: %1至%2"),
         QStringLiteral("冲抵往期费用地址:%1"), QStringLiteral("冲抵时长:%1至%2")},
        {PlanKind::kParkingFees, QStringLiteral("冲抵停车费"), QStringLiteral("每月冲抵停车费"),
         QStringLiteral("冲抵时长"), QStringLiteral("/1.0/activity/parkingFeesOrderCreate"), parkingFields(),
         QStringLiteral("每月冲抵停车费:"), QStringLiteral("冲抵时长:"), kParkingCheck, true,
         QStringLiteral("冲抵停车费"), QStringLiteral("冲抵时长: %1至%2"),
         QStringLiteral("冲抵停车费地址:%1"), QStringLiteral("冲抵时长:%1至%2")},
    };
    return table;
}

} // namespace

const PlanKind *PlanKind::find(const QString &model)
{
    for (const PlanKind &kind : kinds()) {
        if (kind.model == model)
            return &kind;
    }
    return nullptr;
}

QString PlanKind::payCheckPathFor(bool parking)
{
    return parking ? kParkingCheck : kPropertyCheck;
}

QString PlanKind::orderListPath(const QString &model, int page)
{
    return QStringLiteral("/1.0/activity/activityOrderList?model=%1&page=%2&pagesize=10")
        .arg(api::pathValue(model))
        .arg(page);
}
