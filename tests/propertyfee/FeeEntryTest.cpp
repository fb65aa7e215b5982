// The order confirmation and the prepayment as a resident drives them, against the local server: the
// red-packet switch and cap, the channels, the UnionPay limit and the hand-over to their cashiers, run as
// one table over both screens, then what each screen does on its own.
#include "app/cashier/road/PropertyConfirmationViewController.h"
#include "app/cashier/road/UnitePayViewController.h"
#include "app/propertyfee/BalanceItemsViewController.h"
#include "app/propertyfee/FileItemTableCell.h"
#include "app/propertyfee/OrderSureViewController.h"
#include "app/propertyfee/PrepayViewController.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Toolbar.h"
#include "tests/propertyfee/FeeFixture.h"

#include <functional>

namespace {

// The bound address every screen opens with. Its room_id 4001 and customer come back later in the
// cashier, the charge items and the arrears query.
const QJsonObject kAddress{{"id", "5101"},           {"community_id", "1001"}, {"communityName", "翠湖花园"},
                           {"skyvane_id", "SK1001"}, {"build", "1栋"},         {"build_id", "3001"},
                           {"room", "1201"},         {"room_id", "4001"},      {"customer", "张三"}};

class FeeEntryTest : public FeeFixture {
public:
    // The screen pushed above a plain root, as the fee home pushes it, once its load has ended.
    template <class T> T *open()
    {
        auto *screen = new T;
        screen->paModel = recordWithDataDict<AddressListModel>(kAddress);
        navigation = new pf::NavigationController(new pf::ViewController);
        navigation->setNavigationBarHidden(true);
        home->presentViewController(navigation, false);
        navigation->pushViewController(screen, false);
        settle();
        EXPECT_TRUE(testsupport::waitFor([&] {
            return screen->panel() || driver().visibleTexts().contains("无欠费记录") ||
                   driver().visibleTexts().contains("系小区管理处设置开通。");
        }));
        settle();
        return screen;
    }
    void setPropertySwitch(const QString &verify)
    {
        // Replaces the switch reply; the verify value turns red packets on or off for the screens
        // opened after it.
        server.on("GET", "/1.0/getPropertySwitch",
                  server::ApiReply::json(QJsonObject{{"result", 0}, {"verify", verify}}));
    }
    // Ticks the month row showing `month`.
    void tick(OrderSureViewController *screen, const QString &month)
    {
        // tapCell finds the row by its month text, so ticking the same month twice unticks it
        // again.
        ASSERT_TRUE(tapCell(month, screen->billTable()));
        settle();
    }
    // Chooses `item` of the prepayment's duration list and waits for its amount.
    void choose(PrepayViewController *screen, const QString &item)
    {
        ASSERT_TRUE(driver().tap(button(PrepayViewController::kItemsTag)));
        ASSERT_TRUE(testsupport::waitFor([&] { return screen->popup() && tapCell(item, screen->popup()); }));
        settle();
        // Only a month count fetches an amount. The typed-amount choice leaves lblNum on its
        // placeholder, so waiting for it to change would never end.
        if (!item.contains("金额")) {
            ASSERT_TRUE(testsupport::waitFor([&] { return screen->lblNum()->text() != "请输入预缴费金额"; }));
        }
        settle();
    }
    // Types `text` into the red-packet field and closes the keyboard with "完成".
    void enterRedPacket(FeeEntryViewController *screen, const QString &text)
    {
        // The field is closed with the keyboard bar's done button, the one checked in the bar
        // test.
        ASSERT_TRUE(driver().typeText(screen->panel()->textPay(), text));
        settle();
        ASSERT_TRUE(driver().tapText("完成"));
        settle();
    }
    // Paying may ask the switch again; the tests compare this count before and after paying.
    int switchRequests() const { return int(requestsTo("GET", "/1.0/getPropertySwitch").size()); }
    QString hudText() const { return hud() ? hud()->text() : QString(); }
};

// What a case needs of a screen.
struct Screen {
    const char *name;
    std::function<FeeEntryViewController *(FeeEntryTest *)> open;
    std::function<void(FeeEntryTest *, FeeEntryViewController *)> chooseSmall; // under 500
    QString smallSum;  // the red-packet field once capped at the sum
    QString zeroToast; // starting the field with nothing to pay
    QString noRedText; // the red packet handed with the switch off
};

// Both fee entries run every case of SharedRulesOnBothScreens; only these values differ between
// them.
const Screen kScreens[] = {
    {"confirmation",
     [](FeeEntryTest *t) -> FeeEntryViewController * { return t->open<OrderSureViewController>(); },
     [](FeeEntryTest *t, FeeEntryViewController *s) {
         // One ticked month keeps the sum under 500.
         t->tick(static_cast<OrderSureViewController *>(s), "2014-03");
     },
     // 100.5 × 0.98 = 98.49 and 20.25.
     "118.74", "请先选择缴费月份", "0.00"},
    {"prepayment",
     [](FeeEntryTest *t) -> FeeEntryViewController * { return t->open<PrepayViewController>(); },
     [](FeeEntryTest *t, FeeEntryViewController *s) {
         // One month of prepayment, 100.50, stays under 500.
         t->choose(static_cast<PrepayViewController *>(s), "1个月");
     },
     // The hidden field still shows its own number.
     "100.50", "请先输入预缴费金额", "0.00"},
};

// The cashier's pay name and red-packet text, whichever cashier it is.
std::pair<QString, QString> handedOver(pf::ViewController *top)
{
    // Each cashier type keeps its pay name and red-packet text in fields of its own. Any other top
    // screen gives an empty pair, which then fails the comparison.
    if (auto *property = dynamic_cast<PropertyConfirmationViewController *>(top))
        return {property->payName, property->red_packet_pay};
    if (auto *prepay = dynamic_cast<UnitePayViewController *>(top))
        return {prepay->payName, prepay->strRedBag};
    return {};
}

} // namespace

TEST_F(FeeEntryTest, SharedRulesOnBothScreens)
{
    for (const Screen &screen : kScreens) {
        SCOPED_TRACE(screen.name);
        // Dismissing and clearing lets the next subcase open a fresh screen and count only its own
        // requests.
        const auto leave = [&] {
            home->dismissViewController(false);
            settle();
            server.clearRequests();
        };
        {
            SCOPED_TRACE("switch off: no red packets, no second ask");
            setPropertySwitch("off");
            FeeEntryViewController *s = screen.open(this);
            ASSERT_NE(s->panel(), nullptr);
            // With the switch off, the red-packet view is hidden and the pay-way view moves up to
            // the panel's top.
            EXPECT_TRUE(s->panel()->viewRedBag()->isHidden());
            EXPECT_EQ(s->panel()->viewPayWay()->frame().top(), 0);
            screen.chooseSmall(this, s);
            const int asked = switchRequests();
            payAndSettle(s);
            // With the switch off, paying does not ask the switch again.
            EXPECT_EQ(switchRequests(), asked);
            EXPECT_EQ(handedOver(navigation->topViewController()),
                      std::make_pair(QString("银联手机"), screen.noRedText));
            leave();
            // Turned back on for the subcases that follow.
            setPropertySwitch("on");
        }
        {
            SCOPED_TRACE("red packets covering the sum");
            FeeEntryViewController *s = screen.open(this);
            screen.chooseSmall(this, s);
            // 999 is more than the sum, so the field is capped at smallSum and no pay channel is
            // left to choose.
            enterRedPacket(s, "999");
            EXPECT_EQ(s->redPacketText(), screen.smallSum);
            EXPECT_TRUE(s->panel()->viewPayWay()->isHidden());
            const int asked = switchRequests();
            payAndSettle(s);
            // With red packets in use, paying asks the switch once more before the hand-over.
            EXPECT_EQ(switchRequests(), asked + 1);
            EXPECT_EQ(handedOver(navigation->topViewController()),
                      std::make_pair(QString("红包支付"), screen.smallSum));
            leave();
        }
        {
            SCOPED_TRACE("nothing to pay yet");
            FeeEntryViewController *s = screen.open(this);
            // Passes if the typing fails or the field does not end up holding 5.
            EXPECT_FALSE(driver().typeText(s->panel()->textPay(), "5") && s->redPacketText() == "5");
            EXPECT_EQ(hudText(), screen.zeroToast);
            // The field is disabled while there is nothing to pay.
            EXPECT_FALSE(s->panel()->textPay()->isEnabled());
            leave();
        }
        {
            SCOPED_TRACE("switch turned off before paying");
            FeeEntryViewController *s = screen.open(this);
            screen.chooseSmall(this, s);
            enterRedPacket(s, "10");
            // The switch turns off after the red packet is entered, so the check at pay time finds
            // it off.
            setPropertySwitch("off");
            payAndSettle(s);
            EXPECT_EQ(hudText(), "目前无法使用红包支付，请重新支付");
            EXPECT_EQ(navigation->viewControllers().size(), 1u);
            leave();
            setPropertySwitch("on");
        }
        {
            SCOPED_TRACE("two taps while the switch is asked again: one cashier");
            FeeEntryViewController *s = screen.open(this);
            screen.chooseSmall(this, s);
            enterRedPacket(s, "10");
            server.on("GET", "/1.0/getPropertySwitch",
                      server::ApiReply::json(QJsonObject{{"result", 0}, {"verify", "on"}}).delayed(200));
            const int asked = switchRequests();
            ASSERT_TRUE(tapPay(s));
            clock->advance(0.05);
            driver().tap(s->panel()->btnPay());
            ASSERT_TRUE(testsupport::waitFor([&] { return navigation->topViewController() != s; }));
            settle();
            // Only the first tap asked the switch.
            EXPECT_EQ(switchRequests(), asked + 1);
            // The root, the fee entry and one cashier.
            EXPECT_EQ(navigation->viewControllers().size(), 3u);
            leave();
            setPropertySwitch("on");
        }
        {
            // The sample months of the confirmation add up to 336.75: its case gets a month of 520.
            SCOPED_TRACE("UnionPay above 500");
            const bool confirmation = QString(screen.name) == "confirmation";
            // Only the confirmation needs its arrears replaced; the prepayment gets above 500 by
            // choosing twelve months.
            if (confirmation)
                answerArrears({{"total", "1"},
                               {"data", QJsonArray{QJsonObject{{"billid", "B1"},
                                                               {"yearmonth", "2014-03"},
                                                               {"itemname", "物业费"},
                                                               {"actualfee", "520"},
                                                               {"category", "4"}}}}});
            FeeEntryViewController *s = screen.open(this);
            if (confirmation)
                tick(static_cast<OrderSureViewController *>(s), "2014-03");
            else
                choose(static_cast<PrepayViewController *>(s), "12个月");
            ASSERT_TRUE(tapPay(s));
            settle();
            // The wait's result is not asserted; the check that follows is what fails the case.
            testsupport::waitFor([&] { return !driver().findAll<pf::AlertView>().empty(); });
            const std::vector<pf::AlertView *> alerts = driver().findAll<pf::AlertView>();
            ASSERT_FALSE(alerts.empty());
            EXPECT_TRUE(alerts.back()->message().contains("单笔限额500元"));
            // The limit alert stops the hand-over, so the fee entry stays on top.
            EXPECT_EQ(navigation->topViewController(), s);
            // Closes the alert before the screen is dismissed.
            driver().tapText("确定");
            leave();
        }
    }
    // With no channel there is nothing to pay with: no hand-over, and nothing said.
    answerChannels({});
    for (const Screen &screen : kScreens) {
        SCOPED_TRACE(screen.name);
        FeeEntryViewController *s = screen.open(this);
        screen.chooseSmall(this, s);
        ASSERT_TRUE(tapPay(s));
        settle();
        EXPECT_EQ(navigation->topViewController(), s);
        // No alert either, unlike the case above 500.
        EXPECT_TRUE(driver().findAll<pf::AlertView>().empty());
        home->dismissViewController(false);
        settle();
    }
}

TEST_F(FeeEntryTest, ConfirmationDiscountsCategoryFourBillsOneByOne)
{
    // A category-4 bill of 100 and a category-1 bill of 30 in the same month, so only the first
    // one is discounted.
    answerArrears({{"total", "2"},
                   {"data", QJsonArray{QJsonObject{{"billid", "B91"},
                                                   {"yearmonth", "2014-05"},
                                                   {"itemname", "物业费"},
                                                   {"actualfee", "100.00"},
                                                   {"category", "4"}},
                                       QJsonObject{{"billid", "B92"},
                                                   {"yearmonth", "2014-05"},
                                                   {"itemname", "水费"},
                                                   {"actualfee", "30.00"},
                                                   {"category", "1"}}}}});
    auto *screen = open<OrderSureViewController>();
    tick(screen, "2014-05");
    // The month row shows the undiscounted 100 + 30 = 130.00.
    EXPECT_TRUE(shows("130.00"));
    // The total discounts only the category-4 bill: 100 × 0.98 + 30 = 128.00.
    EXPECT_EQ(screen->panel()->sumPayLabel()->text(), "合计 : 128.00元");
    // Unticked again: nothing to pay, and the red packet back to nothing.
    tick(screen, "2014-05");
    EXPECT_EQ(screen->sum, 0);
    EXPECT_EQ(screen->redPacketText(), "0.00");
    tick(screen, "2014-05");
    payAndSettle(screen);
    auto *cashier = dynamic_cast<PropertyConfirmationViewController *>(navigation->topViewController());
    ASSERT_NE(cashier, nullptr);
    // The cashier gets the undiscounted 130, with the rate handed separately as the string 0.98.
    EXPECT_EQ(cashier->sum, 130.0f);
    EXPECT_EQ(cashier->discount, "0.98");
    // skyvane_unit carries the room_id from kAddress.
    EXPECT_EQ(cashier->skyvane_unit, "4001");
    // arrearArr holds a single entry here, although the ticked month has two bills.
    EXPECT_EQ(cashier->arrearArr.size(), 1);
    // Back from the cashier the screen loads again, with nothing ticked.
    const qsizetype channelAsks = requestsTo("GET", "/1.0/payment").size();
    navigation->popViewController(false);
    settle();
    ASSERT_TRUE(testsupport::waitFor([&] { return requestsTo("GET", "/1.0/payment").size() > channelAsks; }));
    settle();
    EXPECT_EQ(screen->sum, 0);
    EXPECT_TRUE(
        std::none_of(screen->items.begin(), screen->items.end(), [](const Item &i) { return i.isChecked; }));
}

TEST_F(FeeEntryTest, ConfirmationUnfoldsMonthsAndEncodesTheOwnersName)
{
    auto *screen = open<OrderSureViewController>();
    // The owner's name from kAddress must reach the arrears query percent-encoded.
    const server::RecordedRequest arrears = requestsTo("GET", "/1.0/arrears").last();
    EXPECT_TRUE(arrears.target.contains("customerName=%E5%BC%A0%E4%B8%89")) << arrears.target.toStdString();
    // Three months of the sample: the table is 240 high and the panel starts 5 under it.
    EXPECT_EQ(screen->billTable()->frame(), QRectF(10, 60, 300, 240));
    // 305 = 60 + 240 + 5.
    EXPECT_EQ(screen->panel()->frame().top(), 305);
    auto *cell = dynamic_cast<FileItemTableCell *>(
        screen->billTable()->cellForRowAtIndexPath(pf::IndexPath::forRow(0, 0)));
    ASSERT_NE(cell, nullptr);
    ASSERT_TRUE(driver().tap(cell->unfoldButton()));
    settle();
    // 2014-03 has two rows: 100 points more.
    EXPECT_EQ(screen->billTable()->frame().height(), 340);
    // The panel follows the table: 60 + 340 + 5 = 405.
    EXPECT_EQ(screen->panel()->frame().top(), 405);
    screenshot("order-sure-unfolded-rows-568");
}

TEST_F(FeeEntryTest, PrepaymentByMonthsOrByATypedAmount)
{
    auto *screen = open<PrepayViewController>();
    choose(screen, "3个月");
    const server::RecordedRequest months = requestsTo("GET", "/1.0/balance/advancePayfee").last();
    // The month count goes to the server as the month query value, and the fee that comes back
    // fills both the label and the total.
    EXPECT_EQ(months.queryValue("month"), "3");
    EXPECT_EQ(screen->lblNum()->text(), "301.50");
    EXPECT_EQ(screen->panel()->sumPayLabel()->text(), "合计：301.50元");

    choose(screen, "按金额");
    // Choosing the amount item reveals the text field.
    ASSERT_FALSE(screen->textNum()->isHidden());
    EXPECT_TRUE(driver().typeText(screen->textNum(), "120.5"));
    driver().pressKey(Qt::Key_Return);
    settle();
    // Return formats the typed 120.5 with two decimals, in the field and in iSelectMoney alike.
    EXPECT_EQ(screen->textNum()->text(), "120.50");
    EXPECT_EQ(screen->iSelectMoney, "120.50");

    // A typed 0 reads "0.00": it is no amount, and nothing is handed over.
    screen->textNum()->setText(QString());
    EXPECT_TRUE(driver().typeText(screen->textNum(), "0"));
    driver().pressKey(Qt::Key_Return);
    settle();
    payAndSettle(screen);
    // Paying a zero amount shows this error and pushes nothing.
    EXPECT_EQ(hudText(), "请输入预缴费金额");
    EXPECT_EQ(navigation->topViewController(), screen);
    screenshot("prepay-zero-refused-568");
}

TEST_F(FeeEntryTest, PrepaymentPaysAChosenMonthCountOnlyOnceItsAmountHasCome)
{
    auto *screen = open<PrepayViewController>();
    choose(screen, "按金额");
    EXPECT_TRUE(driver().typeText(screen->textNum(), "120.5"));
    driver().pressKey(Qt::Key_Return);
    settle();
    // The typed amount is the current selection before the months are chosen.
    ASSERT_EQ(screen->iSelectMoney, "120.50");

    // The resident picks three months; their amount is on its way when pay is tapped.
    const server::ApiReply months = server::ApiReply::json(QJsonArray{QJsonObject{{"fee", "301.50"}}});
    // heldBack keeps the months' reply until releaseHeld, so pay is tapped between the request and
    // its answer.
    server.on("GET", "/1.0/balance/advancePayfee", months.heldBack());
    const qsizetype asked = requestsTo("GET", "/1.0/balance/advancePayfee").size();
    ASSERT_TRUE(driver().tap(button(PrepayViewController::kItemsTag)));
    ASSERT_TRUE(testsupport::waitFor([&] { return screen->popup() && tapCell("3个月", screen->popup()); }));
    // Waits until the request is recorded, so it is in flight when pay is tapped.
    ASSERT_TRUE(
        testsupport::waitFor([&] { return requestsTo("GET", "/1.0/balance/advancePayfee").size() > asked; }));
    settle();
    ASSERT_TRUE(tapPay(screen));
    settle();
    // The typed amount is not handed over in the months' place.
    EXPECT_EQ(navigation->topViewController(), screen);

    // Exactly one held reply is released.
    EXPECT_EQ(server.releaseHeld("/1.0/balance/advancePayfee"), 1);
    ASSERT_TRUE(testsupport::waitFor([&] { return screen->lblNum()->text() == "301.50"; }));
    settle();
    payAndSettle(screen);
    auto *cashier = dynamic_cast<UnitePayViewController *>(navigation->topViewController());
    ASSERT_NE(cashier, nullptr);
    // The cashier gets the months' 301.50, not the typed 120.50.
    EXPECT_FLOAT_EQ(cashier->sum, 301.5f);
}

TEST_F(FeeEntryTest, PrepaymentOpensTheChargeItemsAndReportsItsPage)
{
    auto *screen = open<PrepayViewController>();
    // Opening the prepayment logs its begin event; leaving it for the charge items logs the end
    // event.
    EXPECT_TRUE(devices->analytics.events().contains("begin PrepayView"));
    ASSERT_TRUE(driver().tap(button(PrepayViewController::kChargeItemsRowTag)));
    settle();
    auto *items = dynamic_cast<BalanceItemsViewController *>(navigation->topViewController());
    ASSERT_NE(items, nullptr);
    // The charge items screen gets the room_id from kAddress.
    EXPECT_EQ(items->strRoom_id, "4001");
    EXPECT_TRUE(devices->analytics.events().contains("end PrepayView"));
    (void)screen;
}

TEST_F(FeeEntryTest, PrepaymentWithoutAnOpenedItemShowsTheNotice)
{
    // The only balance item has checked 0, so no item is opened and the screen shows the notice
    // instead of a panel.
    server.on("GET", "/1.0/balance",
              server::ApiReply::json(QJsonObject{
                  {"result", 0}, {"balance", QJsonArray{QJsonObject{{"Name", "水费"}, {"checked", "0"}}}}}));
    auto *screen = open<PrepayViewController>();
    EXPECT_TRUE(shows("系小区管理处设置开通。"));
    EXPECT_EQ(screen->panel(), nullptr);
    // Without a panel, no pay channels are requested.
    EXPECT_TRUE(requestsTo("GET", "/1.0/payment").isEmpty());
    screenshot("prepay-notice-568");
}

TEST_F(FeeEntryTest, TheRedPacketFieldHasItsBarAboveTheKeyboard)
{
    auto *screen = open<OrderSureViewController>();
    auto *bar = qobject_cast<pf::Toolbar *>(screen->panel()->textPay()->inputAccessoryView());
    ASSERT_NE(bar, nullptr);
    // A 38-high black translucent bar whose last item is the done button that enterRedPacket taps.
    EXPECT_EQ(bar->frame().height(), 38);
    EXPECT_EQ(bar->barStyle(), pf::BarStyle::BlackTranslucent);
    EXPECT_EQ(bar->items().back().title(), "完成");
    EXPECT_EQ(bar->items().back().style(), pf::BarButtonItem::Style::Done);
    tick(screen, "2014-03");
    ASSERT_TRUE(driver().typeText(screen->panel()->textPay(), "12"));
    settle();
    screenshot("order-sure-redpacket-568");
}

TEST_F(FeeEntryTest, HomeOpensTheConfirmationAndThePrepayment)
{
    PropertyManagementFeeViewController *feeHome = openHome();
    ASSERT_TRUE(homeDrawn(feeHome));
    // Button tag 102 opens the confirmation with the home's address.
    ASSERT_TRUE(driver().tap(button(102)));
    settle();
    auto *confirmation = dynamic_cast<OrderSureViewController *>(navigation->topViewController());
    ASSERT_NE(confirmation, nullptr);
    EXPECT_EQ(confirmation->paModel.room_id, "4001");
    // The confirmation path leaves the refresh flag false; the prepayment path below sets it true.
    EXPECT_FALSE(PVAppDelegate::sharedAppDelegate()->getisRefashRequest());
    home->dismissViewController(false);
    settle();

    feeHome = openHome("PayOfPrepay");
    // Opened with PayOfPrepay, the home may draw button 103 only later, hence the wait.
    ASSERT_TRUE(testsupport::waitFor([&] { return button(103) != nullptr; }));
    ASSERT_TRUE(driver().tap(button(103)));
    settle();
    auto *prepay = dynamic_cast<PrepayViewController *>(navigation->topViewController());
    ASSERT_NE(prepay, nullptr);
    EXPECT_EQ(prepay->paModel.customer, "张三");
    EXPECT_TRUE(PVAppDelegate::sharedAppDelegate()->getisRefashRequest());
}

TEST_F(FeeEntryTest, ScreenshotsOnBothHeights)
{
    for (const int height : {480, 568}) {
        // Sets the screen height for this pass; it is reset after the loop so later tests get the
        // default.
        pf::Screen::setHeight(height);
        const QString h = QString::number(height);
        const auto leave = [&] {
            home->dismissViewController(false);
            settle();
        };
        auto *confirmation = open<OrderSureViewController>();
        tick(confirmation, "2014-03");
        screenshot("order-sure-redpackets-on-" + h);
        auto *cell = dynamic_cast<FileItemTableCell *>(
            confirmation->billTable()->cellForRowAtIndexPath(pf::IndexPath::forRow(0, 0)));
        ASSERT_NE(cell, nullptr);
        driver().tap(cell->unfoldButton());
        settle();
        screenshot("order-sure-unfolded-" + h);
        leave();

        setPropertySwitch("off");
        open<OrderSureViewController>();
        screenshot("order-sure-redpackets-off-" + h);
        leave();
        setPropertySwitch("on");

        auto *prepay = open<PrepayViewController>();
        choose(prepay, "3个月");
        screenshot("prepay-form-" + h);
        leave();
    }
    // A balance with no opened item gives the notice screen for the last screenshot.
    server.on("GET", "/1.0/balance",
              server::ApiReply::json(QJsonObject{
                  {"result", 0}, {"balance", QJsonArray{QJsonObject{{"Name", "水费"}, {"checked", "0"}}}}}));
    open<PrepayViewController>();
    screenshot("prepay-notice-480");
    // Returns the screen height to its default for the tests that follow.
    pf::Screen::reset();
}
