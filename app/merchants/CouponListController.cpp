/*
 * Lists the resident's coupons in pages. A reload clears the list and bumps a generation counter,
 * so replies from earlier loads are ignored. Loading more asks for entries starting at the current
 * count. Three app notifications restart loading. An image is shown when the list is empty, and
 * tapping a row opens that coupon's detail screen.
 */
#include "app/merchants/CouponListController.h"

#include "app/common/NotificationNames.h"
#include "app/merchants/CouponCell.h"
#include "app/merchants/CouponForDetailsController.h"
#include "app/net/LMCouponAPI.h"
#include "app/shell/Hud.h"
#include "app/shell/tabbar/PVTabBarViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"

CouponListController::CouponListController()
{
    // The table is created here and laid out in viewDidLoad.
    setTv(new pf::TableView);
}

CouponListController::~CouponListController()
{
    // The observer's callbacks capture this controller, so they are removed before it goes away.
    pf::NotificationCenter::defaultCenter().removeObserver(&m_observer);
    if (tv()) {
        tv()->setDataSource(nullptr);
        tv()->setDelegate(nullptr);
    }
}

void CouponListController::viewDidLoad()
{
    const qreal top = pf::Screen::systemVersionNumber() >= 7.0f ? 64 : 44;
    pf::TableView *table = tv();
    // The table fills the screen below the top bar.
    table->setFrame(QRectF(0, top, 320, pf::Screen::bounds().height() - top));
    table->setBackgroundColor(pf::Color::whiteColor());
    table->setTableFooterView(new pf::View);
    if (pf::Screen::systemVersionNumber() >= 7.0f)
        table->setSeparatorInset(pf::EdgeInsets{});
    table->setDataSource(this);
    table->setDelegate(this);
    view()->addSubview(table);
    ListViewController::viewDidLoad();
    setTitle(QStringLiteral("我的优惠券"), true);

    // The empty-state image is centred in the table and shown only while there are no entries.
    m_bottomImageView = new pf::ImageView(pf::Image::named(QStringLiteral("message_bg.png")));
    m_bottomImageView->setContentMode(pf::ImageView::ContentMode::Center);
    QRectF empty = m_bottomImageView->frame();
    empty.moveCenter(QPointF(160, table->frame().height() / 2));
    m_bottomImageView->setFrame(empty);
    m_bottomImageView->setHidden(true);
    table->addSubview(m_bottomImageView);

    m_dataArray = QJsonArray();
    pf::NotificationCenter &centre = pf::NotificationCenter::defaultCenter();
    // Getting a coupon, joining as a member or giving codes away all reload the list.
    for (const QString &name : {AppNotification::kGetCoupon, AppNotification::kAddMemberSuccess,
                                AppNotification::kGivenCouponSnSuccess})
        centre.addObserver(&m_observer, name, [this](const pf::Notification &) { initLoading(); });
    initLoading();
}

void CouponListController::viewWillAppear(bool animated)
{
    ListViewController::viewWillAppear(animated);
    if (PVTabBarViewController *tabs = pvTabBarController())
        tabs->setTabBarHidden(true);
}

void CouponListController::reloadTableViewDataSource()
{
    ListViewController::reloadTableViewDataSource();
    // Bumping the generation makes any reply still pending from an earlier load return without
    // effect.
    ++m_generation;
    m_dataArray = QJsonArray();
    load();
}

void CouponListController::loadMoreTableViewDataSource()
{
    ListViewController::loadMoreTableViewDataSource();
    load();
}

void CouponListController::load()
{
    const int generation = m_generation;
    // A null bid is sent as an empty string. The offset is the number of loaded entries, so with
    // 20 loaded the next page starts at "20".
    LMCouponAPI::getUserCouponListWithBid(
        bid.isNull() ? QStringLiteral("") : bid, QString::number(m_dataArray.size()), kPageSize, this,
        [this, generation](const QString &, const QJsonObject &reply) {
            if (generation != m_generation)
                return;
            doneLoadingTableViewData();
            for (const QJsonValue &entry : reply.value(QLatin1String("List")).toArray())
                m_dataArray.append(entry);
            // The empty image hides as soon as any entry exists.
            m_bottomImageView->setHidden(!m_dataArray.isEmpty());
            tv()->reloadData();
        },
        [this, generation](const QString &, const pf::HttpError &error) {
            if (generation != m_generation)
                return;
            doneLoadingTableViewData();
            // A failed load keeps the rows already shown and shows the empty image only when there
            // are none.
            if (m_dataArray.isEmpty())
                m_bottomImageView->setHidden(false);
            hud::showErrMsg(error.description, 1.0);
        });
}

int CouponListController::numberOfRowsInSection(pf::TableView *, int)
{
    return int(m_dataArray.size());
}

qreal CouponListController::heightForRowAtIndexPath(pf::TableView *, const pf::IndexPath &)
{
    return CouponCell::kRowHeight;
}

pf::TableViewCell *CouponListController::cellForRowAtIndexPath(pf::TableView *tableView,
                                                               const pf::IndexPath &indexPath)
{
    auto *cell =
        dynamic_cast<CouponCell *>(tableView->dequeueReusableCellWithIdentifier(CouponCell::kIdentifier));
    if (!cell)
        cell = new CouponCell;
    cell->showEntry(m_dataArray.at(indexPath.row).toObject());
    return cell;
}

void CouponListController::didSelectRowAtIndexPath(pf::TableView *tableView, const pf::IndexPath &indexPath)
{
    tableView->deselectRowAtIndexPath(indexPath, true);
    // A row beyond the loaded entries does nothing.
    if (indexPath.row >= m_dataArray.size())
        return;
    auto detail = std::make_unique<CouponForDetailsController>();
    detail->initWithContent(m_dataArray.at(indexPath.row).toObject());
    pushIfNavigated(std::move(detail));
}

void CouponListController::backPressed(pf::Control *)
{
    // The delegate refreshes its badge before the screen leaves. With isCouponTicket set, the
    // navigation returns to the root instead of one level back.
    if (CouponListDelegate *delegate = m_couponDelegate.get())
        delegate->backToRefreshBadge();
    if (isCouponTicket && navigationController()) {
        navigationController()->popToRootViewController(true);
        return;
    }
    popIfNavigated();
}

void CouponListController::scrollViewDidScroll(pf::ScrollView *scrollView)
{
    ListViewController::scrollViewDidScroll(scrollView);
}

void CouponListController::scrollViewDidEndDragging(pf::ScrollView *scrollView, bool decelerate)
{
    ListViewController::scrollViewDidEndDragging(scrollView, decelerate);
}
