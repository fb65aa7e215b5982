// A further meter card ("添加电表卡号"), from the electricity home's add button.
#pragma once

#include "app/bills/MeterCardForm.h"

class AddBillViewController : public MeterCardForm {
    Q_OBJECT

protected:
    const Look &look() const override
    {
        static const Look look{QStringLiteral("添加电表卡号"), QStringLiteral("警告"), 40, true};
        return look;
    }
};
