// A resident without a meter card opens the electricity home from the home grid, registers a card on the
// first-card form, buys 100 yuan of electricity with a red packet through the UnionPay stand-in, asks the
// purchase code on the result page and finds the purchase paid, with that code, in the card's records.
// A resident without a parking address opens the parking screen as the fee-offset hub will, takes the
// address the form offers, and pays through the bank chooser on the local gateway; the address is saved
// once.
#include "app/account/ModificationAddressViewController.h"
#include "app/bills/ElectricityMainViewController.h"
#include "app/bills/FirstAddBillViewController.h"
#include "app/bills/IBuyElecNowViewController.h"
#include "app/bills/PayBillRecordViewController.h"
#include "app/bills/PayBilllRecordDetaiViewController.h"
#include "app/bills/PayParkingViewController.h"
#include "app/bills/PowerCardCell.h"
#include "app/cashier/banks/MobileBankViewController.h"
#include "app/cashier/result/PaySucceViewController.h"
#include "app/cashier/result/PaySuccessViewController.h"
#include "app/cashier/road/ConfirmPayViewController.h"
#include "app/cashier/road/ConfirmationOfPaymentViewController.h"
#include "app/common/LMUserDetail.h"
#include "app/common/SharedDataModel.h"
#include "app/common/StoredParkingAddress.h"
#include "app/views/ColorPopupView.h"
#include "app/webcontainer/TenWebPayViewController.h"
#include "platform/device/StandInUnionPayPlugin.h"
#include "platform/device/StandInUnionPayScreen.h"
#include "platform/foundation/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/web/WebView.h"
#include "tests/app/AppFixture.h"

namespace {

// Fixture for the two bills journeys. It finds the screen on top of a stack, taps an entry on the
// home grid, and picks out a tagged button inside a given view.
class BillsJourneyTest : public AppFixture {
protected:
    // The frame's first navigation controller. The electricity journey runs on it, and waitForTop
    // falls back to it when no stack is passed.
    pf::NavigationController *homeStack() const { return frame()->navigationControllers().at(0); }
    // Polls for up to 15000 ms. Each poll moves the virtual clock on by half a second, so the
    // app's timers and replies can run, then checks whether the top screen casts to T. It settles
    // before returning, and it returns nullptr if the time runs out, which every caller checks.
    template <class T> T *waitForTop(pf::NavigationController *stack = nullptr)
    {
        // The parking test presents its own stack and passes it. Without that stack, the top of
        // the home stack would be watched instead.
        if (!stack)
            stack = homeStack();
        T *top = nullptr;
        testsupport::waitFor(
            [&] {
                clock->advance(0.5);
                top = qobject_cast<T *>(stack->topViewController());
                return top != nullptr;
            },
            15000);
        settle();
        return top;
    }
    // Returns false if the text never appears or has no collection cell above it. The result of
    // the first wait is not checked, so a missing text shows up here as a null view.
    bool tapGridItem(const QString &text)
    {
        testsupport::waitFor([&] { return driver().findByText(text) != nullptr; });
        pf::View *view = driver().findByText(text);
        // The found view is the label. The walk climbs to the enclosing grid cell, because the
        // cell is what gets tapped.
        while (view && !dynamic_cast<pf::CollectionViewCell *>(view))
            view = view->superview();
        return view && driver().tap(view);
    }
    // The button tagged `tag` inside `within`.
    pf::Button *buttonIn(pf::View *within, int tag)
    {
        // Returns the first match in the order findAll gives, or nullptr when no button with that
        // tag lies inside `within`.
        for (pf::Button *button : driver().findAll<pf::Button>()) {
            if (button->tag() == tag && button->isDescendantOf(within))
                return button;
        }
        return nullptr;
    }
};

} // namespace

TEST_F(BillsJourneyTest, AFirstCardThenElectricityWithARedPacketThroughUnionPay)
{
    pf::SettingsStore::standard().setValue(pf::StandInUnionPayPlugin::kGatewaySetting,
                                           QString(server.baseUrl() + "/unionpay/gateway"));
    // 李四, who has no meter card yet, here with a residence to buy for (the sample's 李四 has none).
    server.on("GET", "/1.0/customer",
              server::ApiReply::json(QJsonObject{{"result", 0},
                                                 {"id", "10002"},
                                                 {"name", "李四"},
                                                 {"mobile", "13900139000"},
                                                 {"community_id", "1001"},
                                                 {"community_name", "翠湖花园"},
                                                 {"build_id", "2001"},
                                                 {"build_name", "1栋"},
                                                 {"room", "1201"}}));
    // The customer reply is registered before launch, so the login below already receives the
    // residence in community 1001, room 1201.
    app->launch();
    swipeThroughIntro();
    logIn("13900139000");
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(tapGridItem("商铺买电"));
    // No card yet: the first-card form.
    auto *form = waitForTop<FirstAddBillViewController>();
    ASSERT_NE(form, nullptr);
    // The form fills community_id from the residence on its own. Waiting for it keeps the card
    // from being submitted without a community.
    ASSERT_TRUE(testsupport::waitFor([&] { return !form->community_id.isEmpty(); }));
    ASSERT_TRUE(driver().typeText(form->textnum(), "32345678903"));
    ASSERT_TRUE(driver().typeText(form->textname(), "李四"));
    form->viewTapped2();
    settle();
    // A non-fatal check, so the screenshot is still taken if the screen is not complete.
    EXPECT_TRUE(waitForCompleteScreen());
    shoot("bills-01-first-card.png");
    ASSERT_TRUE(driver().tap(form->confirmButton()));
    // Confirming the form replaces it with the electricity home. The home must list exactly one
    // card, the one just registered.
    auto *home = waitForTop<ElectricityMainViewController>();
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(testsupport::waitFor([&] { return home->dataArray.size() == 1; }));
    settle();
    shoot("bills-02-electricity-home.png");

    // Buy 100 yuan, 20 of them from red packets.
    auto *cell = driver().find<PowerCardCell>();
    ASSERT_NE(cell, nullptr);
    // The list holds a single card cell. Its Buy action opens the purchase screen.
    ASSERT_TRUE(driver().tap(cell->actionButton(PowerCardCell::Action::Buy)));
    auto *purchase = waitForTop<IBuyElecNowViewController>();
    ASSERT_NE(purchase, nullptr);
    // The purchase panel is built after the screen's data arrives. Until then panel() is null, and
    // textPay and btnPay cannot be reached.
    ASSERT_TRUE(testsupport::waitFor([&] { return purchase->panel() != nullptr; }));
    settle();
    // The amount row, found by its tag in the scroll view, opens a popup. The next wait retries
    // until the popup exists and its "100元" cell could be tapped.
    ASSERT_TRUE(driver().tap(buttonIn(purchase->scrollView(), IBuyElecNowViewController::kAmountRowTag)));
    ASSERT_TRUE(
        testsupport::waitFor([&] { return purchase->popup() && tapCell("100元", purchase->popup()); }));
    settle();
    // Clears the red-packet field first, so that "20" replaces any value already there instead of
    // being appended to it.
    purchase->panel()->textPay()->setText(QString());
    ASSERT_TRUE(driver().typeText(purchase->panel()->textPay(), "20"));
    // Return commits the entry. The total is the 100 chosen minus the 20 of red packets, so
    // "合计：80.00元" is expected.
    driver().pressKey(Qt::Key_Return);
    settle();
    EXPECT_EQ(purchase->redPacketText(), "20.00");
    EXPECT_EQ(purchase->panel()->sumPayLabel()->text(), "合计：80.00元");
    pf::ScrollView *page = purchase->scrollView();
    // Scrolls to the bottom for the screenshot. The offset is the content height minus the frame
    // height, for example 900 − 568 = 332. max keeps it at 0 when the content is shorter than the
    // frame.
    page->setContentOffset(
        QPointF(0, std::max<qreal>(0, page->contentSize().height() - page->frame().height())));
    settle();
    shoot("bills-03-purchase.png");
    ASSERT_TRUE(driver().tap(purchase->panel()->btnPay()));
    auto *cashier = waitForTop<ConfirmPayViewController>();
    ASSERT_NE(cashier, nullptr);
    // The cashier carries the UnionPay channel, and community 1001 from the customer reply.
    EXPECT_EQ(cashier->payName, "银联手机");
    EXPECT_EQ(cashier->community_id, "1001");
    driver().tap(cashier->payButton());
    ASSERT_NE(waitForTop<pf::StandInUnionPayScreen>(), nullptr);
    ASSERT_TRUE(driver().tapText("确认支付"));
    auto *result = waitForTop<PaySuccessViewController>();
    ASSERT_NE(result, nullptr);
    // The code button appears only once the result page has loaded the order, so the wait is
    // allowed up to 10 s.
    ASSERT_TRUE(testsupport::waitFor([&] { return result->codeButton() != nullptr; }, 10000));
    settle();
    ASSERT_TRUE(driver().tap(result->codeButton()));
    // rechargeCode is filled only after the tap. It is kept, to be compared with the record detail
    // at the end.
    ASSERT_TRUE(testsupport::waitFor([&] { return !result->rechargeCode.isEmpty(); }));
    settle();
    shoot("bills-04-result-code.png");
    const QString code = result->rechargeCode;

    // The records of the card: the purchase, paid, with that code.
    homeStack()->popToViewController(home, false);
    settle();
    ASSERT_TRUE(testsupport::waitFor([&] { return home->dataArray.size() == 1; }));
    settle();
    // The cell is looked up again, since the one found before the purchase may no longer be the
    // one shown.
    cell = driver().find<PowerCardCell>();
    ASSERT_NE(cell, nullptr);
    ASSERT_TRUE(driver().tap(cell->actionButton(PowerCardCell::Action::Records)));
    auto *records = waitForTop<PayBillRecordViewController>();
    ASSERT_NE(records, nullptr);
    // The records arrive through scheduled work, so the clock is advanced inside the wait.
    ASSERT_TRUE(testsupport::waitFor([&] {
        clock->advance(0.5);
        return records->dataArray.size() == 1;
    }));
    EXPECT_EQ(records->dataArray.first().status, "1");
    // The record holds the full 100.00, not the 80.00 actually paid after the red packet.
    EXPECT_EQ(records->dataArray.first().amount, "100.00");
    settle();
    shoot("bills-05-records.png");
    // Selection is sent straight to the table delegate method for row 0 of section 0, without a
    // tap.
    records->didSelectRowAtIndexPath(records->tv(), pf::IndexPath::forRow(0, 0));
    auto *detail = waitForTop<PayBilllRecordDetaiViewController>();
    ASSERT_NE(detail, nullptr);
    // viewheight becomes positive once the detail has been laid out from its loaded data. Only
    // then is FRechargeCode read.
    ASSERT_TRUE(testsupport::waitFor([&] { return detail->viewheight > 0; }));
    EXPECT_EQ(detail->FRechargeCode, code);
    shoot("bills-06-record-detail.png");
}

TEST_F(BillsJourneyTest, ParkingWithAnAddressFromTheFormThroughTheBankChooser)
{
    // 张三 with no parking address on the server (李四, the other account, has no residence to fill
    // the form from).
    server.on("GET", "/1.0/parkingAddress", server::ApiReply::json(QJsonArray()));
    app->launch();
    swipeThroughIntro();
    logIn("13800138000");
    if (HasFatalFailure())
        return;
    // Clears any address stored on the device after login. Together with the empty server list,
    // this sends the parking screen to the form.
    StoredParkingAddress::clear();
    // As the fee-offset hub presents it.
    SharedDataModel::sharedInstance().typeWY = QStringLiteral("PayOfParking");
    auto *parking = new PayParkingViewController;
    // The parking screen lives on its own stack, with the bar hidden, presented over the frame.
    // Every later waitForTop in this test is given this stack.
    auto *stack = new pf::NavigationController(parking);
    stack->setNavigationBarHidden(true);
    frame()->presentViewController(stack, true);
    // No parking address on the server: the form, filled from the residence.
    auto *form = waitForTop<ModificationAddressViewController>(stack);
    ASSERT_NE(form, nullptr);
    // The room level of the cascade reaching "1201" shows the form has been filled from the
    // residence.
    ASSERT_TRUE(
        testsupport::waitFor([&] { return form->cascade()->text(AddressCascade::Level::Room) == "1201"; }));
    // Taking the address pops the form. The top of the stack must be the same parking instance
    // created above, not a new one.
    ASSERT_TRUE(driver().tap(buttonIn(form->container(), 7)));
    ASSERT_EQ(waitForTop<PayParkingViewController>(stack), parking);
    // The label joins build_name and room: "1栋" + "1201".
    EXPECT_EQ(parking->buildingLabel()->text(), "楼栋 : 1栋1201");
    ASSERT_TRUE(driver().typeText(parking->plateField(), "粤C55555"));
    parking->resignKeyboard();
    settle();

    // The type popup offers "地面车位 : 100". The months popup then gives "3个月".
    ASSERT_TRUE(driver().tap(buttonIn(parking->scrollView(), PayParkingViewController::kTypeRowTag)));
    ASSERT_TRUE(testsupport::waitFor(
        [&] { return parking->popup() && tapCell("地面车位 : 100", parking->popup()); }));
    settle();
    ASSERT_TRUE(driver().tap(buttonIn(parking->scrollView(), PayParkingViewController::kMonthsRowTag)));
    ASSERT_TRUE(testsupport::waitFor([&] { return parking->popup() && tapCell("3个月", parking->popup()); }));
    // The payment panel appears only after both choices are made. Advancing the clock lets that
    // work run.
    ASSERT_TRUE(testsupport::waitFor([&] {
        clock->advance(0.5);
        return parking->panel() != nullptr;
    }));
    settle();
    pf::ScrollView *page = parking->scrollView();
    page->setContentOffset(
        QPointF(0, std::max<qreal>(0, page->contentSize().height() - page->frame().height())));
    settle();
    // The channel is chosen from the panel's own table. It ends up named "财付通银行直连" at the cashier.
    ASSERT_TRUE(tapCell("手机银行直连支付", parking->panel()->payTable()));
    settle();
    // 100 per month × 3 months gives 300.00.
    EXPECT_EQ(parking->amountLabel()->text(), "300.00");
    shoot("bills-07-parking.png");
    ASSERT_TRUE(driver().tap(parking->panel()->btnPay()));
    auto *cashier = waitForTop<ConfirmationOfPaymentViewController>(stack);
    ASSERT_NE(cashier, nullptr);
    EXPECT_EQ(cashier->payName, "财付通银行直连");
    // The cashier's address is the community name followed by the building name, without the room.
    EXPECT_EQ(cashier->address, "翠湖花园1栋");
    driver().tap(cashier->payButton());
    auto *chooser = waitForTop<MobileBankViewController>(stack);
    ASSERT_NE(chooser, nullptr);
    ASSERT_TRUE(driver().tapText("储蓄卡"));
    // The "储蓄卡" tab switches the chooser's list. Row 1 of section 0 is then the bank picked.
    ASSERT_TRUE(driver().tap(chooser->myTableView()->cellForRowAtIndexPath(pf::IndexPath::forRow(1, 0))));
    auto *gateway = waitForTop<TenWebPayViewController>(stack);
    ASSERT_NE(gateway, nullptr);
    // Reads the page text through JavaScript until the gateway shows "付款银行：". value_or turns a
    // failed evaluation into an empty string, so the wait keeps polling rather than failing.
    ASSERT_TRUE(testsupport::waitFor(
        [&] {
            return gateway->myWebView()
                ->evaluateJavaScriptAndWait("document.body ? document.body.innerText : ''")
                .value_or(QString())
                .contains("付款银行：");
        },
        15000));
    // Clicks the page's pay link directly in the web view, which makes the gateway return a
    // successful payment.
    gateway->myWebView()->evaluateJavaScriptAndWait("document.querySelector('a.pay').click()");
    auto *result = waitForTop<PaySucceViewController>(stack);
    ASSERT_NE(result, nullptr);
    // viewTop exists only after the result has loaded, so the wait is allowed up to 10 s.
    ASSERT_TRUE(testsupport::waitFor([&] { return result->viewTop() != nullptr; }, 10000));
    // Collects the texts of the labels under viewTop, in the order findAll gives. If the first one
    // is wrong, all of them are printed joined by "|".
    QStringList rows;
    for (pf::Label *label : driver().findAll<pf::Label>())
        if (label->isDescendantOf(result->viewTop()))
            rows << label->text();
    EXPECT_EQ(rows.value(0), "订单缴费成功 !") << rows.join('|').toStdString();
    shoot("bills-08-parking-result.png");
    // The address of the form was saved once, before the cashier, and is the stored one now.
    const int saves =
        int(std::count_if(server.requests().begin(), server.requests().end(), [](const auto &r) {
            return r.method == "POST" && r.path == QLatin1String("/1.0/parkingAddress");
        }));
    EXPECT_EQ(saves, 1);
    ASSERT_TRUE(StoredParkingAddress::address().has_value());
    // The stored address also carries the plate typed on the parking screen.
    EXPECT_EQ(StoredParkingAddress::address()->value("car_number").toString(), "粤C55555");
    SharedDataModel::sharedInstance().typeWY = QString();
}
