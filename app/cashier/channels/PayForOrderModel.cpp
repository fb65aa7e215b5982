/*
 * Maps the reply keys "SN", "use_bank_or_not", "sn" and "oid" to their fields, and hands every
 * other key to BaseModel.
 */
#include "app/cashier/channels/PayForOrderModel.h"

QString *PayForOrderModel::field(const QString &key)
{
    if (QString *f =
            fieldIn(key, {{"SN", &SN}, {"use_bank_or_not", &use_bank_or_not}, {"sn", &sn}, {"oid", &oid}}))
        return f;
    return BaseModel::field(key);
}
