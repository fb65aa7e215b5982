/*
 * Builds the 320 × 44 row, which cannot be selected, with two clear labels: the title spans x 10
 * to 300 and the content starts at x 110, so the content overlaps the right part of the title.
 */
#include "app/merchants/QrCouponCell.h"

#include "platform/ui/ViewProps.h"

QrCouponCell::QrCouponCell() : pf::TableViewCell(Style::Default, kIdentifier)
{
    setFrame(QRectF(0, 0, 320, 44));
    setSelectionStyle(SelectionStyle::None);
    m_lblTitle =
        pf::add(contentView(), new pf::Label(QRectF(10, 11, 290, 21)), {.background = pf::Color::clear()});
    m_lblContent =
        pf::add(contentView(), new pf::Label(QRectF(110, 11, 200, 21)), {.background = pf::Color::clear()});
}
