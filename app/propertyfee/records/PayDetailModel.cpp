/*
 * Ties the eleven keys of a settled bill item to their members so a reply entry can fill the
 * model. Keys not in the table are passed to BaseModel::field.
 */
#include "app/propertyfee/records/PayDetailModel.h"

QString *PayDetailModel::field(const QString &key)
{
    // Uses "receiveddate" where ArrearsRecordModel has "lastpaydate", and has no "category" key.
    if (QString *f = fieldIn(key, {{"billid", &billid},
                                   {"yearmonth", &yearmonth},
                                   {"itemname", &itemname},
                                   {"fee", &fee},
                                   {"state", &state},
                                   {"normalfee", &normalfee},
                                   {"latefeerate", &latefeerate},
                                   {"latefee", &latefee},
                                   {"actualfee", &actualfee},
                                   {"receiveddate", &receiveddate},
                                   {"receivedfee", &receivedfee}}))
        return f;
    return BaseModel::field(key);
}
