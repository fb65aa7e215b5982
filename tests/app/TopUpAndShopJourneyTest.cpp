// Three more ways onto the channel road with the whole app against the local server: a phone top-up from
// the home grid through Tenpay quick pay, an unpaid property order from the records hub paid again
// through the bank chooser, and a shop order paid through the UnionPay stand-in.
#include "app/bills/MobileVoucherView.h"
#include "app/bills/VoucherCenterViewController.h"
#include "app/cashier/banks/MobileBankViewController.h"
#include "app/cashier/repay/PaymentPecordDetaiViewController.h"
#include "app/cashier/result/PaySucceViewController.h"
#include "app/cashier/shop/CartSucceedCell.h"
#include "app/cashier/shop/CartSucceedViewController.h"
#include "app/cashier/shop/PayWayViewController.h"
#include "app/common/LMUserDetail.h"
#include "app/common/LocalData.h"
#include "app/propertyfee/PaymentRecordViewController.h"
#include "app/webcontainer/TenWebPayViewController.h"
#include "platform/device/StandInDevices.h"
#include "platform/device/StandInUnionPayScreen.h"
#include "platform/foundation/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenRegistry.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/web/WebView.h"
#include "tests/app/AppFixture.h"
#include "tests/app/PayPages.h"

namespace {

// Fixture for three payment journeys: helpers log in, wait for a given screen to top a tab's
// stack, tap the cell that holds a text, and read the gateway page and the result rows.
class TopUpAndShopJourneyTest : public AppFixture {
protected:
    void beforeStart() override { LocalData::updateFlagOfHistoryRecord(); }
    // Launches and logs in; each test checks HasFatalFailure afterwards, because a failed ASSERT
    // inside this helper only returns from the helper.
    void logIn()
    {
        app->launch();
        logInAndSettle();
    }
    // Tab 0 is where the home grid and the shop cashier are pushed; tab 4 is the stack reached
    // after tapping "我".
    pf::NavigationController *stack(int tab) const { return frame()->navigationControllers().at(tab); }
    // Each poll advances the virtual clock half a second so pushes and slides can finish, then
    // checks whether the stack's last screen is a T. The result is null if none appears before the
    // 15000 limit, and callers ASSERT on that.
    template <class T> T *waitForTop(int tab = 0)
    {
        T *top = nullptr;
        testsupport::waitFor(
            [&] {
                clock->advance(0.5);
                top = dynamic_cast<T *>(stack(tab)->viewControllers().back());
                return top != nullptr;
            },
            15000);
        settle();
        return top;
    }
    // Taps the enclosing table or collection cell rather than the label, walking up superviews
    // from the first view showing the text. Returns false if the text never shows or no cell
    // encloses it.
    bool tapCellShowing(const QString &text)
    {
        testsupport::waitFor([&] { return driver().findByText(text) != nullptr; });
        pf::View *view = driver().findByText(text);
        while (view && !dynamic_cast<pf::TableViewCell *>(view) &&
               !dynamic_cast<pf::CollectionViewCell *>(view))
            view = view->superview();
        return view && driver().tap(view);
    }
    // The gateway's page once it shows `text`.
    TenWebPayViewController *gatewayShowing(int tab, const QString &text)
    {
        auto *page = waitForTop<TenWebPayViewController>(tab);
        return paypages::gatewayShows(page, text) ? page : nullptr;
    }
    QStringList resultRows(int tab)
    {
        return paypages::resultRows(driver(), waitForTop<PayResultViewController>(tab));
    }
};

} // namespace

TEST_F(TopUpAndShopJourneyTest, APhoneTopUpFromTheHomeGridThroughTenpayQuickPay)
{
    logIn();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(tapCellShowing("手机充值"));
    auto *topUp = waitForTop<VoucherCenterViewController>();
    ASSERT_NE(topUp, nullptr);
    // Waits for all six face-value buttons, so the tap on "50" below finds one.
    ASSERT_TRUE(testsupport::waitFor(
        [&] { return topUp->mobileVoucherView() && topUp->mobileVoucherView()->faceButtons().size() == 6; }));
    MobileVoucherView *form = topUp->mobileVoucherView();
    ASSERT_TRUE(driver().typeText(form->textFieldPhone(), "13800138000"));
    ASSERT_TRUE(driver().tapText("50"));
    ASSERT_TRUE(testsupport::waitFor([&] { return form->panel() != nullptr; }));
    settle();
    // The channels and the pay button are further down the form: scrolled to as a resident would.
    pf::ScrollView *scroll = topUp->scrollView();
    // Scrolls to the bottom, clamped at 0 for content shorter than the frame: content 900 high in
    // a 600 frame gives an offset of 300.
    const qreal end = std::max<qreal>(0, scroll->contentSize().height() - scroll->frame().height());
    scroll->setContentOffset(QPointF(0, end), false);
    settle();
    const QJsonArray &channels = form->panel()->arrPayWay();
    // Taps the channel row whose code is tenpayWap; if no row matches, nothing is tapped and the
    // pay button uses whatever channel was already chosen.
    for (int row = 0; row < channels.size(); ++row) {
        if (channels.at(row).toObject().value("code").toString() == "tenpayWap") {
            ASSERT_TRUE(driver().tap(
                form->panel()->payTable()->cellForRowAtIndexPath(pf::IndexPath::forRow(row, 0))));
        }
    }
    shoot("topup-before-pay.png");
    ASSERT_TRUE(driver().tap(form->panel()->btnPay()));
    TenWebPayViewController *page = gatewayShowing(0, "确认支付");
    ASSERT_NE(page, nullptr);
    // The gateway page is a web page, so its pay link is clicked through JavaScript and not
    // through the driver.
    page->myWebView()->evaluateJavaScriptAndWait("document.querySelector('a.pay').click()");
    const QStringList rows = resultRows(0);
    EXPECT_EQ(rows.value(0), "订单缴费成功 !") << rows.join('|').toStdString();
    shoot("topup-result.png");
}

TEST_F(TopUpAndShopJourneyTest, AnUnpaidPropertyOrderFromTheRecordsHubPaidAgainThroughTheBankChooser)
{
    logIn();
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(driver().tapText("我"));
    settle();
    ASSERT_TRUE(tapCellShowing("订单记录"));
    settle();
    ASSERT_TRUE(tapCellShowing("缴费记录"));
    // The payment records open on the stack of the "我" tab, so every wait from here on names tab
    // 4.
    auto *records = waitForTop<PaymentRecordViewController>(4);
    ASSERT_NE(records, nullptr);
    // The clock must move for the records request and its reply to land.
    ASSERT_TRUE(testsupport::waitFor([&] {
        clock->advance(0.5);
        return !records->dataArray().isEmpty();
    }));
    settle();
    // Picks the unpaid record by its shown amount.
    ASSERT_TRUE(tapCellShowing("缴费金额 : 128.50"));
    auto *record = waitForTop<PaymentPecordDetaiViewController>(4);
    ASSERT_NE(record, nullptr);
    ASSERT_TRUE(testsupport::waitFor([&] { return record->payButton() != nullptr; }));
    settle();
    ASSERT_TRUE(driver().tap(record->payButton()));
    auto *chooser = waitForTop<MobileBankViewController>(4);
    ASSERT_NE(chooser, nullptr);
    // Switches the chooser to debit cards, then picks the second bank row.
    ASSERT_TRUE(driver().tapText("储蓄卡"));
    ASSERT_TRUE(driver().tap(chooser->myTableView()->cellForRowAtIndexPath(pf::IndexPath::forRow(1, 0))));
    TenWebPayViewController *page = gatewayShowing(4, "付款银行：");
    ASSERT_NE(page, nullptr);
    page->myWebView()->evaluateJavaScriptAndWait("document.querySelector('a.pay').click()");
    const QStringList rows = resultRows(4);
    EXPECT_EQ(rows.value(0), "订单缴费成功 !") << rows.join('|').toStdString();
}

TEST_F(TopUpAndShopJourneyTest, AShopOrderPaidThroughTheUnionPayStandIn)
{
    pf::SettingsStore::standard().setValue(pf::StandInUnionPayPlugin::kGatewaySetting,
                                           QString(server.baseUrl() + "/unionpay/gateway"));
    logIn();
    if (HasFatalFailure())
        return;
    // No screen opens the shop's cashier with an order yet: opened by name as such an opener would.
    std::unique_ptr<pf::ViewController> screen = pf::ScreenRegistry::shared().create(
        "PayWayViewController", {{"strSN", "SP201405200001"}, {"strPay", "35.00"}, {"strRedPay", "0"}});
    auto *cashier = dynamic_cast<PayWayViewController *>(screen.get());
    ASSERT_NE(cashier, nullptr);
    stack(0)->pushViewController(screen.release(), false);
    // The pay list arrives from the server. Once it is in, the cashier's chosen code must already
    // be unionpay, since no channel is tapped.
    ASSERT_TRUE(testsupport::waitFor([&] { return !cashier->arrPayList().isEmpty(); }));
    settle();
    ASSERT_EQ(cashier->code, "unionpay");
    ASSERT_TRUE(driver().tap(cashier->btnSure()));
    ASSERT_NE(waitForTop<pf::StandInUnionPayScreen>(), nullptr);
    ASSERT_TRUE(driver().tapText("确认支付"));
    auto *result = waitForTop<CartSucceedViewController>();
    ASSERT_NE(result, nullptr);
    ASSERT_TRUE(testsupport::waitFor([&] { return result->tableViewList() != nullptr; }));
    settle();
    EXPECT_TRUE(result->allPaid());
    EXPECT_TRUE(driver().visibleTexts().contains("订单号：SP201405200001"));
    shoot("shop-result.png");
    ASSERT_TRUE(driver().tapText("确认"));
    settle();
    // After confirming, the result and cashier are gone and only the home root remains.
    EXPECT_EQ(stack(0)->viewControllers().size(), 1u);
}
