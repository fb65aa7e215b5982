// One meter card, a row of "powerAddress": the card number, the shop's address and the contract holder.
// The card's server id is read from the raw row ("id"): the record files it under `oid`, which the
// screens do not use.
#pragma once

#include "app/common/BaseModel.h"

class PowerAddressModel : public BaseModel {
public:
    QString meter;
    QString meter_address;
    QString customer_name;
    QString id;
    QString customer_id;
    QString communityName;
    QString community_id;

protected:
    QString *field(const QString &key) override;
};
