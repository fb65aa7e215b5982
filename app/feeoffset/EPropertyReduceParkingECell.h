// The row of a successful parking order, 190 points: order time, amount, period, garage type, plate, the
// address (up to two lines) and the activity name in orange, in 13-point lines on a clear background, and
// the orange notice on the right.
#pragma once

#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

#include <QList>
#include <QPointer>

class EPropertyReduceParkingECell : public pf::TableViewCell {
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("cell");

    EPropertyReduceParkingECell();

    // The lines top to bottom; the last is the activity name.
    void setLines(const QStringList &lines);
    QList<pf::Label *> lineLabels() const;

    QPointer<pf::Label> timeLabel;
    QPointer<pf::Label> moneyLabel;
    QPointer<pf::Label> canUseTimeLabel;
    QPointer<pf::Label> carportTypeLabel;
    QPointer<pf::Label> carNumberLabel;
    QPointer<pf::Label> payAddressLabel;
    QPointer<pf::Label> activityTypeLabel;
    QPointer<pf::Label> noticeLabel;
};
