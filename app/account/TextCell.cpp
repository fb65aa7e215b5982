/*
 * Lays out a 44-high profile row in its content view: a title label on the left, a right-aligned
 * editable field whose return key reads Done, and a one-point line in the brand color along the
 * bottom.
 */
#include "app/account/TextCell.h"

#include "app/common/AppStyle.h"
#include "platform/ui/Color.h"
#include "platform/ui/ViewProps.h"

TextCell::TextCell() : pf::TableViewCell(Style::Default, kIdentifier)
{
    constexpr qreal h = 44;
    setFrame(QRectF(0, 0, 320, h));
    // No selection highlight; with the header's empty setSelected, a tap leaves the row looking as
    // it was.
    setSelectionStyle(SelectionStyle::None);
    contentView()->setBackgroundColor(pf::Color::whiteColor());
    m_lblName = pf::add(
        contentView(), new pf::Label(QRectF(22, 0, 100, h)),
        {.background = pf::Color::clear(), .textColor = AppColor::secondaryText(), .font = AppFont::small()});
    m_txtContent = pf::add(contentView(), new pf::TextField(QRectF(98, 10, 190, 34)),
                           {.background = pf::Color::clear(),
                            .textColor = AppColor::bodyText(),
                            .font = AppFont::small(),
                            .alignment = Qt::AlignRight | Qt::AlignVCenter});
    m_txtContent->setReturnKeyType(pf::ReturnKeyType::Done);
    // The line sits at y 43, the last point of the 44-high row, and runs from x 22 to 298.
    m_lblLine =
        pf::add(contentView(), new pf::Label(QRectF(22, h - 1, 276, 1)), {.background = AppColor::brand()});
}
