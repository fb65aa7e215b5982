// One pay channel, an entry of the "payments" list of GET "/1.0/payment?v=2". The cashiers know four
// codes: "unionpay", "tenpayWap", "tenpayBank" and "weixinMobile".
#pragma once

#include "app/common/BaseModel.h"

class PaymentsModel : public BaseModel {
public:
    QString oid; // sent as "payment_id" when an order is created
    QString code;
    QString name;        // the pay method shown on the order
    QString description; // the text of the channel's row
    QString logoUrl;
    QString property_discount; // factors of the money rules; "1" leaves the amount unchanged
    QString parking_discount;

protected:
    QString *field(const QString &key) override;
};
