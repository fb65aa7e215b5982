/*
 * Maps each reply key to the order's string member of the same name, so that BaseModel can fill
 * the order by key. A key not in this table is handed on to BaseModel::field.
 */
#include "app/cashier/shop/CartSucceedModel.h"

QString *CartSucceedModel::field(const QString &key)
{
    // When fieldIn yields a non-null member pointer for the key, that member is the one to fill.
    if (QString *f = fieldIn(key, {{"oid", &oid},
                                   {"sn", &sn},
                                   {"amount", &amount},
                                   {"orderCount", &orderCount},
                                   {"paymentNames", &paymentNames},
                                   {"supplierTel", &supplierTel},
                                   {"buyer_tel", &buyer_tel},
                                   {"buyer_address", &buyer_address},
                                   {"goodsPic", &goodsPic},
                                   {"status", &status},
                                   {"statusName", &statusName},
                                   {"create_time", &create_time}}))
        return f;
    // Any other key is resolved by the base class.
    return BaseModel::field(key);
}
