// A category of the complaint and public-repair form, from one entry of "categorys".
#pragma once

#include "app/common/BaseModel.h"

class TypeModel : public BaseModel {
public:
    QString oid;
    QString name;

protected:
    QString *field(const QString &key) override;
};
