/*
 * Maps twelve keys of a "records" row onto the model's strings, "oid" among them, and leaves any
 * other key to BaseModel::field; every value stays text, so whoever reads `amount` or `total` must
 * convert them.
 */
#include "app/bills/RechargeRecordModel.h"

QString *RechargeRecordModel::field(const QString &key)
{
    if (QString *f = fieldIn(key, {{"oid", &oid},
                                   {"sn", &sn},
                                   {"amount", &amount},
                                   {"create_time", &create_time},
                                   {"gameUserId", &gameUserId},
                                   {"virtualType", &virtualType},
                                   {"status", &status},
                                   {"statusName", &statusName},
                                   {"gameName", &gameName},
                                   {"gameArea", &gameArea},
                                   {"gameSrv", &gameSrv},
                                   {"total", &total}}))
        return f;
    return BaseModel::field(key);
}
