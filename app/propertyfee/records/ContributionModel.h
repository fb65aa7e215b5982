// One fee order of the payment records list (an entry of "contributions"); `total` is the number of
// orders the query matches, the same in every entry.
#pragma once

#include "app/common/BaseModel.h"

class ContributionModel : public BaseModel {
public:
    QString oid;
    QString statusName;
    QString amount;
    QString create_time;
    QString total;
    QString sn;
    QString status;

    // "停车费", "物业费" or "预缴费" for the three fee kinds; empty for any other.
    static QString kindName(const QString &model);
    bool isUnpaid() const { return statusName == QStringLiteral("待付款"); }

protected:
    QString *field(const QString &key) override;
};
