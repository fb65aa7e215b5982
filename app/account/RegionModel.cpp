/*
 * Maps the region keys oid and name to their fields, deferring others to BaseModel.
 */
#include "app/account/RegionModel.h"

QString *RegionModel::field(const QString &key)
{
    if (QString *f = fieldIn(key, {{"oid", &oid}, {"name", &name}}))
        return f;
    return BaseModel::field(key);
}
