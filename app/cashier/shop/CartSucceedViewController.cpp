/*
 * Fetches the orders covered by strSN, and when the reply arrives builds the page in
 * createBaseView. The page is a scroll view holding a header tip, a table of order rows at fixed
 * height and a confirm button. allPaid is recomputed from m_arrList on each use, and it decides
 * the title, the tip text and whether rows show their status. The controller is the table's data
 * source until the destructor detaches it. Analytics page tracking begins in viewWillAppear and
 * ends in viewWillDisappear.
 */
#include "app/cashier/shop/CartSucceedViewController.h"

#include "app/cashier/result/PayResultViewController.h"
#include "app/cashier/shop/CartSucceedCell.h"
#include "app/common/AppStyle.h"
#include "app/common/ServiceHotline.h"
#include "app/net/ApiSupport.h"
#include "app/shell/AppContext.h"
#include "app/shell/ReloadButton.h"
#include "app/shell/TaggedRequest.h"
#include "platform/device/StandInDevices.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewProps.h"

namespace {

// Yields null when there are no devices, and callers then skip tracking.
pf::Analytics *shopResultAnalytics()
{
    pf::StandInDevices *devices = AppContext::devices();
    return devices ? &devices->analytics : nullptr;
}

} // namespace

CartSucceedViewController::~CartSucceedViewController()
{
    // The QPointer is null if the table is already gone. Otherwise the data source is cleared so
    // the table keeps no pointer to this object.
    if (m_tableViewList)
        m_tableViewList->setDataSource(nullptr);
}

void CartSucceedViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    view()->setBackgroundColor(AppColor::formBackground());
    setTitle(QStringLiteral("支付成功"), true);
    // Empty until the reply arrives.
    m_arrList = QJsonArray();
    // The reload button reruns loadOrders; only the failure handler shows it.
    m_reload = ReloadButton::add(view(), contentTop(), [this] { loadOrders(); });
    loadOrders();
}

void CartSucceedViewController::loadOrders()
{
    sendTaggedRequest(
        signRequestURL(QStringLiteral("/1.0/integralShopPaySN?pay_sn=") + api::pathValue(strSN)), {},
        kOrdersTag, Get, this,
        [this](const QJsonObject &data, int) {
            // A reply without "payOrder" yields an empty array, which builds a page with no rows
            // under the unpaid title.
            m_arrList = data.value(QStringLiteral("payOrder")).toArray();
            createBaseView();
        },
        [this](int, RequestOutcome outcome) {
            // The reload button appears only when no server reply came and the page has not been
            // built yet. A failed retry after the page exists leaves the page as it is.
            if (outcome != RequestOutcome::Reply && !m_scrollViewMain)
                m_reload->setHidden(false);
        });
}

qreal CartSucceedViewController::contentTop() const
{
    // Returns 64 on system version 7.0 and later, and 44 before that.
    return pf::Screen::systemVersionNumber() >= 7.0f ? 64 : 44;
}

void CartSucceedViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    if (pf::Analytics *pages = shopResultAnalytics())
        pages->beginPage(kPageName);
}

void CartSucceedViewController::viewWillDisappear(bool animated)
{
    BaseViewController::viewWillDisappear(animated);
    if (pf::Analytics *pages = shopResultAnalytics())
        pages->endPage(kPageName);
}

// An empty list counts as unpaid, so an empty reply is never shown as success.
bool CartSucceedViewController::allPaid() const
{
    if (m_arrList.isEmpty())
        return false;
    for (const QJsonValue &entry : m_arrList) {
        // Going through toVariant accepts the status as a number or as a string; for example, 99
        // becomes "99".
        const QString status = entry.toObject().value(QStringLiteral("status")).toVariant().toString();
        if (!PayResultViewController::isPaidStatus(status))
            return false;
    }
    return true;
}

void CartSucceedViewController::createBaseView()
{
    // Deleting through data() on a null QPointer does nothing. On a rebuild it removes the old
    // page so that two pages never overlap.
    delete m_scrollViewMain.data();
    const bool paid = allPaid();
    // The title claims success only for orders that are paid.
    if (!paid) {
        // The top bar image is removed only on the unpaid path.
        delete topBarImageView();
        setTitle(kUnpaidTitle, true);
    }
    m_scrollViewMain =
        pf::add(view(), new pf::ScrollView(QRectF(0, contentTop(), 320, pf::Screen::bounds().height() - 64)),
                {.background = pf::Color::clear()});
    pf::View *head = pf::add(m_scrollViewMain.data(), new pf::View(QRectF(0, 0, 320, 110)),
                             {.background = pf::Color::clear()});
    auto *tips = pf::add(head, new pf::ImageView(QRectF(10, 10, 300, 30)));
    tips->setImage(pf::Image::named(QStringLiteral("tipsBg@2x.png")));
    pf::add(head,
            new pf::Label(QRectF(50, 15, 100, 20),
                          paid ? QStringLiteral("支付成功：") : QStringLiteral("温馨提示 ：")),
            {.background = pf::Color::clear(), .font = pf::Font::boldSystemFont(15)});
    const QString message =
        paid
            ? QStringLiteral(
                  "恭喜您已经成功付款。您可以在更多-查看详情中-我的订单中跟踪订单发货状态。如果订单生成失败，"
                  "请在“我的订单中”申请退款。")
            : PayResultViewController::failureTip();
    auto *text = pf::add(head, new pf::Label(QRectF(10, 50, 300, 60), message),
                         {.background = pf::Color::clear(),
                          .textColor = pf::Color::black(),
                          .font = pf::Font::systemFont(13)});
    text->setNumberOfLines(0);
    text->setWordWrap(true);

    // The table is as tall as all its rows, so the outer scroll view does the scrolling. For
    // example, 3 orders give 450; the button then sits at y 600 and the content height is 660.
    const qreal listHeight = CartSucceedCell::kRowHeight * qreal(m_arrList.size());
    m_tableViewList = pf::add(m_scrollViewMain.data(), new pf::TableView(QRectF(0, 130, 320, listHeight)),
                              {.background = pf::Color::clear()});
    m_tableViewList->setRowHeight(CartSucceedCell::kRowHeight);
    m_tableViewList->setDataSource(this);
    m_btnSure = pf::add(m_scrollViewMain.data(), new pf::Button(QRectF(10, 130 + listHeight + 20, 300, 40)),
                        {.textColor = pf::Color::whiteColor(), .font = pf::Font::systemFont(14)});
    m_btnSure->setBackgroundImage(pf::Image::named(QStringLiteral("btn_orange.png")));
    m_btnSure->setTitle(QStringLiteral("确认"));
    m_btnSure->addTarget(pf::Control::TouchUpInside, [this](pf::Control *) { didPressedSure(); });
    m_scrollViewMain->setContentSize(QSizeF(320, m_btnSure->frame().bottom() + 20));
    m_tableViewList->reloadData();
}

int CartSucceedViewController::numberOfRowsInSection(pf::TableView *, int)
{
    return int(m_arrList.size());
}

pf::TableViewCell *CartSucceedViewController::cellForRowAtIndexPath(pf::TableView *tableView,
                                                                    const pf::IndexPath &indexPath)
{
    // A reused cell is refilled in place, and a new one is created when none is queued.
    auto *cell = dynamic_cast<CartSucceedCell *>(
        tableView->dequeueReusableCellWithIdentifier(CartSucceedCell::kIdentifier));
    if (!cell)
        cell = new CartSucceedCell;
    const QJsonObject entry = m_arrList.at(indexPath.row).toObject();
    // Cleared first because a reused cell still holds the previous row's pictures.
    cell->arrCartImage.clear();
    for (const QJsonValue &picture : entry.value(QStringLiteral("goodsPic")).toArray())
        cell->arrCartImage << picture.toString();
    // Status is shown on every row as soon as any order is unpaid.
    cell->setCartSucceedModel(recordWithDataDict<CartSucceedModel>(entry), !allPaid());
    return cell;
}

void CartSucceedViewController::didPressedSure()
{
    // Does nothing when there is no navigation controller.
    if (pf::NavigationController *navigation = navigationController())
        navigation->popToRootViewController(true);
}

void CartSucceedViewController::backPressed(pf::Control *)
{
    // Back behaves exactly like the confirm button.
    didPressedSure();
}
