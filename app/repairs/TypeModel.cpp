/*
 * Maps "oid" and "name"; every other key goes to the base.
 */
#include "app/repairs/TypeModel.h"

QString *TypeModel::field(const QString &key)
{
    if (QString *f = fieldIn(key, {{"oid", &oid}, {"name", &name}}))
        return f;
    return BaseModel::field(key);
}
