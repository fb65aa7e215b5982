// One pre-stored fund of a plan kind: the offset address, the amounts and the offset period, the reply
// item's values as texts (null when the item lacks the key).
#pragma once

#include <QJsonObject>
#include <QString>

class EReduceInfoModel {
public:
    QString payAddress;
    QString investAmount;
    QString orderInterestAmount;
    QString orderWithdrawalAmount;
    QString startTime;
    QString endTime;

    static EReduceInfoModel fromReply(const QJsonObject &item);
};
