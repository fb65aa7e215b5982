/*
 * Returns the string member that a reply key names, so a record's ten fields can be reached by
 * key; any other key goes to BaseModel::field.
 */
#include "app/community/RedReceiveModel.h"

QString *RedReceiveModel::field(const QString &key)
{
    if (QString *f = fieldIn(key, {{"oid", &oid},
                                   {"sn", &sn},
                                   {"type", &type},
                                   {"from_type", &from_type},
                                   {"to_type", &to_type},
                                   {"typeName", &typeName},
                                   {"sum", &sum},
                                   {"create_time", &create_time},
                                   {"note", &note},
                                   {"total", &total}}))
        return f;
    return BaseModel::field(key);
}
