/*
 * Builds the property-fee offset row with three equal columns, filled in the order month, amount,
 * state.
 */
#include "app/feeoffset/EPropertyReduceENextCell.h"

#include "app/feeoffset/OffsetColumns.h"

EPropertyReduceENextCell::EPropertyReduceENextCell() : pf::TableViewCell(Style::Default, kIdentifier)
{
    // std::nullopt sets no font size, so the labels keep their own font, unlike the 12 points of
    // the past-due row.
    const QList<pf::Label *> columns = OffsetColumns::add(contentView(), 3, kHeight, std::nullopt);
    reduceTimeLabel = columns.at(0);
    reduceMoneyLabel = columns.at(1);
    statusLabel = columns.at(2);
    setSelectionStyle(SelectionStyle::None);
}

void EPropertyReduceENextCell::setModel(const EPropertyReduceENextModel &model)
{
    reduceTimeLabel->setText(model.date);
    reduceMoneyLabel->setText(model.discount);
    statusLabel->setText(model.discountState);
}
