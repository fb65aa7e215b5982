// The reply to an order's creation: its number and whether a channel still has to pay ("0": red
// packets cover the order).
#pragma once

#include "app/common/BaseModel.h"

class PayForOrderModel : public BaseModel {
public:
    QString SN;
    QString use_bank_or_not;
    QString sn;
    QString oid;

    // Whether the order goes straight to its result page: "use_bank_or_not" is "0".
    bool coveredByRedPackets() const { return use_bank_or_not == QStringLiteral("0"); }

protected:
    QString *field(const QString &key) override;
};
