/*
 * Maps each record key to the QString member it fills, so BaseModel can load a personal repair
 * order from a record. A key missing from the table falls through to BaseModel's own lookup.
 */
#include "app/repairs/PersonRepairModel.h"

QString *PersonRepairModel::field(const QString &key)
{
    // Keys must match the member names exactly, including spellings such as "sorce"; any other
    // spelling does not land here.
    if (QString *f = fieldIn(key, {{"oid", &oid},
                                   {"category_id", &category_id},
                                   {"category_name", &category_name},
                                   {"customer_id", &customer_id},
                                   {"customer_name", &customer_name},
                                   {"customer_tel", &customer_tel},
                                   {"community_id", &community_id},
                                   {"shop_id", &shop_id},
                                   {"content", &content},
                                   {"create_time", &create_time},
                                   {"accept_object", &accept_object},
                                   {"accept_employee_id", &accept_employee_id},
                                   {"accept_time", &accept_time},
                                   {"accept_content", &accept_content},
                                   {"sorce", &sorce},
                                   {"sorce_note", &sorce_note},
                                   {"sorce_time", &sorce_time},
                                   {"frontStart", &frontStart},
                                   {"is_deleted", &is_deleted},
                                   {"state", &state},
                                   {"shop_state", &shop_state}}))
        return f;
    // For unlisted keys, the result is whatever the base lookup returns.
    return BaseModel::field(key);
}
