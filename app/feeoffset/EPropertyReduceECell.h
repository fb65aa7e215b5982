// The row of a successful property-fee or past-due order, 110 points: order time, amount, period and the
// activity name in orange, in 13-point lines, and the orange notice on the right.
#pragma once

#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

#include <QList>
#include <QPointer>

class EPropertyReduceECell : public pf::TableViewCell {
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("cell");

    EPropertyReduceECell();

    // The lines top to bottom; the last is the activity name.
    void setLines(const QStringList &lines);
    QList<pf::Label *> lineLabels() const;

    QPointer<pf::Label> timeLabel;
    QPointer<pf::Label> moneyLabel;
    QPointer<pf::Label> canUseTimeLabel;
    QPointer<pf::Label> activityTypeLabel;
    QPointer<pf::Label> noticeLabel;
};
