/*
 * Lists the complaint detail's reply keys with the QString member each one fills; any key not
 * listed is passed on to BaseModel::field.
 */
#include "app/repairs/ComplainDetailModel.h"

QString *ComplainDetailModel::field(const QString &key)
{
    // fieldIn receives the key and this table of names to member addresses. A non-null result is
    // returned at once, so BaseModel::field is never asked about that key.
    if (QString *f = fieldIn(key, {{"oid", &oid},
                                   {"state", &state},
                                   {"frontStart", &frontStart},
                                   {"type", &type},
                                   {"content", &content},
                                   {"photo", &photo},
                                   {"create_time", &create_time},
                                   {"customer_name", &customer_name},
                                   {"customer_tel", &customer_tel},
                                   {"category_name", &category_name},
                                   {"userAddress", &userAddress},
                                   {"shop_state", &shop_state}}))
        return f;
    // Reached only when fieldIn found no member for the key.
    return BaseModel::field(key);
}
