// A bound property payment address: one room of one community, with its owner. "id" is the address's id;
// "regions" holds only the printed form of the entry's region list (the shown region text comes from the
// entry itself, see RegionNames).
#pragma once

#include "app/common/BaseModel.h"

class AddressListModel : public BaseModel {
public:
    QString oid;
    QString community_id;
    QString communityName;
    QString skyvane_id;
    QString build;
    QString build_id;
    QString room;
    QString room_id;
    QString customer;
    QString customer_id;
    QString regions;

protected:
    QString *field(const QString &key) override;
};
