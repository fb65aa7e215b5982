// One bill item settled by a payment.
#pragma once

#include "app/common/BaseModel.h"

// Every member is a QString set through `field` under the key spelled like it. A key missing from
// an entry leaves that member empty.
class PayDetailModel : public BaseModel {
public:
    QString billid;
    QString yearmonth;
    QString itemname;
    QString fee;
    QString state;
    QString normalfee;
    QString latefeerate;
    QString latefee;
    QString actualfee;
    QString receiveddate;
    QString receivedfee;

protected:
    QString *field(const QString &key) override;
};
