/*
 * Maps the seven keys of a "payments" entry to the channel's fields by exact name, the two
 * discount factors included; any other key goes to BaseModel::field.
 */
#include "app/cashier/channels/PaymentsModel.h"

QString *PaymentsModel::field(const QString &key)
{
    if (QString *f = fieldIn(key, {{"oid", &oid},
                                   {"code", &code},
                                   {"name", &name},
                                   {"description", &description},
                                   {"logoUrl", &logoUrl},
                                   {"property_discount", &property_discount},
                                   {"parking_discount", &parking_discount}}))
        return f;
    return BaseModel::field(key);
}
