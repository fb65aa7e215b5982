// "冲抵明细" of a property-fee order: its monthly offsets, amounts as the server sent them.
#pragma once

#include "app/feeoffset/OffsetCostDetailScreen.h"

class EPropertyReduceENextViewController : public OffsetCostDetailScreen {
    Q_OBJECT
public:
    EPropertyReduceENextViewController();

    // The screen asks only for "PropertyActivity".
    QString activityType;

protected:
    bool asks() const override { return activityType == QStringLiteral("PropertyActivity"); }
};
