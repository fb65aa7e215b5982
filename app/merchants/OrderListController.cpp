/*
 * Loads a merchant's orders page by page through a cursor and shows them as OrderCell rows.
 * viewDidLoad builds the table and asks for the first page. Each request captures m_generation;
 * reloadTableViewDataSource bumps it, resets the cursor and clears the rows, so replies to older
 * requests are dropped. replied appends a page, advances the cursor and hides the load-more footer
 * once the cursor has ended. Selecting a row pushes an OrderDetailsController with this controller
 * as its delegate, and a cancellation there or the order-detail notification restarts loading
 * through initLoading.
 */
#include "app/merchants/OrderListController.h"

#include "app/common/NotificationNames.h"
#include "app/common/TimeCharge.h"
#include "app/merchants/CursorFooter.h"
#include "app/merchants/OrderCell.h"
#include "app/merchants/OrderState.h"
#include "app/net/LMMemberCardAPI.h"
#include "app/shell/Hud.h"
#include "platform/foundation/Describe.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/NumberPrefix.h"
#include "platform/ui/LoadMoreTableFooterView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"

using replyrecord::text;

OrderListController::OrderListController()
{
    setTv(new pf::TableView);
}

OrderListController::~OrderListController()
{
    // The observer is removed and the table's data source and delegate are cleared, so neither the
    // notification nor the table calls into a controller being destroyed.
    pf::NotificationCenter::defaultCenter().removeObserver(&m_observer);
    if (tv()) {
        tv()->setDataSource(nullptr);
        tv()->setDelegate(nullptr);
    }
}

void OrderListController::viewDidLoad()
{
    // The table starts below the bar, 64 points down on system 7 and later and 44 before; on a
    // 568-point screen under 7 it is 504 tall.
    const qreal top = pf::Screen::systemVersionNumber() >= 7.0f ? 64 : 44;
    pf::TableView *table = tv();
    table->setFrame(QRectF(0, top, 320, pf::Screen::bounds().height() - top));
    table->setBackgroundColor(pf::Color::whiteColor());
    table->setTableFooterView(new pf::View);
    table->setSeparatorInset(pf::EdgeInsets{});
    table->setDataSource(this);
    table->setDelegate(this);
    view()->addSubview(table);
    ListViewController::viewDidLoad();
    setTitle(QStringLiteral("我的订单"), true);
    pf::NotificationCenter::defaultCenter().addObserver(&m_observer, AppNotification::kGetOrderDetail,
                                                        [this](const pf::Notification &) { getOrderPush(); });
    getOrderData();
}

void OrderListController::reloadTableViewDataSource()
{
    ListViewController::reloadTableViewDataSource();
    // Bumping the generation before clearing makes every reply or error still in flight for the
    // old list fail its generation check.
    ++m_generation;
    m_cursor.reset();
    m_orderMsgData = QJsonArray();
    tv()->reloadData();
    getOrderData();
}

void OrderListController::loadMoreTableViewDataSource()
{
    ListViewController::loadMoreTableViewDataSource();
    // When cursorfooter::closeWhenEnded returns true, no further page is requested.
    if (cursorfooter::closeWhenEnded(this, m_cursor))
        return;
    getOrderData();
}

void OrderListController::getOrderData()
{
    const int generation = m_generation;
    // With no shop the bid goes as an empty string; the page size is sent as the text "20".
    LMMemberCardAPI::getListOfOrderShopBid(
        shop ? text(shop->bid) : QString(), m_cursor.cursor(), kPageSize, this,
        [this, generation](const QString &, const QJsonObject &reply) { replied(reply, generation); },
        [this, generation](const QString &, const pf::HttpError &error) {
            if (generation != m_generation)
                return;
            hud::showErrMsg(error.description, 1.0);
            doneLoadingTableViewData();
        });
}

void OrderListController::replied(const QJsonObject &reply, int generation)
{
    if (generation != m_generation)
        return;
    doneLoadingTableViewData();
    // An empty reply or a nonzero result appends nothing, but the table is still reloaded and the
    // footer updated below.
    if (!reply.isEmpty() && pf::intValue(reply.value(QLatin1String("result"))) == 0) {
        // The cursor takes last_id before the page's orders are appended, so the next request
        // continues after this page.
        m_cursor.takeReply(reply.value(QLatin1String("last_id")));
        for (const QJsonValue &order : reply.value(QLatin1String("orderlist")).toArray())
            m_orderMsgData.append(order);
    }
    tv()->reloadData();
    if (loadMoreFooterView())
        loadMoreFooterView()->setHidden(m_cursor.ended());
    // The base class's scroll handling is run once against the freshly reloaded table.
    ListViewController::scrollViewDidScroll(tv());
}

void OrderListController::getOrderPush()
{
    initLoading();
}

void OrderListController::didCancelOrderSuccess()
{
    initLoading();
}

int OrderListController::numberOfRowsInSection(pf::TableView *, int)
{
    return int(m_orderMsgData.size());
}

qreal OrderListController::heightForRowAtIndexPath(pf::TableView *, const pf::IndexPath &)
{
    return OrderCell::kRowHeight;
}

pf::TableViewCell *OrderListController::cellForRowAtIndexPath(pf::TableView *tableView,
                                                              const pf::IndexPath &indexPath)
{
    auto *cell =
        dynamic_cast<OrderCell *>(tableView->dequeueReusableCellWithIdentifier(OrderCell::kIdentifier));
    if (!cell)
        cell = new OrderCell;
    // Without a shop the cell is returned as dequeued or newly made, with no text set.
    if (!shop)
        return cell;
    const QJsonObject order = m_orderMsgData.at(indexPath.row).toObject();
    cell->numLbl()->setText(QStringLiteral("NO.") + text(order.value(QLatin1String("orderno"))));
    cell->amountLbl()->setText(QStringLiteral("￥") + text(order.value(QLatin1String("totalprice"))));
    cell->dateLbl()->setText(QStringLiteral("订单时间：") + TimeCharge::longlongToDayDateTime(text(
                                                                order.value(QLatin1String("creationtime")))));
    const QString state = orderstate::listText(text(order.value(QLatin1String("status"))));
    // A status outside the state table shows only the bare "状态：" prefix.
    cell->statusLbl()->setText(state.isEmpty() ? QStringLiteral("状态：") : state);
    return cell;
}

void OrderListController::didSelectRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    // A row past the data, for instance after a reload has cleared the list, opens nothing.
    if (indexPath.row >= m_orderMsgData.size())
        return;
    auto detail = std::make_unique<OrderDetailsController>();
    // The order's "id" is passed to the detail as text through pf::describe.
    detail->initWithorderid(
        pf::describe(m_orderMsgData.at(indexPath.row).toObject().value(QLatin1String("id"))));
    detail->setDelegate(this);
    pushIfNavigated(std::move(detail));
}

void OrderListController::backPressed(pf::Control *)
{
    // The delegate is held weakly; if it is gone no badge message is sent, but the screen still
    // pops.
    if (OrderListDelegate *delegate = m_delegate.get())
        delegate->removeOrderBadgePush();
    popIfNavigated();
}

void OrderListController::scrollViewDidScroll(pf::ScrollView *scrollView)
{
    ListViewController::scrollViewDidScroll(scrollView);
}

void OrderListController::scrollViewDidEndDragging(pf::ScrollView *scrollView, bool decelerate)
{
    ListViewController::scrollViewDidEndDragging(scrollView, decelerate);
}
