/*
 * Builds the search row's only label inside the content view and keeps the shown name alongside
 * it, so setSearchName updates both together.
 */
#include "app/account/SearchCell.h"

#include "app/common/AppStyle.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewProps.h"

SearchCell::SearchCell() : pf::TableViewCell(Style::Default, kIdentifier)
{
    m_lblName = pf::add(
        contentView(), new pf::Label(QRectF(15, 0, 290, 44)),
        {.background = pf::Color::clear(), .textColor = AppColor::bodyText(), .font = AppFont::small()});
}

void SearchCell::setSearchName(const QString &name)
{
    m_searchName = name;
    m_lblName->setText(name);
}
