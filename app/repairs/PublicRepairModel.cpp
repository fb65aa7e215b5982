/*
 * Maps each reply key of a public repair order to its string member for BaseModel's filling.
 * `fieldIn` yields the matching member's address, or null so that the base class is asked.
 */
#include "app/repairs/PublicRepairModel.h"

QString *PublicRepairModel::field(const QString &key)
{
    if (QString *f = fieldIn(key, {{"oid", &oid},
                                   {"type", &type},
                                   {"user_id", &user_id},
                                   {"customer_name", &customer_name},
                                   {"customer_tel", &customer_tel},
                                   {"create_time", &create_time},
                                   {"content", &content},
                                   {"categoryName", &categoryName},
                                   {"category_id", &category_id},
                                   {"frontStart", &frontStart},
                                   {"total", &total},
                                   {"state", &state},
                                   {"shop_state", &shop_state}}))
        return f;
    // Any key not listed above falls through to BaseModel's own lookup.
    return BaseModel::field(key);
}
