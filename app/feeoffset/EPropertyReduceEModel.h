// One successful plan order of the offset lists: the records' order with the address, room and bill ids it
// carries. The parking fields are read for every item of the parking kind.
#pragma once

#include "app/feeoffset/ERecordModel.h"

class EPropertyReduceEModel : public ERecordModel {
public:
    QString addressID;
    QString roomID;
    QString skyvaneBills;

    static EPropertyReduceEModel fromReply(const QJsonObject &item, const QString &kind);
    // Whether the order is offsetting fees: its status is the text "99", as a whole.
    bool succeeded() const { return status == QStringLiteral("99"); }
};
