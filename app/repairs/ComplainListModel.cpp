/*
 * Lists the thirteen reply keys of one complaint record with the QString member each one fills;
 * any other key goes on to BaseModel::field.
 */
#include "app/repairs/ComplainListModel.h"

QString *ComplainListModel::field(const QString &key)
{
    // Unlike the detail model, this record has "user_id", "category_id", "categoryName" and
    // "total". It has no photo or address key. Each pair ties a reply key to its member's address.
    if (QString *f = fieldIn(key, {{"oid", &oid},
                                   {"user_id", &user_id},
                                   {"customer_name", &customer_name},
                                   {"customer_tel", &customer_tel},
                                   {"category_id", &category_id},
                                   {"shop_state", &shop_state},
                                   {"create_time", &create_time},
                                   {"content", &content},
                                   {"frontStart", &frontStart},
                                   {"categoryName", &categoryName},
                                   {"total", &total},
                                   {"type", &type},
                                   {"state", &state}}))
        return f;
    // Reached only when fieldIn gave no member for the key.
    return BaseModel::field(key);
}
