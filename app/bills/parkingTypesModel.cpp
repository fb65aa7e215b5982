/*
 * Maps "oid", "name" and "fees" onto the model's fields; other keys go to BaseModel.
 */
#include "app/bills/parkingTypesModel.h"

QString *parkingTypesModel::field(const QString &key)
{
    if (QString *f = fieldIn(key, {{"oid", &oid}, {"name", &name}, {"fees", &fees}}))
        return f;
    return BaseModel::field(key);
}
