/*
 * Links each of the ten parking-address keys to its member so an entry can fill the model. Other
 * keys are left to BaseModel::field.
 */
#include "app/propertyfee/records/ParkingAddressModel.h"

QString *ParkingAddressModel::field(const QString &key)
{
    // Unlike AddressListModel, this table has the "buildName" and "roomName" texts beside the ids,
    // and the car's plate in "car_number".
    if (QString *f = fieldIn(key, {{"oid", &oid},
                                   {"community_id", &community_id},
                                   {"communityName", &communityName},
                                   {"build_id", &build_id},
                                   {"buildName", &buildName},
                                   {"room", &room},
                                   {"roomName", &roomName},
                                   {"car_number", &car_number},
                                   {"customer_id", &customer_id},
                                   {"regions", &regions}}))
        return f;
    return BaseModel::field(key);
}
