// A region row with the fields the region lists carry besides the name.
#pragma once

#include "app/common/BaseModel.h"

class AddressRegionModel : public BaseModel {
public:
    QString oid;
    QString is_deleted;
    QString name;
    QString parent_id;
    QString state;

protected:
    QString *field(const QString &key) override;
};
