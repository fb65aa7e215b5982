// One repair of the repair records screen; `total` is the number of the resident's repairs.
#pragma once

#include "app/common/BaseModel.h"

class RepairListModel : public BaseModel {
public:
    QString oid;
    QString categoryName;
    QString content;
    QString create_time;
    QString customer_id;
    QString status;
    QString total;
    QString userName;

protected:
    QString *field(const QString &key) override;
};
