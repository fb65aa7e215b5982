// One plan order of the records list, its fields the item's values as they came (null when the item has no
// such key). The parking fields are read only for a parking list and an item with a plate.
#pragma once

#include <QJsonObject>
#include <QString>

class ERecordModel {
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
    QString payAddressArrear;
    QString carNumber;
    QString payAddressParking;
    QString carportType;

    static ERecordModel fromReply(const QJsonObject &item, const QString &kind);

    // The row image of a status text: "record_suc", "record_wait", "record_payment", "record_refund", or
    // "record_cancle" for any other text.
    static QString statusImage(const QString &statusName);
    // Whether the order can still be paid: "待付款" and "已付款".
    static bool waitsForPay(const QString &statusName);
};
