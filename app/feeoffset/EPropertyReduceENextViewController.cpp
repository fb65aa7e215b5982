/*
 * Sets up the shared cost-detail screen for property-fee orders, with flat entries, unformatted
 * amounts and three columns. Each entry becomes an EPropertyReduceENextModel, shown in a reusable
 * EPropertyReduceENextCell.
 */
#include "app/feeoffset/EPropertyReduceENextViewController.h"

#include "app/feeoffset/EPropertyReduceENextCell.h"

namespace {

const OffsetCostDetailScreen::Kind &propertyFeeKind()
{
    // Unlike the past-due Kind, this one has no pay-or-not gate, no nested entries, no title size,
    // no white table and no indicator, and takes 44 points rather than 64 off the table height.
    static const OffsetCostDetailScreen::Kind kind{
        .path = QStringLiteral("/1.0/activity/propertyFeeCostDetail?order_id=%1"),
        .payOrNotGate = false,
        .nestedEntries = false,
        .formatted = false,
        .secondLine = QStringLiteral("每月冲抵物业费: %1元"),
        .columns = {QStringLiteral("日期"), QStringLiteral("冲抵金额"), QStringLiteral("状态")},
        .titleSize = std::nullopt,
        .rowHeight = EPropertyReduceENextCell::kHeight,
        .tableHeightLess = 44,
        .whiteTable = false,
        .indicator = false,
    };
    return kind;
}

} // namespace

EPropertyReduceENextViewController::EPropertyReduceENextViewController()
    : OffsetCostDetailScreen(propertyFeeKind())
{}

void EPropertyReduceENextViewController::addEntry(const QJsonObject &entry)
{
    m_dataArray.append(EPropertyReduceENextModel::fromEntry(entry));
}

pf::TableViewCell *EPropertyReduceENextViewController::entryCell(pf::TableView *tableView, int row)
{
    // A null result or a cell of another type makes dynamic_cast yield null, and a new cell is
    // made.
    auto *cell = dynamic_cast<EPropertyReduceENextCell *>(
        tableView->dequeueReusableCellWithIdentifier(EPropertyReduceENextCell::kIdentifier));
    if (!cell)
        cell = new EPropertyReduceENextCell;
    // value(row) gives a default model for an out-of-range row, so that row shows blank labels.
    cell->setModel(m_dataArray.value(row));
    return cell;
}
