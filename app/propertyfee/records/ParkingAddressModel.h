// A parking address: a car's plate number with the community, building and room it is registered to.
#pragma once

#include "app/common/BaseModel.h"

class ParkingAddressModel : public BaseModel {
public:
    QString oid;
    QString community_id;
    QString communityName;
    QString build_id;
    QString buildName;
    QString room;
    QString roomName;
    QString car_number;
    QString customer_id;
    QString regions;

protected:
    QString *field(const QString &key) override;
};
