/*
 * Builds the cell's two subviews: a 20-point icon at the left and a title label beside it.
 */
#include "app/home/CommunityCell.h"

CommunityCell::CommunityCell(Style style, const QString &reuseIdentifier)
    : pf::TableViewCell(style, reuseIdentifier)
{
    m_icon = new pf::ImageView(QRectF(10, 10, 20, 20));
    contentView()->addSubview(m_icon);
    m_title = new pf::Label(QRectF(40, 0, 240, 40));
    contentView()->addSubview(m_title);
}
