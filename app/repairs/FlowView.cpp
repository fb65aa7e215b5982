/*
 * Feeds one FlowCell per entry of the flow array to a non-scrolling table. Row heights come from
 * FlowCell::rowHeight, so totalHeight gives owners the exact height that shows every row. The
 * destructor clears the table's data source and delegate, so the table keeps no pointer to this
 * view afterwards.
 */
#include "app/repairs/FlowView.h"

#include "app/common/AppStyle.h"
#include "app/repairs/FlowCell.h"
#include "platform/ui/TableView.h"

#include <QJsonObject>

FlowView::FlowView(const QRectF &frame, const QJsonArray &arrFlow, int) : pf::View(frame), m_arrFlow(arrFlow)
{
    m_tableFlow = new pf::TableView(QRectF(0, 0, frame.width(), frame.height()));
    createBaseView();
}

FlowView::~FlowView()
{
    m_tableFlow->setDataSource(nullptr);
    m_tableFlow->setDelegate(nullptr);
}

void FlowView::createBaseView()
{
    setBackgroundColor(AppColor::formBackground());
    setClipsToBounds(true);
    m_tableFlow->setDataSource(this);
    m_tableFlow->setDelegate(this);
    m_tableFlow->setScrollEnabled(false);
    m_tableFlow->setSeparatorColor(pf::Color::clear());
    m_tableFlow->setBackgroundColor(pf::Color::clear());
    addSubview(m_tableFlow);
}

qreal FlowView::totalHeight(const QJsonArray &arrFlow)
{
    qreal height = 0;
    for (const QJsonValue &step : arrFlow)
        height += FlowCell::rowHeight(step.toObject().value(QStringLiteral("content")).toString());
    return height;
}

void FlowView::changeViewFrame(const QRectF &frame)
{
    // The y position is always 10; only the size is taken from frame.
    setFrame(QRectF(0, 10, frame.width(), frame.height()));
    m_tableFlow->setFrame(QRectF(0, 0, frame.width(), frame.height()));
}

qreal FlowView::heightForRowAtIndexPath(pf::TableView *, const pf::IndexPath &indexPath)
{
    return FlowCell::rowHeight(
        m_arrFlow.at(indexPath.row).toObject().value(QStringLiteral("content")).toString());
}

pf::TableViewCell *FlowView::cellForRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath)
{
    auto *cell =
        dynamic_cast<FlowCell *>(tableView->dequeueReusableCellWithIdentifier(FlowCell::kIdentifier));
    if (!cell)
        cell = new FlowCell;
    // A row outside the array gets an unfilled cell instead of an out-of-range read.
    if (indexPath.row < 0 || indexPath.row >= m_arrFlow.size())
        return cell;
    cell->isFirst = indexPath.row == 0;
    // These flags are set before setFlowModel, which reads them to choose the card images.
    cell->isLast = indexPath.row >= m_arrFlow.size() - 1;
    cell->setFlowModel(recordWithDataDict<FlowModel>(m_arrFlow.at(indexPath.row).toObject()));
    return cell;
}
