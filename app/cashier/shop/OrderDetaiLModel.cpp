/*
 * Maps the top-level keys of an order reply onto the detail model's string fields, so the base
 * model can fill each field by its key.
 */
#include "app/cashier/shop/OrderDetaiLModel.h"

QString *OrderDetaiLModel::field(const QString &key)
{
    // Each listed key points at the member that takes its value; keys match case exactly, so
    // "shop_Tel" only matches that spelling. Any key not listed falls back to the base model's own
    // fields.
    if (QString *f = fieldIn(key, {{"oid", &oid},
                                   {"sn", &sn},
                                   {"statusName", &statusName},
                                   {"status", &status},
                                   {"amount", &amount},
                                   {"goods_url", &goods_url},
                                   {"goods_brief", &goods_brief},
                                   {"create_time", &create_time},
                                   {"buyer_address", &buyer_address},
                                   {"buyer_name", &buyer_name},
                                   {"buyer_tel", &buyer_tel},
                                   {"shop_name", &shop_name},
                                   {"shop_Tel", &shop_Tel}}))
        return f;
    return BaseModel::field(key);
}
