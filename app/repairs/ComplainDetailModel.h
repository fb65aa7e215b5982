// The order of the complaint and repair detail screens, from the reply's "info" ("id" fills `oid`); its
// "photos" list is read from the reply itself.
#pragma once

#include "app/common/BaseModel.h"

class ComplainDetailModel : public BaseModel {
public:
    QString oid;
    QString state;
    QString frontStart;
    QString type;
    QString content;
    QString photo;
    QString create_time;
    QString customer_name;
    QString customer_tel;
    QString category_name;
    QString userAddress;
    QString shop_state;

protected:
    QString *field(const QString &key) override;
};
