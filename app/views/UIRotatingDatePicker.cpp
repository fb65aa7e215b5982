/*
 * Gives each direct subview the picker's own bounds, once, at construction.
 */
#include "app/views/UIRotatingDatePicker.h"

UIRotatingDatePicker::UIRotatingDatePicker(const QRectF &frame) : pf::DatePicker(frame)
{
    for (pf::View *subview : subviews())
        subview->setFrame(bounds());
}
