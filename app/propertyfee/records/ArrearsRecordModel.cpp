/*
 * Gives a reader the member for each of the twelve keys of an arrears row, so one JSON row fills
 * one model. Other keys fall back to BaseModel::field.
 */
#include "app/propertyfee/records/ArrearsRecordModel.h"

QString *ArrearsRecordModel::field(const QString &key)
{
    // Item groups rows by "yearmonth" and adds up "actualfee", so these two keys decide where a
    // row is filed and what it counts for.
    if (QString *f = fieldIn(key, {{"yearmonth", &yearmonth},
                                   {"itemname", &itemname},
                                   {"actualfee", &actualfee},
                                   {"category", &category},
                                   {"billid", &billid},
                                   {"fee", &fee},
                                   {"normalfee", &normalfee},
                                   {"latefee", &latefee},
                                   {"latefeerate", &latefeerate},
                                   {"receivedfee", &receivedfee},
                                   {"lastpaydate", &lastpaydate},
                                   {"state", &state}}))
        return f;
    return BaseModel::field(key);
}
