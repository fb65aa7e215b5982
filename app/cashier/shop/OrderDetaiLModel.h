// One shop purchase in detail, from the top level of its reply.
#pragma once

#include "app/common/BaseModel.h"

class OrderDetaiLModel : public BaseModel {
public:
    QString oid;
    QString sn;
    QString statusName;
    QString status;
    QString amount;
    QString goods_url;
    QString goods_brief;
    QString create_time;
    QString buyer_address;
    QString buyer_name;
    QString buyer_tel;
    QString shop_name;
    QString shop_Tel;

protected:
    QString *field(const QString &key) override;
};
