#include "app/propertyfee/HistoryViewController.h"

#include "app/common/DictionaryAccessors.h"
#include "app/net/ApiSupport.h"
#include "app/propertyfee/HistoryCell.h"
#include "app/propertyfee/HistoryDetailViewController.h"
#include "app/shell/TaggedRequest.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"

void HistoryViewController::viewDidLoad()
{
    m_pageindex = 1;
    m_arrList = QJsonArray();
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
    m_arrList = QJsonArray();
    m_pageindex = 1;
    getUserDataConnectionPage(QStringLiteral("1"), QStringLiteral("10"));
    tv()->reloadData();
    if (loadMoreFooterView())
        loadMoreFooterView()->setHidden(false);
    doneLoadingTableViewData();
}

void HistoryViewController::loadMoreDataToTable()
{
    if (m_pageindex < m_maxPage) {
        ++m_pageindex;
        getUserDataConnectionPage(QString::number(m_pageindex), QStringLiteral("10"));
    }
    if (m_pageindex == m_maxPage && loadMoreFooterView())
        loadMoreFooterView()->setHidden(true);
    doneLoadingTableViewData();
}

void HistoryViewController::getUserDataConnectionPage(const QString &page, const QString &pageSize)
{
    const QString path = QStringLiteral("/1.0/balance/payLog?room_id=%1&page=%2&pagesize=%3")
                             .arg(api::pathValue(strRoom_id), page, pageSize);
    pf::log("地址%@", path);
    sendTaggedRequest(path, {}, kPageTag, BaseHttpClient::Get, this,
                      [this](const QJsonObject &data, int tag) { reponseDatas(data, tag); });
}

void HistoryViewController::reponseDatas(const QJsonObject &data, int)
{
    doneLoadingTableViewData();
    for (const QJsonValue &row : data.value(QStringLiteral("PayLog")).toArray()) {
        m_arrList.append(row);
        const QJsonValue total = row.toObject().value(QStringLiteral("total"));
        const int count = integerValue(total);
        m_maxPage = (count + 9) / 10;
    }
    tv()->reloadData();
    // The load-more footer moves below the new rows.
    placeFooter();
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
    if (indexPath.row >= m_arrList.size())
        return;
    auto detail = std::make_unique<HistoryDetailViewController>();
    detail->strTollid = recordWithDataDict<PayLogModel>(m_arrList.at(indexPath.row).toObject()).tollid;
    pushIfNavigated(std::move(detail));
}
