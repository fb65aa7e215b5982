/*
 * Routes each key of an address entry to the member of the same name, so a generic reader can fill
 * the model. The eleven listed keys get their members, and any other key goes to BaseModel::field.
 */
#include "app/propertyfee/records/AddressListModel.h"

QString *AddressListModel::field(const QString &key)
{
    // "id" is not in this table, so it is left to the base handling below.
    if (QString *f = fieldIn(key, {{"oid", &oid},
                                   {"community_id", &community_id},
                                   {"communityName", &communityName},
                                   {"skyvane_id", &skyvane_id},
                                   {"build", &build},
                                   {"build_id", &build_id},
                                   {"room", &room},
                                   {"room_id", &room_id},
                                   {"customer", &customer},
                                   {"customer_id", &customer_id},
                                   {"regions", &regions}}))
        return f;
    return BaseModel::field(key);
}
