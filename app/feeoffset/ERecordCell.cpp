#include "app/feeoffset/ERecordCell.h"

#include "app/feeoffset/PlanStyle.h"
#include "platform/ui/ViewProps.h"

// Lays out a record row: a 70-point status image at the left and four 13-point lines, 25 points
// apart from y 5, the last one orange.
ERecordCell::ERecordCell() : pf::TableViewCell(Style::Default, kIdentifier)
{
    m_statusImageView = pf::add(contentView(), new pf::ImageView(QRectF(10, 20, 70, 70)));
    const pf::ViewProps line{.background = pf::Color::clear(), .font = pf::Font::systemFont(13)};
    m_timeLabel = pf::add(contentView(), new pf::Label(QRectF(100, 5, 200, 25)), line);
    m_moneyLabel = pf::add(contentView(), new pf::Label(QRectF(100, 30, 200, 25)), line);
    m_canUseTimeLabel = pf::add(contentView(), new pf::Label(QRectF(100, 55, 200, 25)), line);
    m_activityTypeLabel = pf::add(contentView(), new pf::Label(QRectF(100, 80, 200, 25)), line);
    m_activityTypeLabel->setTextColor(PlanStyle::orange());
}
