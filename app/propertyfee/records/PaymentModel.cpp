/*
 * Names an order's fee kind and maps the twelve keys of an order record to their members. Keys not
 * in the table go to BaseModel::field.
 */
#include "app/propertyfee/records/PaymentModel.h"

#include "app/propertyfee/records/ContributionModel.h"

QString PaymentModel::kindName() const
{
    // Reuses ContributionModel's kind table on `model`, so the list and the detail name kinds the
    // same way. Example: "ParkingFees" gives "停车费", while an empty or unknown kind gives an empty
    // name there and "VirtualRecharge" here.
    const QString name = ContributionModel::kindName(model);
    return name.isEmpty() ? QStringLiteral("VirtualRecharge") : name;
}

QString *PaymentModel::field(const QString &key)
{
    if (QString *f = fieldIn(key, {{"oid", &oid},
                                   {"sn", &sn},
                                   {"statusName", &statusName},
                                   {"amount", &amount},
                                   {"create_time", &create_time},
                                   {"CustomerName", &CustomerName},
                                   {"customerAdress", &customerAdress},
                                   {"paymentName", &paymentName},
                                   {"payment_id", &payment_id},
                                   {"status", &status},
                                   {"car_num", &car_num},
                                   {"note", &note}}))
        return f;
    return BaseModel::field(key);
}
