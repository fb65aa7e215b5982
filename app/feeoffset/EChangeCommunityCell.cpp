/*
 * Lays out one row of the offset address list. Three 15-point labels sit at 0, 30 and 60 points in
 * the content view, inset 20 points on each side.
 */
#include "app/feeoffset/EChangeCommunityCell.h"

#include "platform/ui/Screen.h"
#include "platform/ui/ViewProps.h"

EChangeCommunityCell::EChangeCommunityCell() : pf::TableViewCell(Style::Default, kIdentifier)
{
    // 20 points of inset on each side; a 320-point screen gives 280-point labels.
    const qreal width = pf::Screen::bounds().width() - 40;
    const pf::ViewProps line{.background = pf::Color::clear(), .font = pf::Font::systemFont(15)};
    m_communityLabel = pf::add(contentView(), new pf::Label(QRectF(20, 0, width, 30)), line);
    m_roomLabel = pf::add(contentView(), new pf::Label(QRectF(20, 30, width, 30)), line);
    m_regionLabel = pf::add(contentView(), new pf::Label(QRectF(20, 60, width, 30)), line);
    m_regionLabel->setTextColor(pf::Color::gray());
}
