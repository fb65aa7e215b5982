/*
 * Builds the avatar row at a fixed 320×77 size with no selection highlight. The name label sits at
 * the left, the 70-point avatar (a placeholder image until loaded) at the right, and a
 * brand-coloured rule sits below.
 */
#include "app/account/IconCell.h"

#include "app/common/AppStyle.h"
#include "platform/ui/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/ViewProps.h"

IconCell::IconCell() : pf::TableViewCell(Style::Default, kIdentifier)
{
    setFrame(QRectF(0, 0, 320, 77));
    setSelectionStyle(SelectionStyle::None);
    contentView()->setBackgroundColor(pf::Color::whiteColor());
    m_lblName = pf::add(
        contentView(), new pf::Label(QRectF(22, 27, 100, 22)),
        {.background = pf::Color::clear(), .textColor = AppColor::secondaryText(), .font = AppFont::small()});
    m_icon = pf::add(contentView(), new NetImageView(pf::Image::named(QStringLiteral("profile_icon_me_"))));
    m_icon->setFrame(QRectF(228, 3, 70, 70));
    // The 1-point rule at y 76 fills the cell's last point row, running from x 22 to 298.
    m_lblLine =
        pf::add(contentView(), new pf::Label(QRectF(22, 76, 276, 1)), {.background = AppColor::brand()});
}
