/*
 * Builds the past-due offset row with four equal columns from OffsetColumns, then fills them from
 * a model in the order month, fee item, amount, state.
 */
#include "app/feeoffset/ENeedPropertyCell.h"

#include "app/feeoffset/OffsetColumns.h"

ENeedPropertyCell::ENeedPropertyCell() : pf::TableViewCell(Style::Default, kIdentifier)
{
    // The labels come back left to right, so these indexes decide which column shows which field;
    // the 12 sets their font size.
    const QList<pf::Label *> columns = OffsetColumns::add(contentView(), 4, kHeight, 12);
    yearMonthLabel = columns.at(0);
    itemNameLabel = columns.at(1);
    feeLabel = columns.at(2);
    stateLabel = columns.at(3);
    setSelectionStyle(SelectionStyle::None);
}

void ENeedPropertyCell::setModel(const ENeedPropertyModel &model)
{
    yearMonthLabel->setText(model.yearMonth);
    itemNameLabel->setText(model.itemName);
    feeLabel->setText(model.fee);
    stateLabel->setText(model.state);
}
