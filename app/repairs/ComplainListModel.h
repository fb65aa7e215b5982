// One complaint of the complaint records; `total` is the number of the resident's complaints.
#pragma once

#include "app/common/BaseModel.h"

class ComplainListModel : public BaseModel {
public:
    QString oid;
    QString user_id;
    QString customer_name;
    QString customer_tel;
    QString category_id;
    QString shop_state;
    QString create_time;
    QString content;
    QString frontStart;
    QString categoryName;
    QString total;
    QString type;
    QString state;

protected:
    QString *field(const QString &key) override;
};
