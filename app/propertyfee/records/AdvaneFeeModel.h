// The prepayment balance of a room: the first element of the advance-fee reply list. Keys are case-sensitive.
#pragma once

#include "app/common/BaseModel.h"

class AdvaneFeeModel : public BaseModel {
public:
    QString Balance;
    QString Tenement;
    QString state;

protected:
    QString *field(const QString &key) override;
};
