// One purchase record of the shop's purchase list (an entry of "orders").
#pragma once

#include "app/common/BaseModel.h"

class OrderListModel : public BaseModel {
public:
    QString oid;
    QString sn;
    QString shop_name;
    QString goods_brief;
    QString amount;
    QString create_time;
    QString status;
    QString statusName;

protected:
    QString *field(const QString &key) override;
};
