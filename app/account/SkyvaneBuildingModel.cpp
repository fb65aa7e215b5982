/*
 * Maps the reply keys skyvane, oid and name to their fields, leaving other keys to BaseModel.
 */
#include "app/account/SkyvaneBuildingModel.h"

QString *SkyvaneBuildingModel::field(const QString &key)
{
    if (QString *f = fieldIn(key, {{"skyvane", &skyvane}, {"oid", &oid}, {"name", &name}}))
        return f;
    return BaseModel::field(key);
}
