// One personal (paid) repair order of the repair records.
#pragma once

#include "app/common/BaseModel.h"

// Every field is held as text exactly as the record gave it; callers convert what they need, as
// the record cell does with state and shop_state.
class PersonRepairModel : public BaseModel {
public:
    QString oid;
    QString category_id;
    QString category_name;
    QString customer_id;
    QString customer_name;
    QString customer_tel;
    QString community_id;
    QString shop_id;
    QString content;
    QString create_time;
    QString accept_object;
    QString accept_employee_id;
    QString accept_time;
    QString accept_content;
    QString sorce;
    QString sorce_note;
    QString sorce_time;
    QString frontStart;
    QString is_deleted;
    QString state;
    QString shop_state;

protected:
    // Returns the member for a record key, otherwise whatever BaseModel::field gives.
    QString *field(const QString &key) override;
};
