// The first meter card ("添加电表卡号"), which the electricity home opens when the resident has none.
#pragma once

#include "app/bills/MeterCardForm.h"

class FirstAddBillViewController : public MeterCardForm {
    Q_OBJECT

protected:
    const Look &look() const override
    {
        static const Look look{QStringLiteral("添加电表卡号"), QStringLiteral("温馨提示"), 0, false};
        return look;
    }
};
