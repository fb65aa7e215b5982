/*
 * Drives one record list. `recordKind` maps `modelview` to a title, a paging tag and the reply's
 * list key. `PagedOrderList` requests pages built by `pagePath` and hands each reply to
 * `pageArrived`, which appends the raw entries to `m_dataArray` and reloads. Cells parse each
 * entry into the kind's model when drawn, and a selection parses it again to open the detail.
 * Scroll events are forwarded to the paging object.
 */
#include "app/repairs/RecordViewController.h"

#include "app/bills/RechargeRecordModel.h"
#include "app/common/AppStyle.h"
#include "app/common/PagedOrderList.h"
#include "app/common/PaidLook.h"
#include "app/common/TimeCharge.h"
#include "app/repairs/ComplainDetailViewController.h"
#include "app/repairs/ComplainListModel.h"
#include "app/repairs/RecordCell.h"
#include "app/repairs/RecordStatus.h"
#include "app/repairs/RepairDetailViewController.h"
#include "app/repairs/RepairListModel.h"
#include "app/views/CustomCell.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScreenRegistry.h"
#include "platform/ui/TableView.h"

#include <QJsonArray>

namespace {

// One record kind: its screen title, the tag given to paging, and the key of the reply array
// holding its records.
struct RecordKind {
    QString title;
    int tag;
    QString listKey;
};

const RecordKind *recordKind(int modelview)
{
    static const RecordKind kinds[] = {{QStringLiteral("报修记录"), 10, QStringLiteral("repairs")},
                                       {QStringLiteral("充值记录"), 11, QStringLiteral("records")},
                                       {QStringLiteral("投诉记录"), 12, QStringLiteral("complains")}};
    // Only 0 to 2 are known; 3 or -1 yields null, which leaves the screen untitled and without
    // paging.
    return modelview >= 0 && modelview <= 2 ? &kinds[modelview] : nullptr;
}

CustomCell *recordCustomCell(pf::TableView *tableView, const QString &identifier)
{
    auto *cell = dynamic_cast<CustomCell *>(tableView->dequeueReusableCellWithIdentifier(identifier));
    // When nothing is dequeued, or the dequeued cell is not a CustomCell, a fresh one is made with
    // the same identifier.
    return cell ? cell : new CustomCell(identifier, 3);
}

} // namespace

RecordViewController::~RecordViewController()
{
    // Detaching stops a table that outlives the controller from calling back into it.
    if (m_tableView) {
        m_tableView->setDataSource(nullptr);
        m_tableView->setDelegate(nullptr);
    }
}

QString RecordViewController::title(int modelview)
{
    const RecordKind *kind = recordKind(modelview);
    return kind ? kind->title : QString();
}

QString RecordViewController::pagePath(int modelview, int page)
{
    switch (modelview) {
    case 0:
        return QStringLiteral("/1.0/repair?page=%1&pagesize=10").arg(page);
    case 1:
        // Page 2 gives "/1.0/rechargeRecord?type=&page=2&pagesize=10".
        return QStringLiteral("/1.0/rechargeRecord?type=%1&page=%2&pagesize=10")
            .arg(page == 1 ? QStringLiteral("0") : QString())
            .arg(page);
    case 2:
        return QStringLiteral("/1.0/complain?page=%1&pagesize=10").arg(page);
    default:
        return {};
    }
}

void RecordViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    view()->setBackgroundColor(AppColor::baseBackground());
    // The table is built first because paging attaches to it below.
    addTableView();
    m_dataArray.clear();
    const RecordKind *kind = recordKind(m_modelview);
    if (!kind)
        return;
    m_paging = new PagedOrderList(
        this, kind->tag, [this](int page) { return signRequestURL(pagePath(m_modelview, page)); },
        [this](const QJsonObject &reply, bool firstPage) { pageArrived(reply, firstPage); });
    // The last page stays 0 until a record's "total" sets it in `pageArrived`.
    m_paging->setLastPage(0);
    // When paging starts over, the rows are emptied and the table redrawn at once.
    m_paging->setStartedOver([this] {
        m_dataArray.clear();
        reload();
    });
    m_paging->attach(m_tableView);
    // Starts the first load.
    m_paging->beginRefreshing();
}

void RecordViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    setTitle(title(m_modelview), true);
}

void RecordViewController::addTableView()
{
    const qreal top = pf::Screen::systemVersionNumber() >= 7.0f ? 64 : 44;
    // The top is 64 on system version 7 and later, else 44. The height is always the screen height
    // minus 64 and the width a fixed 320.
    auto *table = new pf::TableView(QRectF(0, top, 320, pf::Screen::bounds().height() - 64));
    table->setBackgroundColor(pf::Color::clear());
    table->setTableHeaderView(new pf::View);
    table->setTableFooterView(new pf::View);
    table->setDataSource(this);
    table->setDelegate(this);
    view()->addSubview(table);
    m_tableView = table;
}

void RecordViewController::pageArrived(const QJsonObject &reply, bool firstPage)
{
    const RecordKind *kind = recordKind(m_modelview);
    if (!kind)
        return;
    // A first page replaces the list, so a refresh does not append duplicates.
    if (firstPage)
        m_dataArray.clear();
    for (const QJsonValue &entry : reply.value(kind->listKey).toArray()) {
        // Array entries that are not objects are skipped.
        if (!entry.isObject())
            continue;
        const QJsonObject record = entry.toObject();
        m_dataArray.append(record);
        // Every record resets the page count, so the last record's total wins; a page with no
        // records leaves it unchanged.
        m_paging->setLastPage(PagedOrderList::pageCountOfTotal(record.value(QStringLiteral("total"))));
    }
    reload();
}

void RecordViewController::reload()
{
    if (!m_tableView)
        return;
    m_tableView->reloadData();
    // Paging is told after the reload so it sees the new row count.
    if (m_paging)
        m_paging->rowsChanged();
}

pf::TableViewCell *RecordViewController::cellForRowAtIndexPath(pf::TableView *tableView,
                                                               const pf::IndexPath &indexPath)
{
    const int row = indexPath.row;
    // A row outside the list still returns a cell of its kind, left unfilled.
    const bool inList = row >= 0 && row < m_dataArray.size();
    const QJsonObject entry = inList ? m_dataArray.at(row) : QJsonObject();
    switch (m_modelview) {
    case 0: {
        CustomCell *cell = recordCustomCell(tableView, QStringLiteral("Repair"));
        if (!inList)
            return cell;
        const RepairListModel record = recordWithDataDict<RepairListModel>(entry);
        // A non-numeric status reads as 0 and so shows "待处理".
        const RecordStatus status = RecordStatus::repairRecord(record.status.toInt());
        cell->setHeadTitle(status.text);
        cell->setHeadImage(pf::Image::named(status.image));
        cell->setContent1(QStringLiteral("报修内容 : %1").arg(record.content));
        cell->setContent2(
            QStringLiteral("报修日期 : %1").arg(TimeCharge::longlongToDate(record.create_time)));
        cell->setContent3(QStringLiteral("报修类型 : %1").arg(record.categoryName));
        return cell;
    }
    case 1: {
        CustomCell *cell = recordCustomCell(tableView, QStringLiteral("RechargeRecord"));
        if (!inList)
            return cell;
        const RechargeRecordModel record = recordWithDataDict<RechargeRecordModel>(entry);
        cell->setHeadTitle(record.statusName);
        // The head picture comes from the top-up's status together with its status name.
        cell->setHeadImage(pf::Image::named(PaidLook(record.status, record.statusName).listImage()));
        cell->setContent1(record.virtualType);
        cell->setContent2(QStringLiteral("充值号码 : %1").arg(record.gameUserId));
        cell->setContent3(
            QStringLiteral("下单时间 : %1").arg(TimeCharge::longlongToDate(record.create_time)));
        return cell;
    }
    default:
        // Kind 2, and any other value, uses the complaint row; it gets no entry when the row is
        // outside the list.
        return StatusRecordCell::reused<RecordCell>(tableView, inList ? &entry : nullptr);
    }
}

void RecordViewController::didSelectRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath)
{
    // Deselecting comes first so the highlight clears even when nothing opens.
    tableView->deselectRowAtIndexPath(indexPath, true);
    // Only a row of the list as it is now opens anything.
    if (indexPath.row < 0 || indexPath.row >= m_dataArray.size())
        return;
    const QJsonObject entry = m_dataArray.at(indexPath.row);
    switch (m_modelview) {
    case 0: {
        const RepairListModel record = recordWithDataDict<RepairListModel>(entry);
        auto detail = std::make_unique<RepairDetailViewController>();
        detail->repairID = record.oid;
        // The detail shows this list status, not one from its own reply.
        detail->status = record.status.toInt();
        pushIfNavigated(std::move(detail), true);
        break;
    }
    case 1: {
        const RechargeRecordModel record = recordWithDataDict<RechargeRecordModel>(entry);
        // The top-up detail is created by name with its "rechargeID"; if nothing is registered
        // under that name, the row opens nothing.
        std::unique_ptr<pf::ViewController> detail =
            pf::ScreenRegistry::shared().create(QStringLiteral("RechargeRecordDetailViewController"),
                                                {{QStringLiteral("rechargeID"), record.oid}});
        if (detail)
            pushIfNavigated(std::move(detail), true);
        break;
    }
    case 2: {
        const ComplainListModel record = recordWithDataDict<ComplainListModel>(entry);
        auto detail = std::make_unique<ComplainDetailViewController>();
        detail->cId = record.oid;
        // The complaint detail takes `frontStart` as its integer status, not `state`.
        detail->cStatue = record.frontStart.toInt();
        detail->categoryName = record.categoryName;
        detail->strRequestType = record.type;
        pushIfNavigated(std::move(detail), true);
        break;
    }
    default:
        break;
    }
}

void RecordViewController::scrollViewDidScroll(pf::ScrollView *scrollView)
{
    // Paging handles pull-to-refresh and load-more from these scroll events.
    if (m_paging)
        m_paging->scrollViewDidScroll(scrollView);
}

void RecordViewController::scrollViewDidEndDragging(pf::ScrollView *scrollView, bool)
{
    if (m_paging)
        m_paging->scrollViewDidEndDragging(scrollView);
}

void RecordViewController::backPressed(pf::Control *)
{
    // Back pops this screen when it sits in a navigation stack.
    popIfNavigated(true);
}
