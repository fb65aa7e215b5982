// One top-up order as the records list shows it (a row of "records"); `total` is the number of records
// of the whole list, the same in every row.
#pragma once

#include "app/common/BaseModel.h"

class RechargeRecordModel : public BaseModel {
public:
    QString oid;
    QString sn;
    QString amount;
    QString create_time;
    QString gameUserId;
    QString virtualType;
    QString status;
    QString statusName;
    QString gameName;
    QString gameArea;
    QString gameSrv;
    QString total;

protected:
    QString *field(const QString &key) override;
};
