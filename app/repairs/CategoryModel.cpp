/*
 * Maps "oid", "name", "logoUrl" and "desc" to their members; other keys go to BaseModel::field.
 */
#include "app/repairs/CategoryModel.h"

QString *CategoryModel::field(const QString &key)
{
    if (QString *f = fieldIn(key, {{"oid", &oid}, {"name", &name}, {"logoUrl", &logoUrl}, {"desc", &desc}}))
        return f;
    return BaseModel::field(key);
}
