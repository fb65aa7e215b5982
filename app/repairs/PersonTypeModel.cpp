/*
 * Maps the six category keys to their members for BaseModel to fill; any other key goes to
 * BaseModel::field.
 */
#include "app/repairs/PersonTypeModel.h"

QString *PersonTypeModel::field(const QString &key)
{
    if (QString *f = fieldIn(key, {{"oid", &oid},
                                   {"state", &state},
                                   {"name", &name},
                                   {"is_deleted", &is_deleted},
                                   {"logo", &logo},
                                   {"total", &total}}))
        return f;
    return BaseModel::field(key);
}
