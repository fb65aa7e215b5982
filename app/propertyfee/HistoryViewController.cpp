/*
 * Shows a room's payment log as a paged list and opens the detail of a tapped payment. A
 * PagedOrderList set up in the constructor fetches pages through pagePath and hands each reply to
 * reponseDatas, which appends rows to m_arrList and updates the last page from their total.
 * refreshTable starts over from an empty list, and loadMoreDataToTable asks for the next page.
 * hideFooterAtLastPage hides the load-more footer once the page asked equals the last page.
 */
#include "app/propertyfee/HistoryViewController.h"

#include "app/common/DictionaryAccessors.h"
#include "app/common/PagedOrderList.h"
#include "app/net/ApiSupport.h"
#include "app/propertyfee/HistoryCell.h"
#include "app/propertyfee/HistoryDetailViewController.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"

#include <algorithm>

HistoryViewController::HistoryViewController()
{
    // The path lambda reads strRoom_id when a page is asked for, not now, so the room id only has
    // to be set before the first refresh.
    auto *pages = new PagedOrderList(
        this, kPageTag, [this](int page) { return pagePath(strRoom_id, page); },
        [this](const QJsonObject &data, bool) { reponseDatas(data); });
    // No page beyond the first until the rows give their total.
    pages->setLastPage(0);
    // Each load-more asks the next page, also one made while a page is on its way.
    pages->setKeepsLoadMore(true);
    setPaging(pages);
}

int HistoryViewController::pageindex() const
{
    // A page on its way counts first. Otherwise it is the last page that arrived, raised to 1 so
    // the result is never 0.
    return paging()->pendingPage() ? paging()->pendingPage() : std::max(1, paging()->pageNumber());
}

int HistoryViewController::maxPage() const
{
    // A negative last page reads as 0. With the 0 set in the constructor, no page index (at least
    // 1) matches until a reply gives a total.
    return std::max(0, paging()->lastPage());
}

void HistoryViewController::viewDidLoad()
{
    m_arrList = QJsonArray();
    // The first load waits half a second and runs through refreshTable, the same path as
    // pull-to-refresh.
    pf::Scheduler::shared().after(0.5, this, [this] { refreshTable(); });

    const qreal top = pf::Screen::systemVersionNumber() >= 7.0f ? 64 : 44;
    pf::TableView *table = tv();
    table->setFrame(QRectF(0, top, 320, pf::Screen::bounds().height() - 64));
    table->setBackgroundColor(pf::Color::whiteColor());
    table->setTableFooterView(new pf::View);
    table->setDataSource(this);
    table->setDelegate(this);
    view()->addSubview(table);
    ListViewController::viewDidLoad();
    setTitle(QStringLiteral("缴费记录"), true);
}

void HistoryViewController::refreshTable()
{
    // The list is emptied and the table reloaded before any reply comes, so old payments do not
    // stay on screen. The footer is shown again in case the last page had hidden it.
    m_arrList = QJsonArray();
    paging()->start();
    tv()->reloadData();
    if (loadMoreFooterView())
        loadMoreFooterView()->setHidden(false);
    doneLoadingTableViewData();
}

void HistoryViewController::loadMoreDataToTable()
{
    paging()->loadMoreDataToTable();
    hideFooterAtLastPage();
    doneLoadingTableViewData();
}

QString HistoryViewController::pagePath(const QString &roomId, int page)
{
    const QString path = QStringLiteral("/1.0/balance/payLog?room_id=%1&page=%2&pagesize=10")
                             .arg(api::pathValue(roomId), QString::number(page));
    pf::log("地址%@", path);
    return path;
}

void HistoryViewController::reponseDatas(const QJsonObject &data)
{
    doneLoadingTableViewData();
    for (const QJsonValue &row : data.value(QStringLiteral("PayLog")).toArray()) {
        m_arrList.append(row);
        // Every row carries the total and each one overwrites the last page, so the value from the
        // last row is the one kept.
        const QJsonValue total = row.toObject().value(QStringLiteral("total"));
        paging()->setLastPage(PagedOrderList::pageCount(integerValue(total)));
    }
    if (paging()->pageNumber() > 1)
        hideFooterAtLastPage();
    tv()->reloadData();
    // The load-more footer moves below the new rows.
    placeFooter();
}

void HistoryViewController::hideFooterAtLastPage()
{
    // Hidden once the last page is asked, or arrives after a kept load-more; a refresh shows it again.
    const int reached = pageindex();
    if (reached > 0 && reached == maxPage() && loadMoreFooterView())
        loadMoreFooterView()->setHidden(true);
}

int HistoryViewController::numberOfRowsInSection(pf::TableView *, int)
{
    return int(m_arrList.size());
}

pf::TableViewCell *HistoryViewController::cellForRowAtIndexPath(pf::TableView *tableView,
                                                                const pf::IndexPath &indexPath)
{
    auto *cell =
        dynamic_cast<HistoryCell *>(tableView->dequeueReusableCellWithIdentifier(HistoryCell::kIdentifier));
    if (!cell)
        cell = new HistoryCell;
    cell->setPayLogModel(recordWithDataDict<PayLogModel>(m_arrList.at(indexPath.row).toObject()));
    return cell;
}

void HistoryViewController::didSelectRowAtIndexPath(pf::TableView *, const pf::IndexPath &indexPath)
{
    // Rows at or past the end of the list have no payment and open nothing.
    if (indexPath.row >= m_arrList.size())
        return;
    auto detail = std::make_unique<HistoryDetailViewController>();
    detail->strTollid = recordWithDataDict<PayLogModel>(m_arrList.at(indexPath.row).toObject()).tollid;
    pushIfNavigated(std::move(detail));
}
