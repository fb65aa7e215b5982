/*
 * Maps each key of the customer reply to the member it fills, so the base model can write reply
 * values into this record by name.
 */
#include "app/account/CustomerModel.h"

QString *CustomerModel::field(const QString &key)
{
    if (QString *f = fieldIn(key, {{"build_id", &build_id},
                                   {"build_name", &build_name},
                                   {"chatName", &chatName},
                                   {"community_id", &community_id},
                                   {"community_name", &community_name},
                                   {"oid", &oid},
                                   {"mobile", &mobile},
                                   {"name", &name},
                                   {"nickname", &nickname},
                                   {"portraitUrl", &portraitUrl},
                                   {"room", &room},
                                   {"regions", &regions}}))
        return f;
    // A key not in this table goes to the base model's own lookup.
    return BaseModel::field(key);
}
