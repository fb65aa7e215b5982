/*
 * Builds the 190-point parking order row: seven 13-point lines stacked 25 points apart from y 5, a
 * wrapping address, an orange activity line and an orange notice on the right. setLines fills the
 * lines by position.
 */
#include "app/feeoffset/EPropertyReduceParkingECell.h"

#include "app/feeoffset/PlanStyle.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewProps.h"

EPropertyReduceParkingECell::EPropertyReduceParkingECell() : pf::TableViewCell(Style::Default, kIdentifier)
{
    const qreal w = pf::Screen::bounds().width();
    const pf::ViewProps line{.background = pf::Color::clear(), .font = pf::Font::systemFont(13)};
    const auto lineAt = [&](int i, qreal extra) {
        return pf::add(contentView(), new pf::Label(QRectF(10, 5 + 25 * i, w - 20, 25 + extra)), line);
    };
    timeLabel = lineAt(0, 0);
    moneyLabel = lineAt(1, 0);
    canUseTimeLabel = lineAt(2, 0);
    carportTypeLabel = lineAt(3, 0);
    carNumberLabel = lineAt(4, 0);
    // The address spans y 130 to 170 and the activity line spans 155 to 190, which ends at the
    // row's 190 points.
    payAddressLabel = lineAt(5, 15);
    // Zero lines lets a long address wrap within its 40 points.
    payAddressLabel->setNumberOfLines(0);
    activityTypeLabel = lineAt(6, 10);
    activityTypeLabel->setTextColor(PlanStyle::orange());
    // The notice spans y 75 to 105, beside the period and garage-type lines.
    noticeLabel = pf::add(contentView(), new pf::Label(QRectF(w - 90, 75, 80, 30)),
                          {.background = pf::Color::clear(),
                           .textColor = PlanStyle::orange(),
                           .font = pf::Font::systemFont(14)});
    contentView()->bringSubviewToFront(noticeLabel);
}

QList<pf::Label *> EPropertyReduceParkingECell::lineLabels() const
{
    return {timeLabel,      moneyLabel,      canUseTimeLabel,  carportTypeLabel,
            carNumberLabel, payAddressLabel, activityTypeLabel};
}

void EPropertyReduceParkingECell::setLines(const QStringList &lines)
{
    const QList<pf::Label *> labels = lineLabels();
    // value(i) blanks every label past the end of the list; for example, the empty list given for
    // an unknown kind blanks all seven.
    for (int i = 0; i < labels.size(); ++i)
        labels.at(i)->setText(lines.value(i));
}
