/*
 * Maps "fee" and "state" to their members; other keys go to BaseModel::field.
 */
#include "app/propertyfee/records/NeedPayModel.h"

QString *NeedPayModel::field(const QString &key)
{
    if (QString *f = fieldIn(key, {{"fee", &fee}, {"state", &state}}))
        return f;
    return BaseModel::field(key);
}
