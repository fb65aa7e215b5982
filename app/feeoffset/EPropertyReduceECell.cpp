/*
 * Builds the 110-point order row: four full-width 13-point labels stacked 25 points apart from y
 * 5, and an orange notice label on the right. setLines fills the stacked labels by position.
 */
#include "app/feeoffset/EPropertyReduceECell.h"

#include "app/feeoffset/PlanStyle.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewProps.h"

EPropertyReduceECell::EPropertyReduceECell() : pf::TableViewCell(Style::Default, kIdentifier)
{
    // Each line is w - 20 wide, leaving 10 points on each side; a 375-point screen gives 355.
    const qreal w = pf::Screen::bounds().width();
    const pf::ViewProps line{.background = pf::Color::clear(), .font = pf::Font::systemFont(13)};
    timeLabel = pf::add(contentView(), new pf::Label(QRectF(10, 5, w - 20, 25)), line);
    moneyLabel = pf::add(contentView(), new pf::Label(QRectF(10, 30, w - 20, 25)), line);
    canUseTimeLabel = pf::add(contentView(), new pf::Label(QRectF(10, 55, w - 20, 25)), line);
    activityTypeLabel = pf::add(contentView(), new pf::Label(QRectF(10, 80, w - 20, 25)), line);
    // The shared props set no text colour, so only the activity line is turned orange.
    activityTypeLabel->setTextColor(PlanStyle::orange());
    // The notice spans x w - 90 to w - 10 and y 40 to 70, so it overlaps the right ends of the
    // amount line (30 to 55) and the period line (55 to 80).
    noticeLabel = pf::add(contentView(), new pf::Label(QRectF(w - 90, 40, 80, 30)),
                          {.background = pf::Color::clear(),
                           .textColor = PlanStyle::orange(),
                           .font = pf::Font::systemFont(14)});
    // Keeps the notice drawn above the stacked lines it overlaps.
    contentView()->bringSubviewToFront(noticeLabel);
}

QList<pf::Label *> EPropertyReduceECell::lineLabels() const
{
    // This order must match the order in which EPropertyReduceEViewController::lines returns
    // texts: time, amount, period, activity.
    return {timeLabel, moneyLabel, canUseTimeLabel, activityTypeLabel};
}

void EPropertyReduceECell::setLines(const QStringList &lines)
{
    const QList<pf::Label *> labels = lineLabels();
    // lines.value(i) gives an empty string past the list's end, so a shorter list blanks the
    // remaining labels and extra lines are ignored; an empty list blanks all four.
    for (int i = 0; i < labels.size(); ++i)
        labels.at(i)->setText(lines.value(i));
}
