// One top-up order in detail, from the whole reply of its record.
#pragma once

#include "app/common/BaseModel.h"

class RechareDetailMode : public BaseModel {
public:
    QString oid;
    QString sn;
    QString amount;
    QString bank_pay;
    QString red_packet_pay;
    QString statusName;
    QString create_time;
    QString pay_time;
    QString gameUserId;
    QString virtualType;
    QString gameName;
    QString payment;
    QString payCode;
    QString status;
    QString payment_id;
    QString cardId;
    QString cardNum;
    QString gameArea;
    QString gameSrv;
    QString incomePrice;

protected:
    QString *field(const QString &key) override;
};
