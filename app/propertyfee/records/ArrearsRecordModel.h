// One arrears row: one charge item of one bill month of a payment address. Amounts are decimal texts.
#pragma once

#include "app/common/BaseModel.h"

class ArrearsRecordModel : public BaseModel {
public:
    QString yearmonth;
    QString itemname;
    QString actualfee;
    QString category;
    QString billid;
    QString fee;
    QString normalfee;
    QString latefee;
    QString latefeerate;
    QString receivedfee;
    QString lastpaydate;
    QString state;

protected:
    QString *field(const QString &key) override;
};
