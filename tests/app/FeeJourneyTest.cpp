// A resident without a payment address binds one from the property-fee home, with the owner's ID-card
// digits, and sees its arrears; after logging out, the other resident picks their second address in the
// address list and is shown its reset form.
#include "app/cashier/result/PayResultViewController.h"
#include "app/cashier/road/PropertyConfirmationViewController.h"
#include "app/cashier/road/UnitePayViewController.h"
#include "app/common/LMUserDetail.h"
#include "app/common/SharedDataModel.h"
#include "app/program/AppConfig.h"
#include "app/program/HalvioApp.h"
#include "app/propertyfee/FeeAddressForm.h"
#include "app/propertyfee/OrderSureViewController.h"
#include "app/propertyfee/PrepayViewController.h"
#include "app/propertyfee/PropertyManagementFeeViewController.h"
#include "app/shell/PVAppDelegate.h"
#include "app/shell/tabbar/PVTabBarViewController.h"
#include "app/views/ColorPopupView.h"
#include "app/webcontainer/TenWebPayViewController.h"
#include "platform/device/StandInUnionPayPlugin.h"
#include "platform/device/StandInUnionPayScreen.h"
#include "platform/foundation/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenRegistry.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "platform/web/WebView.h"
#include "tests/app/AppFixture.h"
#include "tests/app/PayPages.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>

namespace {

// Fixture for the property-fee journeys. It presents the fee home over the tab frame and waits for
// screens pushed on that home's navigation stack. It also drives the scroll page and the
// red-packet and pay panel, and reads arrears back from the server through BaseHttpClient.
class FeeJourneyTest : public AppFixture {
protected:
    void TearDown() override
    {
        // openFeeHome writes typeWY into the shared model. Clearing it here keeps one test's value
        // out of the next.
        SharedDataModel::sharedInstance().typeWY = QString();
        AppFixture::TearDown();
    }

    void settle()
    {
        // One second of app time, then the deferred deletes, so views closed in that second are
        // gone before the next lookup.
        clock->advance(1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    bool shows(const QString &text)
    {
        // Polls the visible texts until the exact string is among them. It returns false if
        // waitFor gives up.
        return testsupport::waitFor([&] { return driver().visibleTexts().contains(text); });
    }

    // Opens the fee home as the fee-offset hub does.
    PropertyManagementFeeViewController *openFeeHome(const QString &typeWY = QStringLiteral("PayOfHistory"))
    {
        // typeWY is set before the screen is created. It defaults to PayOfHistory; the prepayment
        // tests pass PayOfPrepay.
        SharedDataModel::sharedInstance().typeWY = typeWY;
        std::unique_ptr<pf::ViewController> screen =
            pf::ScreenRegistry::shared().create(QStringLiteral("PropertyManagementFeeViewController"));
        // The typed pointer is taken before release() hands the screen to the navigation
        // controller that owns it from then on.
        auto *feeHome = dynamic_cast<PropertyManagementFeeViewController *>(screen.get());
        // The fee home gets its own navigation controller with the bar hidden, presented over the
        // tab frame. Every later waitForTop watches this stack.
        auto *navigation = new pf::NavigationController(screen.release());
        navigation->setNavigationBarHidden(true);
        frame()->presentViewController(navigation, true);
        settle();
        return feeHome;
    }
    bool pick(FeeAddressForm *form, const QString &title, const QString &row)
    {
        // pick waits for the form's popup with the given title, then retries until a row with the
        // given text can be tapped. It returns false if either wait runs out.
        if (!testsupport::waitFor([&] { return form->popup() && form->popup()->title == title; }))
            return false;
        // Its rows may be laid out a moment after it shows.
        return testsupport::waitFor([&] { return form->popup() && tapCell(row, form->popup()); });
    }
    // The screen of type T once it is on top of `navigation`.
    template <class T> T *waitForTop(pf::NavigationController *navigation)
    {
        T *top = nullptr;
        // Each poll advances half a second of app time so push animations can finish. If nothing
        // of type T is on top within the 15000 limit, null is returned.
        testsupport::waitFor(
            [&] {
                clock->advance(0.5);
                top = qobject_cast<T *>(navigation->topViewController());
                return top != nullptr;
            },
            15000);
        return top;
    }
    // The result page's rows once its status is drawn.
    QStringList resultRows(pf::NavigationController *navigation)
    {
        return paypages::resultRows(driver(), waitForTop<PayResultViewController>(navigation));
    }
    // Logs 张三 in and opens his fee home for `typeWY`.
    PropertyManagementFeeViewController *zhangSansFeeHome(const QString &typeWY)
    {
        // Launches the app, passes the intro and logs in with the first sample account. It returns
        // null on a fatal log-in failure, and the caller's ASSERT_NE then ends the test.
        app->launch();
        swipeThroughIntro();
        logIn("13800138000");
        if (HasFatalFailure())
            return nullptr;
        PropertyManagementFeeViewController *feeHome = openFeeHome(typeWY);
        EXPECT_TRUE(shows("房间号 : 1栋1201"));
        settle();
        return feeHome;
    }
    // Scrolls the page to its end, where the pay button is, and taps it.
    void tapPay(FeeEntryViewController *screen)
    {
        pf::ScrollView *page = screen->scrollView();
        // The offset is the content height less the visible height, floored at 0 so a page shorter
        // than its frame is not scrolled negative. For example, content 900 high in a 600 frame
        // scrolls to 300.
        page->setContentOffset(
            QPointF(0, std::max<qreal>(0, page->contentSize().height() - page->frame().height())));
        settle();
        driver().tap(screen->panel()->btnPay());
    }
    // Types `text` into the red-packet field of `screen` and closes the keyboard with the return key.
    void deduct(FeeEntryViewController *screen, const QString &text)
    {
        ASSERT_TRUE(driver().typeText(screen->panel()->textPay(), text));
        driver().pressKey(Qt::Key_Return);
        settle();
    }
    // Scrolls the page so that its lower part (red packets and channels) starts at the top.
    void showPanel(FeeEntryViewController *screen)
    {
        // The panel's top within the scroll content becomes the offset, which brings the red
        // packets and channels into view.
        screen->scrollView()->setContentOffset(QPointF(0, screen->panel()->frame().top()));
        settle();
    }
    // Chooses `item` of the prepayment's duration list.
    void chooseMonths(PrepayViewController *prepay, const QString &item)
    {
        // kItemsTag opens the duration list. The row is tapped once it is laid out, and the
        // non-empty iSelectMoney shows that the choice was taken.
        ASSERT_TRUE(driver().tap(button(prepay, PrepayViewController::kItemsTag)));
        ASSERT_TRUE(testsupport::waitFor([&] { return prepay->popup() && tapCell(item, prepay->popup()); }));
        ASSERT_TRUE(testsupport::waitFor([&] { return prepay->iSelectMoney.size() > 0; }));
        settle();
    }
    // The prepayment screen opened from the fee home's prepayment block, loaded.
    PrepayViewController *openPrepay(PropertyManagementFeeViewController *feeHome)
    {
        // The button is awaited before it is tapped. The screen counts as loaded only once its
        // panel exists, and null tells the caller which step failed.
        if (!testsupport::waitFor([&] { return button(feeHome, 103) != nullptr; }))
            return nullptr;
        driver().tap(button(feeHome, 103));
        auto *prepay = waitForTop<PrepayViewController>(feeHome->navigationController());
        if (!prepay || !testsupport::waitFor([&] { return prepay->panel() != nullptr; }))
            return nullptr;
        settle();
        return prepay;
    }
    // The rows of the arrears of room 4001 as the server answers now.
    QStringList unpaidMonths()
    {
        // A fresh outcome collects the reply to this one GET, and finish() waits until the success
        // or failure callback has filled it. The query names unit 4001 and a percent-encoded
        // customer name.
        outcome = std::make_shared<Outcome>();
        BaseHttpClient::httpGet("/1.0/arrears?unit_id=4001&customerName=%E5%BC%A0%E4%B8%89", {}, nullptr,
                                suc(), failure());
        QStringList months;
        // Each row's yearmonth is taken in the server's order. A reply without a data array yields
        // an empty list.
        for (const QJsonValue &row : finish().reply.toObject().value("data").toArray())
            months << row.toObject().value("yearmonth").toString();
        return months;
    }

    // The button of `screen` with `tag` (the tab frame beneath has buttons of its own).
    pf::Button *button(pf::ViewController *screen, int tag) const
    {
        // Returns the first button with the tag inside the screen's view, or null. The waitFor
        // calls above poll on that null.
        for (pf::Button *b : driver().findAll<pf::Button>()) {
            if (b->tag() == tag && b->isDescendantOf(screen->view()))
                return b;
        }
        return nullptr;
    }
};

TEST_F(FeeJourneyTest, BindAnAddressThenPickAnotherResidentsSecondAddress)
{
    app->launch();
    swipeThroughIntro();
    // The second sample account has no payment address, so the fee home opens on the binding form.
    logIn("13900139000");
    if (HasFatalFailure())
        return;

    // 李四 has no address: the binding form of his community.
    PropertyManagementFeeViewController *feeHome = openFeeHome();
    ASSERT_TRUE(shows("请确认你所在的位置 :"));
    ASSERT_TRUE(shows("天河公馆"));
    FeeAddressForm *form = feeHome->form();
    // The building is picked before the room. Each button opens the form's popup, and pick chooses
    // the row in it.
    ASSERT_TRUE(driver().tap(button(feeHome, FeeAddressForm::BindBuilding)) && pick(form, "选择楼栋", "A座"));
    ASSERT_TRUE(driver().tap(button(feeHome, FeeAddressForm::BindRoom)) && pick(form, "选择房间号", "101"));
    ASSERT_TRUE(driver().tap(form->btnSave()));
    // The community checks the owner: the form asks for the ID-card digits.
    ASSERT_TRUE(testsupport::waitFor([&] { return form->textNum() != nullptr; }));
    ASSERT_TRUE(driver().typeText(form->textNum(), "1234"));
    // Ending editing closes the keyboard before the screenshot and the second save.
    app->delegate().window()->endEditing(true);
    settle();
    shoot("fee-01-binding-form.png");
    ASSERT_TRUE(driver().tap(form->btnSave()));
    ASSERT_TRUE(shows("待缴费月数 ：2个月"));
    EXPECT_TRUE(shows("待缴费金额 ：35.50元"));
    EXPECT_TRUE(shows("房间号 : A座101"));
    settle();
    shoot("fee-02-arrears.png");

    // Log out; 张三 logs in and picks his second address.
    app->delegate().showLogin();
    settle();
    logIn("13800138000");
    if (HasFatalFailure())
        return;
    feeHome = openFeeHome();
    ASSERT_TRUE(shows("房间号 : 1栋1201"));
    // The address card opens the list of the logged-in account's addresses.
    ASSERT_TRUE(driver().tap(button(feeHome, PropertyManagementFeeViewController::AddressCard)));
    settle();
    clock->advance(0.5);
    ASSERT_TRUE(shows("房间 : 2栋201"));
    ASSERT_TRUE(tapCell("房间 : 2栋201"));
    settle();
    ASSERT_TRUE(shows("重置缴费地址"));
    // The chosen address fills the reset form with its room and building in separate fields.
    EXPECT_EQ(feeHome->form()->roomTextField()->text(), "201");
    EXPECT_EQ(feeHome->form()->bulidTextField()->text(), "2栋");
    shoot("fee-03-reset-form.png");
}

TEST_F(FeeJourneyTest, TickTwoMonthsDeductARedPacketAndPayByTenpayQuickPay)
{
    PropertyManagementFeeViewController *feeHome = zhangSansFeeHome("PayOfHistory");
    ASSERT_NE(feeHome, nullptr);
    pf::NavigationController *navigation = feeHome->navigationController();
    // Tag 102 is awaited before the tap, because the button exists only once the fee home has
    // loaded.
    ASSERT_TRUE(testsupport::waitFor([&] { return button(feeHome, 102) != nullptr; }));
    driver().tap(button(feeHome, 102));
    auto *confirmation = waitForTop<OrderSureViewController>(navigation);
    ASSERT_NE(confirmation, nullptr);
    ASSERT_TRUE(testsupport::waitFor([&] { return confirmation->panel() != nullptr; }));
    settle();
    // Two months are ticked in the bill table. The last assertion expects 2014-05 to remain unpaid
    // afterwards.
    ASSERT_TRUE(tapCell("2014-03", confirmation->billTable()));
    ASSERT_TRUE(tapCell("2014-04", confirmation->billTable()));
    showPanel(confirmation);
    ASSERT_TRUE(tapCell("财付通快捷支付，支持储蓄卡和信用卡", confirmation->panel()->payTable()));
    settle();
    deduct(confirmation, "50");
    // 100.5 + 20.25 + 100.5 + 15 with the quick-pay factor 1, less 50 of red packets.
    EXPECT_EQ(confirmation->panel()->sumPayLabel()->text(), "合计 : 186.25元");
    shoot("fee-04-confirmation.png");
    tapPay(confirmation);
    auto *cashier = waitForTop<PropertyConfirmationViewController>(navigation);
    ASSERT_NE(cashier, nullptr);
    settle();
    EXPECT_TRUE(waitForCompleteScreen());
    shoot("fee-05-cashier.png");
    driver().tap(cashier->payButton());
    auto *page = waitForTop<TenWebPayViewController>(navigation);
    ASSERT_NE(page, nullptr);
    // The pay page is a web view. Its body text is polled, for up to the 15000 limit, until the
    // confirm text appears.
    ASSERT_TRUE(testsupport::waitFor(
        [&] {
            return page->myWebView()
                ->evaluateJavaScriptAndWait("document.body ? document.body.innerText : ''")
                .value_or(QString())
                .contains("确认支付");
        },
        15000));
    // Clicking the page's pay link by script completes the payment, which leads to the result page
    // that resultRows waits for.
    page->myWebView()->evaluateJavaScriptAndWait("document.querySelector('a.pay').click()");
    const QStringList rows = resultRows(navigation);
    EXPECT_EQ(rows.value(0), "订单缴费成功 !");
    EXPECT_TRUE(rows.contains("实付金额：￥186.25元")) << rows.join('|').toStdString();
    EXPECT_TRUE(rows.contains("红包使用金额：￥50元"));
    shoot("fee-06-result.png");
    // Asking the server again shows that only the month left unticked is still owed.
    EXPECT_EQ(unpaidMonths(), QStringList{"2014-05"});
}

TEST_F(FeeJourneyTest, PrepayThreeMonthsThroughTheUnionPayStandIn)
{
    // The UnionPay plugin's gateway setting is pointed at the local server before the app
    // launches.
    pf::SettingsStore::standard().setValue(pf::StandInUnionPayPlugin::kGatewaySetting,
                                           QString(server.baseUrl() + "/unionpay/gateway"));
    PropertyManagementFeeViewController *feeHome = zhangSansFeeHome("PayOfPrepay");
    ASSERT_NE(feeHome, nullptr);
    PrepayViewController *prepay = openPrepay(feeHome);
    ASSERT_NE(prepay, nullptr);
    chooseMonths(prepay, "3个月");
    // Three months at 100.50 each make 301.50, the same 100.50 that the red-packet test caps at
    // for one month.
    EXPECT_EQ(prepay->iSelectMoney, "301.50");
    shoot("fee-07-prepay.png");
    tapPay(prepay);
    pf::NavigationController *navigation = feeHome->navigationController();
    auto *cashier = waitForTop<UnitePayViewController>(navigation);
    ASSERT_NE(cashier, nullptr);
    EXPECT_EQ(cashier->payName, "银联手机");
    settle();
    driver().tap(cashier->payButton());
    ASSERT_NE(waitForTop<pf::StandInUnionPayScreen>(navigation), nullptr);
    ASSERT_TRUE(driver().tapText("确认支付"));
    const QStringList rows = resultRows(navigation);
    EXPECT_EQ(rows.value(0), "订单缴费成功 !");
    EXPECT_TRUE(rows.contains("实付金额：￥301.50元")) << rows.join('|').toStdString();
}

TEST_F(FeeJourneyTest, AnOrderRedPacketsCoverGoesStraightToTheResultPage)
{
    PropertyManagementFeeViewController *feeHome = zhangSansFeeHome("PayOfPrepay");
    ASSERT_NE(feeHome, nullptr);
    PrepayViewController *prepay = openPrepay(feeHome);
    ASSERT_NE(prepay, nullptr);
    chooseMonths(prepay, "1个月");
    showPanel(prepay);
    // 200 is more than the one-month prepayment of 100.50.
    deduct(prepay, "200");
    // Capped at the prepayment; the channels go.
    EXPECT_EQ(prepay->redPacketText(), "100.50");
    EXPECT_TRUE(prepay->panel()->viewPayWay()->isHidden());
    tapPay(prepay);
    pf::NavigationController *navigation = feeHome->navigationController();
    auto *cashier = waitForTop<UnitePayViewController>(navigation);
    ASSERT_NE(cashier, nullptr);
    // With the whole amount covered by red packets, the cashier names red-packet payment. Its pay
    // button then leads straight to the result page.
    EXPECT_EQ(cashier->payName, "红包支付");
    settle();
    driver().tap(cashier->payButton());
    const QStringList rows = resultRows(navigation);
    EXPECT_EQ(rows.value(0), "订单缴费成功 !");
    // Nothing is left to pay, so the whole 100.50 appears as red packets used.
    EXPECT_TRUE(rows.contains("实付金额：￥0.00元")) << rows.join('|').toStdString();
    EXPECT_TRUE(rows.contains("红包使用金额：￥100.50元"));
}

} // namespace
