/*
 * Maps each key of an "orders" entry onto the list model's fields, and leaves unknown keys to the
 * base model.
 */
#include "app/cashier/shop/OrderListModel.h"

QString *OrderListModel::field(const QString &key)
{
    // Only the eight listed keys are read here; any other key goes to BaseModel::field.
    if (QString *f = fieldIn(key, {{"oid", &oid},
                                   {"sn", &sn},
                                   {"shop_name", &shop_name},
                                   {"goods_brief", &goods_brief},
                                   {"amount", &amount},
                                   {"create_time", &create_time},
                                   {"status", &status},
                                   {"statusName", &statusName}}))
        return f;
    return BaseModel::field(key);
}
