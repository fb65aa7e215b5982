/*
 * Sets a translucent fill at 20 % alpha once, at construction.
 */
#include "app/views/SelectedBgView.h"

SelectedBgView::SelectedBgView(const QRectF &frame) : pf::View(frame)
{
    setBackgroundColor(pf::Color::white(0).withAlpha(0.2f));
}
