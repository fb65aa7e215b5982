/*
 * Maps six keys of a "powerAddress" row onto the model's strings and leaves every other key, "id"
 * included, to BaseModel::field.
 */
#include "app/bills/PowerAddressModel.h"

QString *PowerAddressModel::field(const QString &key)
{
    if (QString *f = fieldIn(key, {{"meter", &meter},
                                   {"meter_address", &meter_address},
                                   {"customer_name", &customer_name},
                                   {"customer_id", &customer_id},
                                   {"communityName", &communityName},
                                   {"community_id", &community_id}}))
        return f;
    return BaseModel::field(key);
}
