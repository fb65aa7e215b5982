/*
 * Maps each key of the repair detail reply to its string member for BaseModel's filling. A key
 * listed here takes precedence; any other is passed to the base class. The controller reads the
 * record's photo from the raw reply's "photos" array, not from the `photos` member.
 */
#include "app/repairs/RepairDetailModel.h"

QString *RepairDetailModel::field(const QString &key)
{
    // `fieldIn` yields the matching member's address, or null when the key is not in this table.
    if (QString *f = fieldIn(key, {{"acceptName", &acceptName},
                                   {"accept_content", &accept_content},
                                   {"accept_employee_id", &accept_employee_id},
                                   {"accept_time", &accept_time},
                                   {"category_id", &category_id},
                                   {"community_id", &community_id},
                                   {"completeName", &completeName},
                                   {"complete_content", &complete_content},
                                   {"complete_employee_id", &complete_employee_id},
                                   {"complete_time", &complete_time},
                                   {"content", &content},
                                   {"create_time", &create_time},
                                   {"customer_id", &customer_id},
                                   {"oid", &oid},
                                   {"photos", &photos},
                                   {"userAddress", &userAddress},
                                   {"userName", &userName},
                                   {"userMobile", &userMobile}}))
        return f;
    // An unlisted key gets whatever member BaseModel maps it to, if any.
    return BaseModel::field(key);
}
