// One fee order in detail, from the whole reply of its record: what the fee record screen shows and
// pays again under `sn` through the channel named `paymentName`.
#pragma once

#include "app/common/BaseModel.h"

class PaymentModel : public BaseModel {
public:
    QString oid;
    QString sn;
    QString statusName;
    QString amount;
    QString create_time;
    QString CustomerName;
    QString customerAdress;
    QString paymentName;
    QString payment_id;
    QString status;
    QString car_num;
    QString note;

    // The kind shown for `model`: the three fee kinds by name, "VirtualRecharge" for any other.
    QString kindName() const;

protected:
    QString *field(const QString &key) override;
};
