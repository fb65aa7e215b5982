/*
 * Holds the table of the three plan kinds (property activity, past property fees and parking fees)
 * with their titles, captions, order and check paths and order-form fields, and finds a kind by
 * its model text. Each order field names a form key and takes a PlanHandOver member, a fixed text
 * or the referrer flag. The two property kinds share one field builder, which differs only by its
 * past-due flag.
 */
#include "app/feeoffset/PlanKind.h"

#include "app/net/ApiSupport.h"

namespace {

using H = PlanHandOver;
using F = PlanKind::OrderField;

// The %1 takes the order number, which the caller fills in.
const QString kPropertyCheck = QStringLiteral("/1.0/activity/checkPropertyPaycan?ordersn=%1");
const QString kParkingCheck = QStringLiteral("/1.0/activity/checkParkingPropertyPaycan?ordersn=%1");
// The note always sends a fixed text, and the inviter field has no member, only the referrer flag.
const F kNote{.name = QStringLiteral("note"), .fixed = QStringLiteral("from_iPhone")};
const F kInviter{.name = QStringLiteral("inviter"), .referrer = true};

// With pastDue false there are 15 fields: community_rate follows earnings, and there is no
// skyvane_id or skyvane_bills. With true there are 16: community_rate is left out and skyvane_id
// and skyvane_bills come just before the inviter.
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
    // The model is a fixed text with a null member. Unlike the property kinds, "room" takes roomID
    // and the building goes as "build_id" from bulidID.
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
    // A function-local static, built on the first call, so the field builders run once; find's
    // pointers into it stay valid for the rest of the program.
    static const QList<PlanKind> table{
        {.model = PlanKind::kPropertyActivity,
         .title = QStringLiteral("冲抵物业费"),
         .reduceCaption = QStringLiteral("每月冲抵物业费"),
         .periodCaption = QStringLiteral("冲抵周期"),
         .orderPath = QStringLiteral("/1.0/activity/orderCreate"),
         .orderFields = propertyFields(false),
         .payMonthCaption = QStringLiteral("每月冲抵物业费:"),
         .payPeriodCaption = QStringLiteral("冲抵周期:"),
         .payCheckPath = kPropertyCheck,
         .recordsTitle = QStringLiteral("冲抵物业费"),
         .recordsPeriod = QStringLiteral("冲抵周期: %1至%2"),
         .detailAddress = QStringLiteral("冲抵物业费地址:%1"),
         .detailPeriod = QStringLiteral("冲抵周期:%1至%2")},
        {.model = PlanKind::kPropertyFees,
         .title = QStringLiteral("冲抵往期费用"),
         .reduceCaption = QStringLiteral("冲抵往期费用"),
         .periodCaption = QStringLiteral("冲抵周期"),
         .orderPath = QStringLiteral("/1.0/activity/orderPayCreate"),
         .orderFields = propertyFields(true),
         .payMonthCaption = QStringLiteral("冲抵往期费用:"),
         .payPeriodCaption = QStringLiteral("冲抵时长:"),
         .payCheckPath = kPropertyCheck,
         .recordsTitle = QStringLiteral("冲抵往期费用"),
         .recordsPeriod = QStringLiteral("冲抵周期: %1至%2"),
         .detailAddress = QStringLiteral("冲抵往期费用地址:%1"),
         .detailPeriod = QStringLiteral("冲抵时长:%1至%2")},
        {.model = PlanKind::kParkingFees,
         .title = QStringLiteral("冲抵停车费"),
         .reduceCaption = QStringLiteral("每月冲抵停车费"),
         .periodCaption = QStringLiteral("冲抵时长"),
         .orderPath = QStringLiteral("/1.0/activity/parkingFeesOrderCreate"),
         .orderFields = parkingFields(),
         .payMonthCaption = QStringLiteral("每月冲抵停车费:"),
         .payPeriodCaption = QStringLiteral("冲抵时长:"),
         .payCheckPath = kParkingCheck,
         .parking = true,
         .recordsTitle = QStringLiteral("冲抵停车费"),
         .recordsPeriod = QStringLiteral("冲抵时长: %1至%2"),
         .detailAddress = QStringLiteral("冲抵停车费地址:%1"),
         .detailPeriod = QStringLiteral("冲抵时长:%1至%2")},
    };
    return table;
}

} // namespace

const PlanKind *PlanKind::find(const QString &model)
{
    // Returns the first kind whose model matches exactly, or nullptr for an unknown model, which
    // callers must check.
    for (const PlanKind &kind : kinds()) {
        if (kind.model == model)
            return &kind;
    }
    return nullptr;
}

QString PlanKind::payCheckPathFor(bool parking)
{
    // Only the parking flag picks the path; both property kinds share one check.
    return parking ? kParkingCheck : kPropertyCheck;
}

QString PlanKind::orderListPath(const QString &model, int page)
{
    // Ten orders per page. The model passes through api::pathValue and the page goes in as a
    // decimal number, so page 2 gives "...&page=2&pagesize=10".
    return QStringLiteral("/1.0/activity/activityOrderList?model=%1&page=%2&pagesize=10")
        .arg(api::pathValue(model))
        .arg(page);
}
