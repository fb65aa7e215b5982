/*
 * The history row is built without a selection highlight, with a grey 13-point time label at x
 * 15–195.
 */
#include "app/door/AuthDescribeCell.h"

#include "platform/ui/Label.h"
#include "platform/ui/ViewProps.h"

AuthDescribeCell::AuthDescribeCell() : pf::TableViewCell(Style::Default, kIdentifier)
{
    setSelectionStyle(SelectionStyle::None);
    m_dateLbl = pf::add(contentView(), new pf::Label(QRectF(15, 10, 180, 20)),
                        {.textColor = pf::Color::gray(), .font = pf::Font::systemFont(13)});
    // The state label fills x 195–305, 14 points and right-aligned, so its text ends 15 points
    // from the right edge.
    m_stateLbl = pf::add(contentView(), new pf::Label(QRectF(195, 10, 110, 20)),
                         {.font = pf::Font::systemFont(14), .alignment = Qt::AlignRight | Qt::AlignVCenter});
}
