// One public repair order of the repair records; `total` is the number of public orders.
#pragma once

#include "app/common/BaseModel.h"

class PublicRepairModel : public BaseModel {
public:
    QString oid;
    QString type;
    QString user_id;
    QString customer_name;
    QString customer_tel;
    QString create_time;
    QString content;
    QString categoryName;
    QString category_id;
    QString frontStart;
    QString total;
    QString state;
    QString shop_state;

protected:
    QString *field(const QString &key) override;
};
