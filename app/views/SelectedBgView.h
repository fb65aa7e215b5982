// The background list rows show while selected: black at 20 % opacity.
#pragma once

#include "platform/ui/View.h"

class SelectedBgView : public pf::View {
    Q_OBJECT
public:
    explicit SelectedBgView(const QRectF &frame = {});
};
