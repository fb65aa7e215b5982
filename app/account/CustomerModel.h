// The customer record of GET "/1.0/customer" ("id" fills `oid`; "regions" is kept as its text form).
#pragma once

#include "app/common/BaseModel.h"

class CustomerModel : public BaseModel {
public:
    QString build_id;
    QString build_name;
    QString chatName;
    QString community_id;
    QString community_name;
    QString oid;
    QString mobile;
    QString name;
    QString nickname;
    QString portraitUrl;
    QString room;
    QString regions;

protected:
    QString *field(const QString &key) override;
};
