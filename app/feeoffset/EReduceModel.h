// One savings plan offered for an offset address, as the plan screens keep it: every field is the
// server's text, except the amount to pre-store and the amount paid back, printed with two decimals.
#pragma once

#include <QJsonObject>
#include <QString>

class EReduceModel {
public:
    // How a screen keeps the return: as sent, or printed with two decimals like the amounts.
    enum class Earnings { AsSent, TwoDecimals };

    QString ID;
    QString name;
    QString text;
    QString investMoney;
    QString earnings;
    QString earningsTotal;
    QString startTime;
    QString endTime;
    QString communityRate;

    // A record from one element of `activityList`. The amounts are printed from the server's exact text
    // (1234567.89 → "1234567.89", 1080.5 → "1080.50", missing → "0.00"): the order sends `investMoney`
    // back as the resident saw it. A null value counts as missing.
    static EReduceModel fromReply(const QJsonObject &plan, Earnings earnings);
};
