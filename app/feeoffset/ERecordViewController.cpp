/*
 * Lists the orders of the activityType kind through a PagedOrderList. The list builds each page's
 * signed URL from the kind and page number, and passes every reply to pageAnswered together with
 * whether it was the first page. Rows build up in m_rows and feed the table data source. Scroll
 * events are forwarded to the paging object, and a tapped row copies its fields into a detail
 * screen.
 */
#include "app/feeoffset/ERecordViewController.h"

#include "app/common/PagedOrderList.h"
#include "app/feeoffset/ERecordCell.h"
#include "app/feeoffset/ERecordDetailViewController.h"
#include "app/feeoffset/PlanKind.h"
#include "app/feeoffset/PlanMoney.h"
#include "app/feeoffset/PlanStyle.h"
#include "app/feeoffset/PlanTexts.h"
#include "app/net/ApiSupport.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewProps.h"

#include <QJsonArray>

ERecordViewController::ERecordViewController()
{
    // activityType is read inside the lambda on each request, so the opener can set it after
    // construction, before viewDidLoad.
    m_paging = new PagedOrderList(
        this, kListTag,
        [this](int page) { return signRequestURL(PlanKind::orderListPath(activityType, page)); },
        [this](const QJsonObject &reply, bool firstPage) { pageAnswered(reply, firstPage); });
}

ERecordViewController::~ERecordViewController()
{
    // The table is detached so that it keeps no pointer to this controller once it is destroyed.
    if (m_tableView) {
        m_tableView->setDataSource(nullptr);
        m_tableView->setDelegate(nullptr);
    }
}

void ERecordViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    // The first request goes out before the table exists; pageAnswered checks m_tableView before
    // reloading.
    m_paging->start();
    loadDefaultData();
    createBaseView();
}

void ERecordViewController::loadDefaultData()
{
    view()->setBackgroundColor(PlanStyle::background());
    const PlanKind *kind = PlanKind::find(activityType);
    setTitle(kind ? kind->recordsTitle : QString(), true);
    m_rows.clear();
}

void ERecordViewController::createBaseView()
{
    const QRectF screen = pf::Screen::bounds();
    auto *table = new pf::TableView(QRectF(0, PlanTexts::top(), screen.width(), screen.height() - 64));
    table->setBackgroundColor(pf::Color::whiteColor());
    table->setRowHeight(110);
    table->setDataSource(this);
    table->setDelegate(this);
    table->setTableHeaderView(new pf::View);
    table->setTableFooterView(new pf::View);
    view()->addSubview(table);
    m_tableView = table;
    // Paging is attached only after the table is built and added.
    m_paging->attach(table);
}

void ERecordViewController::pageAnswered(const QJsonObject &reply, bool firstPage)
{
    // The first page replaces the rows and later pages append to them; for example, a page of 10
    // followed by a page of 4 gives 14 rows.
    if (firstPage)
        m_rows.clear();
    for (const QJsonValue &item : reply.value(QStringLiteral("activityList")).toArray())
        m_rows.append(ERecordModel::fromReply(item.toObject(), activityType));
    if (!m_rows.isEmpty()) {
        if (m_tableView) {
            m_tableView->reloadData();
            m_paging->rowsChanged();
        }
        return;
    }
    // The notice appears only when the rows are empty after a reply. An empty later page with
    // earlier rows returns above and keeps the list.
    createNoOrderHistoryView();
}

void ERecordViewController::createNoOrderHistoryView()
{
    // Once the table is removed, the QPointer is null, so later replies skip the reload.
    if (m_tableView) {
        m_tableView->removeFromSuperview();
        m_tableView->deleteLater();
        m_tableView = nullptr;
    }
    // The notice is added only once, however many empty replies arrive.
    if (m_noOrderView)
        return;
    m_noOrderView = PlanStyle::addNotice(view(), PlanTexts::top(), QStringLiteral("您当前没有预存记录"));
}

pf::TableViewCell *ERecordViewController::cellForRowAtIndexPath(pf::TableView *tableView,
                                                                const pf::IndexPath &indexPath)
{
    auto *cell =
        dynamic_cast<ERecordCell *>(tableView->dequeueReusableCellWithIdentifier(ERecordCell::kIdentifier));
    if (!cell)
        cell = new ERecordCell;
    cell->setSelectionStyle(pf::TableViewCell::SelectionStyle::Gray);
    cell->setAccessoryType(pf::TableViewCell::AccessoryType::DisclosureIndicator);
    // A row past the end of m_rows gets a styled but empty cell.
    if (indexPath.row >= m_rows.size())
        return cell;
    const ERecordModel &row = m_rows.at(indexPath.row);
    const PlanKind *kind = PlanKind::find(activityType);
    cell->statusImageView()->setImage(pf::Image::named(ERecordModel::statusImage(row.statusName)));
    cell->timeLabel()->setText(QStringLiteral("下单时间: %1").arg(row.payTime));
    // The amount is only shown: printed from the server's text.
    cell->moneyLabel()->setText(
        QStringLiteral("预存金额: %1元").arg(PlanMoney::shownTwoDecimals(row.payAmount)));
    cell->canUseTimeLabel()->setText(
        (kind ? kind->recordsPeriod : QStringLiteral("冲抵周期: %1至%2")).arg(row.startTime, row.endTime));
    cell->activityTypeLabel()->setText(row.activityType);
    return cell;
}

void ERecordViewController::didSelectRowAtIndexPath(pf::TableView *, const pf::IndexPath &indexPath)
{
    if (indexPath.row >= m_rows.size())
        return;
    const ERecordModel &row = m_rows.at(indexPath.row);
    auto detail = std::make_unique<ERecordDetailViewController>();
    detail->ID = row.ID;
    detail->orderSn = row.orderSn;
    detail->payAddress = row.payAddress;
    detail->payAmount = row.payAmount;
    detail->payTime = row.payTime;
    detail->status = row.status;
    detail->statusName = row.statusName;
    detail->total = row.total;
    detail->tradingStatus = row.tradingStatus;
    detail->startTime = row.startTime;
    detail->endTime = row.endTime;
    // For parking, the detail's payAddressArrear gets the parking address and the row's activity
    // text goes to parkActivityType. The detail's activityType is always the list's kind.
    if (activityType == PlanKind::kParkingFees) {
        detail->payAddressArrear = row.payAddressParking;
        detail->carNumber = row.carNumber;
        detail->carportType = row.carportType;
        detail->parkActivityType = row.activityType;
    } else {
        detail->payAddressArrear = row.payAddressArrear;
    }
    detail->activityType = activityType;
    pushIfNavigated(std::move(detail));
}

void ERecordViewController::scrollViewDidScroll(pf::ScrollView *scrollView)
{
    m_paging->scrollViewDidScroll(scrollView);
}

void ERecordViewController::scrollViewDidEndDragging(pf::ScrollView *scrollView, bool)
{
    m_paging->scrollViewDidEndDragging(scrollView);
}

void ERecordViewController::backPressed(pf::Control *)
{
    popIfNavigated();
}
