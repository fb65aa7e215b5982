// One shop order a payment covered (an entry of "payOrder").
#pragma once

#include "app/common/BaseModel.h"

class CartSucceedModel : public BaseModel {
public:
    QString oid;
    QString sn;
    QString amount;
    QString orderCount;
    QString paymentNames;
    QString supplierTel;
    QString buyer_tel;
    QString buyer_address;
    QString goodsPic;
    QString status;
    QString statusName;
    QString create_time;

protected:
    QString *field(const QString &key) override;
};
