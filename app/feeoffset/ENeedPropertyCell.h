// A row of a past-due-fee order's offsets: month, fee item, amount and state in four equal columns of
// 12-point text, 40 points high.
#pragma once

#include "app/feeoffset/ENeedPropertyModel.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableViewCell.h"

#include <QPointer>

class ENeedPropertyCell : public pf::TableViewCell {
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("ID");
    static constexpr qreal kHeight = 40;

    ENeedPropertyCell();
    void setModel(const ENeedPropertyModel &model);

    QPointer<pf::Label> yearMonthLabel;
    QPointer<pf::Label> itemNameLabel;
    QPointer<pf::Label> feeLabel;
    QPointer<pf::Label> stateLabel;
};
