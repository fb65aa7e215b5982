/*
 * Sets up the shared cost-detail screen for past-due orders. A static Kind gives the detail path,
 * nested and formatted entry handling, the four column titles and the sizes. This class only turns
 * each entry into an ENeedPropertyModel and shows it in a reusable ENeedPropertyCell.
 */
#include "app/feeoffset/ENeedPropertyViewController.h"

#include "app/feeoffset/ENeedPropertyCell.h"

namespace {

const OffsetCostDetailScreen::Kind &pastDueKind()
{
    // This is a function-local static built on the first call, so every screen of this class is
    // given the same Kind.
    static const OffsetCostDetailScreen::Kind kind{
        .path = QStringLiteral("/1.0/activity/propertyArrearCostDetail?order_id=%1"),
        .payOrNotGate = true,
        .nestedEntries = true,
        .formatted = true,
        .secondLine = QStringLiteral("冲抵往期费用金额为: %1元"),
        .columns = {QStringLiteral("日期"), QStringLiteral("欠费项目"), QStringLiteral("欠费金额"),
                    QStringLiteral("冲抵状态")},
        .titleSize = 13,
        .rowHeight = ENeedPropertyCell::kHeight,
        .tableHeightLess = 64,
        .whiteTable = true,
        .indicator = true,
    };
    return kind;
}

} // namespace

ENeedPropertyViewController::ENeedPropertyViewController() : OffsetCostDetailScreen(pastDueKind()) {}

void ENeedPropertyViewController::viewDidLoad()
{
    OffsetCostDetailScreen::viewDidLoad();
    // model must be set before viewDidLoad runs. While it is empty it is not "ParkingFees", so the
    // screen asks.
    if (!asks())
        createNoStartReduceView(QStringLiteral("客官莫急,店小二正在开发中。"));
}

void ENeedPropertyViewController::addEntry(const QJsonObject &entry)
{
    m_dataArray.append(ENeedPropertyModel::fromEntry(entry));
}

pf::TableViewCell *ENeedPropertyViewController::entryCell(pf::TableView *tableView, int row)
{
    // The dequeue may return null or a cell of another type; dynamic_cast then yields null and a
    // new cell is made.
    auto *cell = dynamic_cast<ENeedPropertyCell *>(
        tableView->dequeueReusableCellWithIdentifier(ENeedPropertyCell::kIdentifier));
    if (!cell)
        cell = new ENeedPropertyCell;
    // value(row) gives a default-built model for an out-of-range row, so that row shows blank
    // labels.
    cell->setModel(m_dataArray.value(row));
    return cell;
}
