// A row of a property-fee order's offsets: month, amount and state in three equal columns of the label's
// own font, 50 points high.
#pragma once

#include "app/feeoffset/EPropertyReduceENextModel.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

#include <QPointer>

class EPropertyReduceENextCell : public pf::TableViewCell {
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("ID");
    static constexpr qreal kHeight = 50;

    EPropertyReduceENextCell();
    void setModel(const EPropertyReduceENextModel &model);

    QPointer<pf::Label> reduceTimeLabel;
    QPointer<pf::Label> reduceMoneyLabel;
    QPointer<pf::Label> statusLabel;
};
