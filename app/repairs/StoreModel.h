// A partner shop of the personal-repair road ("id" fills `oid`).
#pragma once

#include "app/common/BaseModel.h"

class StoreModel : public BaseModel {
public:
    QString oid;
    QString name;
    QString desc;
    QString logo;
    QString total;

protected:
    QString *field(const QString &key) override;
};
