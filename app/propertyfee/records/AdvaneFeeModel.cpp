/*
 * Maps "Balance", "Tenement" and "state" to their members; any other key goes to BaseModel::field.
 */
#include "app/propertyfee/records/AdvaneFeeModel.h"

QString *AdvaneFeeModel::field(const QString &key)
{
    if (QString *f = fieldIn(key, {{"Balance", &Balance}, {"Tenement", &Tenement}, {"state", &state}}))
        return f;
    return BaseModel::field(key);
}
