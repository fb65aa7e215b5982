// "冲抵明细" of a past-due-fee order: its arrears offsets month by month, amounts with two decimals.
#pragma once

#include "app/feeoffset/OffsetCostDetailScreen.h"

class ENeedPropertyViewController : public OffsetCostDetailScreen {
    Q_OBJECT
public:
    ENeedPropertyViewController();

    // When "ParkingFees", the screen shows that the details are still to come and asks nothing.
    QString model;

    void viewDidLoad() override;

protected:
    bool asks() const override { return model != QStringLiteral("ParkingFees"); }
};
