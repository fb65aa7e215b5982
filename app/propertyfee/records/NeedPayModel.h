// The amount due for prepaying a number of months, as the server sent it.
#pragma once

#include "app/common/BaseModel.h"

class NeedPayModel : public BaseModel {
public:
    QString fee;
    QString state;

protected:
    QString *field(const QString &key) override;
};
