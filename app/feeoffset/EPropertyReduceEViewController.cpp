/*
 * Drives the list of successful plan orders. A PagedOrderList fetches signed pages, pageAnswered
 * keeps the status "99" orders in m_rows, and the screen switches between a table and a no-order
 * notice depending on whether any row is left. activityType must be set before viewDidLoad,
 * because the title, request path, parsing, cell type and row height all read it. Selecting a row
 * pushes the detail screen for the order's kind.
 */
#include "app/feeoffset/EPropertyReduceEViewController.h"

#include "app/common/PagedOrderList.h"
#include "app/feeoffset/ENeedPropertyViewController.h"
#include "app/feeoffset/EPropertyReduceECell.h"
#include "app/feeoffset/EPropertyReduceENextViewController.h"
#include "app/feeoffset/EPropertyReduceParkingECell.h"
#include "app/feeoffset/PlanKind.h"
#include "app/feeoffset/PlanStyle.h"
#include "app/feeoffset/PlanTexts.h"
#include "app/net/ApiSupport.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewProps.h"

#include <QJsonArray>

namespace {

// The title and the empty-list notice of one plan kind.
struct KindTexts {
    QString title;
    QString notice;
};

KindTexts textsOf(const QString &kind)
{
    if (kind == PlanKind::kPropertyActivity)
        return {QStringLiteral("物业费冲抵明细"), QStringLiteral("您当前没有成功交易的“冲抵物业费”订单")};
    if (kind == PlanKind::kPropertyFees)
        return {QStringLiteral("往期费用冲抵明细"), QStringLiteral("您当前没有成功交易的“冲抵往期费用”订单")};
    if (kind == PlanKind::kParkingFees)
        return {QStringLiteral("停车费冲抵明细"), QStringLiteral("您当前没有成功交易的“冲抵停车费”订单")};
    // Any other kind gets an empty title and an empty notice.
    return {};
}

} // namespace

EPropertyReduceEViewController::EPropertyReduceEViewController()
{
    // The URL lambda reads activityType on each request, so the value in place when paging starts
    // is the one sent.
    m_paging = new PagedOrderList(
        this, kListTag,
        [this](int page) { return signRequestURL(PlanKind::orderListPath(activityType, page)); },
        [this](const QJsonObject &reply, bool firstPage) { pageAnswered(reply, firstPage); });
}

EPropertyReduceEViewController::~EPropertyReduceEViewController()
{
    // Clears the table's pointers back to this object before it is destroyed, so no later table
    // callback reaches it.
    if (m_tableView) {
        m_tableView->setDataSource(nullptr);
        m_tableView->setDelegate(nullptr);
    }
}

void EPropertyReduceEViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    // Title, background and the cleared rows are in place before start() sends the first request.
    loadDefaultData();
    m_paging->start();
}

void EPropertyReduceEViewController::loadDefaultData()
{
    view()->setBackgroundColor(PlanStyle::background());
    setTitle(textsOf(activityType).title, true);
    m_rows.clear();
}

void EPropertyReduceEViewController::pageAnswered(const QJsonObject &reply, bool firstPage)
{
    // A first page replaces the rows and later pages append to them.
    if (firstPage)
        m_rows.clear();
    for (const QJsonValue &item : reply.value(QStringLiteral("activityList")).toArray()) {
        const EPropertyReduceEModel row = EPropertyReduceEModel::fromReply(item.toObject(), activityType);
        // Orders whose status is not "99" are dropped, so a page of ten may add fewer rows or
        // none.
        if (row.succeeded())
            m_rows.append(row);
    }
    // With no rows at all the table is removed and the notice shows, for example when a first page
    // holds only orders that are not offsetting.
    if (m_rows.isEmpty()) {
        creatNoOrderView();
        return;
    }
    // A notice left by an earlier empty reply is removed once rows arrive, for example after a
    // refresh finds new orders.
    if (m_noOrderView) {
        m_noOrderView->removeFromSuperview();
        m_noOrderView->deleteLater();
        m_noOrderView = nullptr;
    }
    // The table is created on first need, and again after creatNoOrderView has destroyed it.
    if (!m_tableView)
        createBaseView();
    m_tableView->reloadData();
    // rowsChanged is called after reloadData, so the table already shows the updated rows.
    m_paging->rowsChanged();
}

// Built on first use, once a reply brought a successful order.
void EPropertyReduceEViewController::createBaseView()
{
    const QRectF screen = pf::Screen::bounds();
    // The table starts at PlanTexts::top() and is 64 points shorter than the screen; an 812-point
    // screen gives a 748-point table.
    auto *table = new pf::TableView(QRectF(0, PlanTexts::top(), screen.width(), screen.height() - 64));
    table->setBackgroundColor(pf::Color::whiteColor());
    // 110 is the default; parking rows get 190 from heightForRowAtIndexPath.
    table->setRowHeight(110);
    table->setDataSource(this);
    table->setDelegate(this);
    table->setTableHeaderView(pf::setProps(new pf::View, {.background = pf::Color::clear()}));
    table->setTableFooterView(pf::setProps(new pf::View, {.background = pf::Color::clear()}));
    view()->addSubview(table);
    m_tableView = table;
    m_paging->attach(table);
}

// The notice's container sits at y 44 whatever the system version.
void EPropertyReduceEViewController::creatNoOrderView()
{
    // Its data source and delegate are cleared before removal, so the table makes no callbacks
    // once it is scheduled for deletion.
    if (m_tableView) {
        m_tableView->setDataSource(nullptr);
        m_tableView->setDelegate(nullptr);
        m_tableView->removeFromSuperview();
        m_tableView->deleteLater();
        m_tableView = nullptr;
    }
    // The early return stops repeated empty replies from stacking notices.
    if (m_noOrderView)
        return;
    m_noOrderView = PlanStyle::addNotice(view(), 44, textsOf(activityType).notice);
}

QStringList EPropertyReduceEViewController::lines(const EPropertyReduceEModel &row, const QString &kind)
{
    // An unknown kind gives no lines, and setLines turns that into blank labels.
    const PlanKind *planKind = PlanKind::find(kind);
    if (!planKind)
        return {};
    // Three lines are shared by every kind, and the kind supplies the wording of the period line.
    const QStringList common{QStringLiteral("下单时间:%1").arg(row.payTime),
                             // Shown as sent: 1000 stays 1000.
                             QStringLiteral("预存金额:%1元").arg(row.payAmount),
                             planKind->detailPeriod.arg(row.startTime, row.endTime)};
    // For parking, garage type, plate and address come before the activity name, making seven
    // lines for the parking cell's seven labels; other kinds make four lines for four labels.
    if (planKind->parking)
        return common + QStringList{QStringLiteral("车库类型:%1").arg(row.carportType),
                                    QStringLiteral("车牌号码:%1").arg(row.carNumber),
                                    QStringLiteral("冲抵地址:%1").arg(row.payAddressParking),
                                    row.activityType};
    return common + QStringList{row.activityType};
}

pf::TableViewCell *EPropertyReduceEViewController::cellForRowAtIndexPath(pf::TableView *tableView,
                                                                         const pf::IndexPath &indexPath)
{
    // An index past m_rows gives an empty list, which blanks the cell.
    const QStringList rowLines =
        indexPath.row < m_rows.size() ? lines(m_rows.at(indexPath.row), activityType) : QStringList();
    // Both cell types are dequeued with EPropertyReduceECell's identifier, so a cell of the other
    // type can come back; the cast then fails and a new cell is made.
    pf::TableViewCell *reused =
        tableView->dequeueReusableCellWithIdentifier(EPropertyReduceECell::kIdentifier);
    if (activityType == PlanKind::kParkingFees) {
        auto *cell = dynamic_cast<EPropertyReduceParkingECell *>(reused);
        if (!cell)
            cell = new EPropertyReduceParkingECell;
        cell->setAccessoryType(pf::TableViewCell::AccessoryType::DisclosureIndicator);
        // Parking rows do not highlight when tapped, and selecting them opens nothing.
        cell->setSelectionStyle(pf::TableViewCell::SelectionStyle::None);
        cell->setLines(rowLines);
        return cell;
    }
    auto *cell = dynamic_cast<EPropertyReduceECell *>(reused);
    if (!cell)
        cell = new EPropertyReduceECell;
    cell->setAccessoryType(pf::TableViewCell::AccessoryType::DisclosureIndicator);
    cell->setSelectionStyle(pf::TableViewCell::SelectionStyle::Gray);
    // Every non-parking row shows "冲抵明细" as its notice; parking rows leave their notice unset.
    cell->noticeLabel->setText(QStringLiteral("冲抵明细"));
    cell->setLines(rowLines);
    return cell;
}

qreal EPropertyReduceEViewController::heightForRowAtIndexPath(pf::TableView *, const pf::IndexPath &)
{
    // 190 fits the parking cell's seven lines: the last starts at y 155 and is 35 points high. 110
    // fits four lines ending at y 105.
    return activityType == PlanKind::kParkingFees ? 190 : 110;
}

// A parking row shows a disclosure indicator but opens nothing.
void EPropertyReduceEViewController::didSelectRowAtIndexPath(pf::TableView *, const pf::IndexPath &indexPath)
{
    // Out-of-range rows are ignored.
    if (indexPath.row < 0 || indexPath.row >= m_rows.size())
        return;
    const EPropertyReduceEModel &row = m_rows.at(indexPath.row);
    if (activityType == PlanKind::kPropertyActivity) {
        auto detail = std::make_unique<EPropertyReduceENextViewController>();
        detail->orderID = row.ID;
        // activityType is passed on because the detail screen decides from it whether to ask.
        detail->activityType = activityType;
        pushIfNavigated(std::move(detail));
    } else if (activityType == PlanKind::kPropertyFees) {
        auto detail = std::make_unique<ENeedPropertyViewController>();
        detail->orderID = row.ID;
        // model stays empty here, which is not "ParkingFees", so the past-due detail screen asks.
        pushIfNavigated(std::move(detail));
    }
}

void EPropertyReduceEViewController::scrollViewDidScroll(pf::ScrollView *scrollView)
{
    // Scroll events go to the paging helper, which owns refresh and load-more.
    m_paging->scrollViewDidScroll(scrollView);
}

void EPropertyReduceEViewController::scrollViewDidEndDragging(pf::ScrollView *scrollView, bool)
{
    m_paging->scrollViewDidEndDragging(scrollView);
}

void EPropertyReduceEViewController::backPressed(pf::Control *)
{
    popIfNavigated();
}
