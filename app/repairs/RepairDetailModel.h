// A repair record's detail, from the whole reply of GET "/1.0/repair/<id>" ("id" fills `oid`); its photo
// is read from the reply's "photos" list.
#pragma once

#include "app/common/BaseModel.h"

class RepairDetailModel : public BaseModel {
public:
    QString acceptName;
    QString accept_content;
    QString accept_employee_id;
    QString accept_time;
    QString category_id;
    QString community_id;
    QString completeName;
    QString complete_content;
    QString complete_employee_id;
    QString complete_time;
    QString content;
    QString create_time;
    QString customer_id;
    QString oid;
    QString photos;
    QString userAddress;
    QString userName;
    QString userMobile;

protected:
    QString *field(const QString &key) override;
};
