// A personal-repair category ("id" fills `oid`).
#pragma once

#include "app/common/BaseModel.h"

class PersonTypeModel : public BaseModel {
public:
    QString oid;
    QString state;
    QString name;
    QString is_deleted;
    QString logo;
    QString total;

protected:
    QString *field(const QString &key) override;
};
