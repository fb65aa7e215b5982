// One offset entry of a property-fee order. Only the month, the amount offset and its state come with an
// entry, each as sent; the other fields stay empty.
#pragma once

#include <QJsonObject>
#include <QString>

class EPropertyReduceENextModel {
public:
    QString status;
    QString discount;
    QString discountPerMonth;
    QString discountState;
    QString payAmount;
    QString date;
    QString total;

    // From an element of the reply's "dataList": "date", "discount", "discountState".
    static EPropertyReduceENextModel fromEntry(const QJsonObject &entry);
};
