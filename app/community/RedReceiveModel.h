// One red packet received or spent: its kind as the server words it, the amount in yuan, the time, and the
// total of the whole list (the same in every record of a reply).
#pragma once

#include "app/common/BaseModel.h"

class RedReceiveModel : public BaseModel {
public:
    QString oid;
    QString sn;
    QString type;
    QString from_type;
    QString to_type;
    QString typeName;
    QString sum;
    QString create_time;
    QString note;
    QString total;

protected:
    QString *field(const QString &key) override;
};
