#include "app/account/SearchCell.h"

#include "platform/ui/Label.h"

SearchCell::SearchCell() : pf::TableViewCell(Style::Default, kIdentifier)
{
    m_lblName = new pf::Label(QRectF(15, 0, 290, 44));
    m_lblName->setBackgroundColor(pf::Color::clear());
    m_lblName->setFont(pf::Font::systemFont(15));
    contentView()->addSubview(m_lblName);
}

void SearchCell::setSearchName(const QString &name)
{
    m_searchName = name;
    m_lblName->setText(name);
}
