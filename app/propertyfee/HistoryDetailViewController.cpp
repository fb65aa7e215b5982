/*
 * Loads the items one payment settled, by its receipt number, and shows them grouped by bill
 * month. viewDidLoad builds the grouped table and sends one GET request. reponseDatas groups the
 * reply's detail rows into m_arrDetailList and reloads, and the data-source methods read that
 * list: one section per month, with a heading row before the items.
 */
#include "app/propertyfee/HistoryDetailViewController.h"

#include "app/common/AmountFormatter.h"
#include "app/net/ApiSupport.h"
#include "app/propertyfee/PayLogCell.h"
#include "platform/foundation/Log.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewProps.h"

#include <QJsonArray>
#include <algorithm>

HistoryDetailViewController::HistoryDetailViewController() = default;

HistoryDetailViewController::~HistoryDetailViewController()
{
    // Detaching here means the table, should it still exist, no longer calls back into this
    // destroyed controller.
    if (m_myTableView) {
        m_myTableView->setDataSource(nullptr);
        m_myTableView->setDelegate(nullptr);
    }
}

void HistoryDetailViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    view()->setBackgroundColor(pf::Color::hex("#f6f6f6"));
    setTitle(QStringLiteral("历史缴费详情"), true);
    const qreal top = pf::Screen::systemVersionNumber() >= 7.0f ? 64 : 44;
    m_myTableView = pf::add(
        view(),
        new pf::TableView(QRectF(0, top, 320, pf::Screen::bounds().height() - 64),
                          pf::TableView::Style::Grouped),
        {.background = pf::Color::clear(), .borderWidth = 1, .borderColor = pf::Color::hex("#B3B3B3")});
    m_myTableView->setDataSource(this);
    m_myTableView->setDelegate(this);
    // The table is added after the top bar, so the bar is raised again to stay above it.
    if (topBarImageView())
        view()->bringSubviewToFront(topBarImageView());
    m_arrDetailList.clear();
    const QString path = QStringLiteral("/1.0/balance/payLogDetail?tollid=") + api::pathValue(strTollid);
    pf::log("地址%@", path);
    addRequestOperation(signRequestURL(path), {}, kDetailTag, Get);
}

void HistoryDetailViewController::reponseDatas(const QJsonObject &data, int)
{
    // Rows are grouped by yearmonth in order of first appearance, matching any earlier group and
    // not only the last one: months A, B, A give two sections, with A holding two items. Each
    // group begins with the item that made it, so first() never sees an empty list.
    QList<QList<PayDetailModel>> groups;
    for (const QJsonValue &entry : data.value(QStringLiteral("detail")).toArray()) {
        const auto item = recordWithDataDict<PayDetailModel>(entry.toObject());
        auto group = std::find_if(groups.begin(), groups.end(), [&](const QList<PayDetailModel> &g) {
            return g.first().yearmonth == item.yearmonth;
        });
        if (group == groups.end())
            groups.append({item});
        else
            group->append(item);
    }
    m_arrDetailList = groups;
    m_myTableView->reloadData();
}

int HistoryDetailViewController::numberOfRowsInSection(pf::TableView *, int section)
{
    // One heading row plus one row per item: a month with three items has four rows.
    return int(m_arrDetailList.at(section).size()) + 1;
}

pf::TableViewCell *HistoryDetailViewController::cellForRowAtIndexPath(pf::TableView *tableView,
                                                                      const pf::IndexPath &indexPath)
{
    auto *cell =
        dynamic_cast<PayLogCell *>(tableView->dequeueReusableCellWithIdentifier(PayLogCell::kIdentifier));
    if (!cell)
        cell = new PayLogCell;
    const QList<PayDetailModel> &group = m_arrDetailList.at(indexPath.section);
    // The heading shows the month and the sum of its item fees with two decimals. Item rows are
    // offset by one, so row 1 shows item 0.
    if (indexPath.row == 0) {
        QStringList fees;
        for (const PayDetailModel &item : group)
            fees.append(item.fee);
        cell->setIsFirst(true);
        cell->setStrName(group.first().yearmonth);
        cell->setStrNum(AmountFormatter::formatSum(QStringLiteral("%0.2f"), fees));
    } else {
        const PayDetailModel &item = group.at(indexPath.row - 1);
        cell->setIsFirst(false);
        cell->setStrName(item.itemname);
        cell->setStrNum(item.fee);
    }
    return cell;
}

void HistoryDetailViewController::backPressed(pf::Control *)
{
    popIfNavigated();
}
