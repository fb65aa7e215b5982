/*
 * Loads and lists one room's charge items. viewDidLoad builds a bordered table under the title bar
 * and asks /1.0/balance for the room. reponseDatas turns the `balance` array into
 * BalanceItemsModel records and reloads. The data source calls then fill one 44-point BalanceCell
 * per record. The table shrinks to its rows when they need less than its height.
 */
#include "app/propertyfee/BalanceItemsViewController.h"

#include "app/net/ApiSupport.h"
#include "app/propertyfee/BalanceCell.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewProps.h"

BalanceItemsViewController::BalanceItemsViewController() = default;

BalanceItemsViewController::~BalanceItemsViewController()
{
    // The QPointer is null if the table went first; otherwise clearing both pointers leaves a
    // table that outlives the controller no longer pointing at it.
    if (m_myTableView) {
        m_myTableView->setDataSource(nullptr);
        m_myTableView->setDelegate(nullptr);
    }
}

void BalanceItemsViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    view()->setBackgroundColor(pf::Color::hex("#f6f6f6"));
    setTitle(QStringLiteral("收费项目名称及收费种类"), true);
    // The table starts under the title bar: 64 points on system version 7 or later, 44 before.
    const qreal top = pf::Screen::systemVersionNumber() >= 7.0f ? 64 : 44;
    m_myTableView = pf::add(
        view(), new pf::TableView(QRectF(0, top, 320, pf::Screen::bounds().height() - 64)),
        {.background = pf::Color::clear(), .borderWidth = 1, .borderColor = pf::Color::hex("#B3B3B3")});
    m_myTableView->setDataSource(this);
    m_myTableView->setDelegate(this);
    // The table was added after the bar image, so the bar is raised again to stay on top.
    if (topBarImageView())
        view()->bringSubviewToFront(topBarImageView());
    addRequestOperation(signRequestURL(QStringLiteral("/1.0/balance?room_id=") + api::pathValue(strRoom_id)),
                        {}, kItemsTag, Get);
}

void BalanceItemsViewController::reponseDatas(const QJsonObject &data, int tag)
{
    if (tag != kItemsTag)
        return;
    m_arrItems = data.value(QStringLiteral("balance")).toArray();
    for (const QJsonValue &entry : m_arrItems)
        m_arrBalanceItems.append(recordWithDataDict<BalanceItemsModel>(entry.toObject()));
    m_myTableView->reloadData();
}

int BalanceItemsViewController::numberOfRowsInSection(pf::TableView *tableView, int)
{
    const int count = int(m_arrBalanceItems.size());
    // The border closes under the last row; an empty list keeps the table's full height.
    QRectF frame = tableView->frame();
    // Example on a 568-point screen, where the frame is 504 high: 3 items shrink it to 132 points.
    // 20 items need 880, so the frame stays and the table scrolls.
    if (count > 0 && count * 44 < frame.height()) {
        frame.setHeight(count * 44);
        tableView->setFrame(frame);
    }
    return count;
}

pf::TableViewCell *BalanceItemsViewController::cellForRowAtIndexPath(pf::TableView *tableView,
                                                                     const pf::IndexPath &indexPath)
{
    auto *cell =
        dynamic_cast<BalanceCell *>(tableView->dequeueReusableCellWithIdentifier(BalanceCell::kIdentifier));
    if (!cell)
        cell = new BalanceCell;
    cell->setBalanceItems(m_arrBalanceItems.at(indexPath.row));
    return cell;
}

qreal BalanceItemsViewController::heightForRowAtIndexPath(pf::TableView *, const pf::IndexPath &)
{
    return 44;
}

void BalanceItemsViewController::backPressed(pf::Control *)
{
    popIfNavigated();
}
