// One offset entry of a past-due-fee order: the month, the fee item, the amount offset (two decimals) and
// the state as the server words it.
#pragma once

#include <QJsonObject>
#include <QString>

class ENeedPropertyModel {
public:
    QString yearMonth;
    QString itemName;
    QString fee;
    QString state;

    // From an element of the reply's "dataList": "date", "tollitemname", "discount", "discountState".
    static ENeedPropertyModel fromEntry(const QJsonObject &entry);
};
