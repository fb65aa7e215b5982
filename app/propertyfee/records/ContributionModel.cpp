/*
 * Names the fee kind of an order, and maps the seven order keys of a "contributions" entry to
 * their members. Keys not in the table go to BaseModel::field.
 */
#include "app/propertyfee/records/ContributionModel.h"

QString ContributionModel::kindName(const QString &kind)
{
    if (kind == QStringLiteral("ParkingFees"))
        return QStringLiteral("停车费");
    if (kind == QStringLiteral("PropertyFees"))
        return QStringLiteral("物业费");
    if (kind == QStringLiteral("AdvanceFees"))
        return QStringLiteral("预缴费");
    // Any other kind, and an empty kind, gives an empty text; PaymentModel::kindName turns that
    // empty result into "VirtualRecharge".
    return {};
}

QString *ContributionModel::field(const QString &key)
{
    if (QString *f = fieldIn(key, {{"oid", &oid},
                                   {"statusName", &statusName},
                                   {"amount", &amount},
                                   {"create_time", &create_time},
                                   {"total", &total},
                                   {"sn", &sn},
                                   {"status", &status}}))
        return f;
    return BaseModel::field(key);
}
