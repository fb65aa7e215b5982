/*
 * Maps the six payment-log keys to their members, "total" included, so each row carries the room's
 * payment count. Other keys go to BaseModel::field.
 */
#include "app/propertyfee/records/PayLogModel.h"

QString *PayLogModel::field(const QString &key)
{
    if (QString *f = fieldIn(key, {{"tollid", &tollid},
                                   {"chargetype", &chargetype},
                                   {"chargefee", &chargefee},
                                   {"contextnumber", &contextnumber},
                                   {"chargedate", &chargedate},
                                   {"total", &total}}))
        return f;
    return BaseModel::field(key);
}
