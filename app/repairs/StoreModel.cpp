/*
 * Maps the five reply keys to their fields; other keys go to the base.
 */
#include "app/repairs/StoreModel.h"

QString *StoreModel::field(const QString &key)
{
    if (QString *f = fieldIn(
            key, {{"oid", &oid}, {"name", &name}, {"desc", &desc}, {"logo", &logo}, {"total", &total}}))
        return f;
    return BaseModel::field(key);
}
