// One garage type of a community, an entry of "parkingTypes" of GET "/1.0/parkingFeesType": its id (sent
// as an order's "type_id"), its name and its fee per month in yuan, as text.
#pragma once

#include "app/common/BaseModel.h"

class parkingTypesModel : public BaseModel {
public:
    QString oid;
    QString name;
    QString fees;

protected:
    QString *field(const QString &key) override;
};
