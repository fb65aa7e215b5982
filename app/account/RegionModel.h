// A region of the region lists (province, city or district).
#pragma once

#include "app/common/BaseModel.h"

class RegionModel : public BaseModel {
public:
    QString oid;
    QString name;

protected:
    QString *field(const QString &key) override;
};
