/*
 * Tells BaseModel which field each of the five region keys fills; any other key goes to
 * BaseModel's own lookup.
 */
#include "app/account/AddressRegionModel.h"

QString *AddressRegionModel::field(const QString &key)
{
    if (QString *f = fieldIn(key, {{"oid", &oid},
                                   {"is_deleted", &is_deleted},
                                   {"name", &name},
                                   {"parent_id", &parent_id},
                                   {"state", &state}}))
        return f;
    return BaseModel::field(key);
}
