/*
 * Builds a community-picker row once, with a 10-point round mark and a name label, and recolours
 * both per community by whether the row is the chosen one.
 */
#include "app/door/EntranceAuthCell.h"

#include "app/common/AppStyle.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewProps.h"

EntranceAuthCell::EntranceAuthCell() : pf::TableViewCell(Style::Default, kIdentifier)
{
    m_markLbl = pf::add(contentView(), new pf::Label(QRectF(20, 15, 10, 10)), {.cornerRadius = 5});
    m_nameLbl =
        pf::add(contentView(), new pf::Label(QRectF(40, 0, 260, 40)), {.font = pf::Font::systemFont(16)});
}

void EntranceAuthCell::setCommunity(const QString &name, bool selected)
{
    // One colour serves both labels, so the mark and the name always agree on whether the row is
    // chosen.
    const pf::Color colour = selected ? AppColor::brand() : pf::Color::lightGray();
    m_nameLbl->setText(name);
    m_nameLbl->setTextColor(colour);
    m_markLbl->setBackgroundColor(colour);
}
