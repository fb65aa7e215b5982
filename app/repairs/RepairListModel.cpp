/*
 * Maps the reply keys of one repair record to its string fields; a key missing from the table is
 * passed on to BaseModel::field.
 */
#include "app/repairs/RepairListModel.h"

QString *RepairListModel::field(const QString &key)
{
    // The keys must match the reply's names exactly, including the mix of camel case and
    // underscores.
    if (QString *f = fieldIn(key, {{"oid", &oid},
                                   {"categoryName", &categoryName},
                                   {"content", &content},
                                   {"create_time", &create_time},
                                   {"customer_id", &customer_id},
                                   {"status", &status},
                                   {"total", &total},
                                   {"userName", &userName}}))
        return f;
    return BaseModel::field(key);
}
