// The platform's date picker whose inner views are given the picker's full bounds when it is created.
#pragma once

#include "platform/ui/DatePicker.h"

class UIRotatingDatePicker : public pf::DatePicker {
public:
    explicit UIRotatingDatePicker(const QRectF &frame = {});
};
