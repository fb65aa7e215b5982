// The empty state of a list: the "message_bg.png" picture centred at the top with "没有任何数据" under it.
// Its owner shows and hides it.
#pragma once

#include "platform/ui/View.h"

class NoDataView : public pf::View {
    Q_OBJECT
public:
    explicit NoDataView(const QRectF &frame);
};
