// A category of complaints, repairs or notices, from one entry of a "categorys" array.
#pragma once

#include "app/common/BaseModel.h"

class CategoryModel : public BaseModel {
public:
    QString oid;
    QString name;
    QString logoUrl;
    QString desc;

protected:
    QString *field(const QString &key) override;
};
