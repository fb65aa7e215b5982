// One row of a community's building list or of a building's room list; `skyvane` is the property-management
// system's id of the community, sent as `skyvane_id` with a payment address.
#pragma once

#include "app/common/BaseModel.h"

class SkyvaneBuildingModel : public BaseModel {
public:
    QString skyvane;
    QString oid;
    QString name;

protected:
    QString *field(const QString &key) override;
};
