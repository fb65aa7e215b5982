// One payment of a room's payment log; `total` is the room's number of payments, the same in every row.
#pragma once

#include "app/common/BaseModel.h"

class PayLogModel : public BaseModel {
public:
    QString tollid;
    QString chargetype;
    QString chargefee;
    QString contextnumber;
    QString chargedate;
    QString total;

protected:
    QString *field(const QString &key) override;
};
