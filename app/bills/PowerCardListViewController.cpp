/*
 * A refresh waits half a second, resets the page index, empties the table and sends the card
 * request, then ends the loading state at once without waiting for the reply. cardsAnswered fills
 * dataArray from the "powerAddress" array and passes empty replies, and replies whose first row
 * lacks "id", to the subclass. Loading more waits half a second and ends without any request. The
 * table is made in the constructor, and the destructor clears its data source and delegate so it
 * cannot call back into a controller being destroyed.
 */
#include "app/bills/PowerCardListViewController.h"

#include "app/common/ISNull.h"
#include "app/net/BaseHttpClient.h"
#include "app/shell/Hud.h"
#include "platform/foundation/Scheduler.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"

namespace {

// Key of the card request in m_requests; dropping it before each send leaves at most one request
// in flight.
constexpr int kCardsRequest = 1;

} // namespace

PowerCardListViewController::PowerCardListViewController()
{
    setTv(new pf::TableView);
}

PowerCardListViewController::~PowerCardListViewController()
{
    if (tv()) {
        tv()->setDataSource(nullptr);
        tv()->setDelegate(nullptr);
    }
}

void PowerCardListViewController::viewDidLoad()
{
    // On system version 7 and later the table starts below the 20-point status strip plus the
    // 44-point bar; the height always subtracts 64.
    const qreal top = pf::Screen::systemVersionNumber() >= 7.0f ? 64 : 44;
    pf::TableView *table = tv();
    table->setFrame(QRectF(0, top, 320, pf::Screen::bounds().height() - 64));
    table->setBackgroundColor(pf::Color::clear());
    table->setSeparatorStyle(pf::TableView::SeparatorStyle::None);
    table->setTableFooterView(new pf::View);
    table->setDataSource(this);
    table->setDelegate(this);
    view()->addSubview(table);
    ListViewController::viewDidLoad();
    setTitle(screenTitle(), true);
    pageindex = 1;
    // Starts the first load only when no reload is already under way.
    if (!isReloading())
        reloadTableViewDataSource();
}

void PowerCardListViewController::backPressed(pf::Control *)
{
    popIfNavigated();
}

void PowerCardListViewController::reloadTableViewDataSource()
{
    ListViewController::reloadTableViewDataSource();
    pf::Scheduler::shared().after(0.5, this, [this] { refreshTable(); });
}

void PowerCardListViewController::loadMoreTableViewDataSource()
{
    ListViewController::loadMoreTableViewDataSource();
    pf::Scheduler::shared().after(0.5, this, [this] { doneLoadingTableViewData(); });
}

void PowerCardListViewController::refreshTable()
{
    pageindex = 1;
    getConnetionParkPage();
    // Loading ends as soon as the request is sent; the rows arrive later through cardsAnswered.
    doneLoadingTableViewData();
}

void PowerCardListViewController::getConnetionParkPage()
{
    dataArray = QJsonArray();
    tv()->reloadData();
    // A new load replaces the one under way.
    m_requests.drop(kCardsRequest);
    m_requests.send(kCardsRequest, {.type = BaseHttpClient::Get, .path = kCardsPath},
                    [this](const QJsonObject &reply) { cardsAnswered(reply); });
}

void PowerCardListViewController::cardsAnswered(const QJsonObject &reply)
{
    // A null reply shows the network error and leaves the list empty.
    if (ISNull::isNilOfSender(reply)) {
        hud::showNetworkError();
        return;
    }
    const QJsonArray rows = reply.value(QStringLiteral("powerAddress")).toArray();
    if (rows.isEmpty()) {
        noCards();
        return;
    }
    // Only the first row is checked for "id"; later rows are appended as they are.
    if (!rows.first().toObject().contains(QStringLiteral("id"))) {
        firstRowWithoutId();
        return;
    }
    for (const QJsonValue &row : rows)
        dataArray.append(row);
    tv()->reloadData();
    placeFooter();
}

int PowerCardListViewController::numberOfRowsInSection(pf::TableView *, int)
{
    return int(dataArray.size());
}

void PowerCardListViewController::scrollViewDidScroll(pf::ScrollView *scrollView)
{
    ListViewController::scrollViewDidScroll(scrollView);
}

void PowerCardListViewController::scrollViewDidEndDragging(pf::ScrollView *scrollView, bool decelerate)
{
    ListViewController::scrollViewDidEndDragging(scrollView, decelerate);
}
