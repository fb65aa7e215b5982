// One successful plan order of the offset lists, the reply item's values as texts (null when the item
// lacks the key). The parking fields are read only for the parking kind.
#pragma once

#include <QJsonObject>
#include <QString>

class EPropertyReduceEModel {
public:
    QString ID;
    QString orderSn;
    QString payAddress;
    QString payAmount;
    QString tradingStatus;
    QString status;
    QString statusName;
    QString startTime;
    QString endTime;
    QString payTime;
    QString total;
    QString activityType;
    QString addressID;
    QString roomID;
    QString skyvaneBills;
    QString carNumber;
    QString carportType;
    QString payAddressParking;

    static EPropertyReduceEModel fromReply(const QJsonObject &item, const QString &kind);
    // Whether the order is offsetting fees: its status is the text "99", as a whole.
    bool succeeded() const { return status == QStringLiteral("99"); }
};
