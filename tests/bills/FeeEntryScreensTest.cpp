// The parking fee and the electricity purchase as a resident drives them, against the local server: the
// rules they share with the other fee entries (the UnionPay limit on the amount due, red packets
// covering it, the switch turned off before paying, the toast before an amount), run as one table over
// both screens, then what each screen does on its own.
#include "app/account/ModificationAddressViewController.h"
#include "app/cashier/road/ConfirmPayViewController.h"
#include "app/cashier/road/ConfirmationOfPaymentViewController.h"
#include "platform/ui/Toolbar.h"
#include "tests/bills/BillsFixture.h"
#include "tests/support/KeyboardLook.h"

#include <functional>

namespace {

// This is the stored address the parking screen starts from: community 1001, building 3001, room
// 1201, the plate, and two regions.
const QJsonObject kParkingAddress{
    {"id", "7001"},
    {"community_id", "1001"},
    {"communityName", "翠湖花园"},
    {"build_id", "3001"},
    {"buildName", "1栋"},
    {"room", "1201"},
    {"roomName", "1201"},
    {"car_number", "粤A12345"},
    {"regions", QJsonArray{QJsonObject{{"name", "广东省"}}, QJsonObject{{"name", "广州市"}}}}};

class FeeEntryScreensTest : public BillsFixture {
public:
    // Storing the address and region first makes the screen start from them without asking
    // "/1.0/parkingAddress". It is returned once its payment panel exists.
    PayParkingViewController *openParking()
    {
        StoredParkingAddress::setAddress(kParkingAddress);
        StoredParkingAddress::setRegionName("广东省广州市");
        PayParkingViewController *screen = presentParking();
        EXPECT_TRUE(testsupport::waitFor([&] { return screen->panel() != nullptr; }));
        settle();
        return screen;
    }
    // Chooses the garage type showing `type` and the period `months`.
    void choose(PayParkingViewController *screen, const QString &type, const QString &months)
    {
        scrollUp(screen);
        ASSERT_TRUE(driver().tap(button(PayParkingViewController::kTypeRowTag)));
        ASSERT_TRUE(testsupport::waitFor([&] { return screen->popup() != nullptr; }));
        ASSERT_TRUE(pickRow(screen->popup(), type));
        settle();
        ASSERT_TRUE(driver().tap(button(PayParkingViewController::kMonthsRowTag)));
        ASSERT_TRUE(pickRow(screen->popup(), months));
        settle();
    }
    // The electricity purchase has one row, the amount, taken from the same kind of list popup.
    void choose(IBuyElecNowViewController *screen, const QString &amount)
    {
        scrollUp(screen);
        ASSERT_TRUE(driver().tap(button(IBuyElecNowViewController::kAmountRowTag)));
        ASSERT_TRUE(testsupport::waitFor([&] { return screen->popup() != nullptr; }));
        ASSERT_TRUE(pickRow(screen->popup(), amount));
        settle();
    }
    // Back to the top of the page, where the rows are (paying scrolls to the end).
    void scrollUp(FeeEntryViewController *screen)
    {
        // Rows are tapped by tag through the driver, so they must be in view after an earlier
        // payment scrolled the page.
        screen->scrollView()->setContentOffset(QPointF(0, 0));
        settle();
    }
    // Counts the recorded requests since the last server.clearRequests, which leave() calls
    // between cases.
    int switchAsks() const { return int(requestsTo("GET", "/1.0/getParkingSwitch").size()); }
};

// One entry per fee screen: how to open it, three pickers setting the amount due, and the toast
// that an early red packet gets.
struct Screen {
    const char *name;
    std::function<FeeEntryViewController *(FeeEntryScreensTest *)> open;
    std::function<void(FeeEntryScreensTest *, FeeEntryViewController *)> small;     // 100.00 due
    std::function<void(FeeEntryScreensTest *, FeeEntryViewController *)> atLimit;   // 400 or 500 due
    std::function<void(FeeEntryScreensTest *, FeeEntryViewController *)> overLimit; // 600 or 1000 due
    QString zeroToast;
};

// Garage types of 100, 200 and 400 a month.
const QJsonArray kTypes{QJsonObject{{"id", "1"}, {"name", "地面车位"}, {"fees", "100"}},
                        QJsonObject{{"id", "7"}, {"name", "大车位"}, {"fees", "200"}},
                        QJsonObject{{"id", "8"}, {"name", "整层车位"}, {"fees", "400"}}};

// Parking sums are 100×1=100, 400×1=400 and 200×3=600. Electricity sums are 100, 500 and 1000.
// Only 600 and 1000 exceed the 500 limit in the alert.
const Screen kScreens[] = {
    {"parking", [](FeeEntryScreensTest *t) -> FeeEntryViewController * { return t->openParking(); },
     [](FeeEntryScreensTest *t, FeeEntryViewController *s) {
         t->choose(static_cast<PayParkingViewController *>(s), "地面车位 : 100", "1个月");
     },
     [](FeeEntryScreensTest *t, FeeEntryViewController *s) {
         t->choose(static_cast<PayParkingViewController *>(s), "整层车位 : 400", "1个月");
     },
     [](FeeEntryScreensTest *t, FeeEntryViewController *s) {
         t->choose(static_cast<PayParkingViewController *>(s), "大车位 : 200", "3个月");
     },
     "请先选择缴费月份"},
    {"electricity", [](FeeEntryScreensTest *t) -> FeeEntryViewController * { return t->openPurchase(); },
     [](FeeEntryScreensTest *t, FeeEntryViewController *s) {
         t->choose(static_cast<IBuyElecNowViewController *>(s), "100元");
     },
     [](FeeEntryScreensTest *t, FeeEntryViewController *s) {
         t->choose(static_cast<IBuyElecNowViewController *>(s), "500元");
     },
     [](FeeEntryScreensTest *t, FeeEntryViewController *s) {
         t->choose(static_cast<IBuyElecNowViewController *>(s), "1000元");
     },
     "请先选择充值金额"},
};

// The cashier's pay name, red packet and amount before the discount, whichever cashier it is.
struct HandedOver {
    QString payName;
    QString red;
    QString surePay;
};
// The two cashiers are unrelated types with like-named fields, hence one cast each. Any other top
// controller gives nullopt.
std::optional<HandedOver> handedOver(pf::ViewController *top)
{
    if (auto *parking = dynamic_cast<ConfirmationOfPaymentViewController *>(top))
        return HandedOver{parking->payName, parking->strRedPacket, parking->strSurePay};
    if (auto *power = dynamic_cast<ConfirmPayViewController *>(top))
        return HandedOver{power->payName, power->strRedPacket, power->strSurePay};
    return std::nullopt;
}

} // namespace

TEST_F(FeeEntryScreensTest, SharedRulesOnBothScreens)
{
    server.on("GET", "/1.0/parkingFeesType",
              server::ApiReply::json(QJsonObject{{"result", 0}, {"parkingTypes", kTypes}}));
    for (const Screen &screen : kScreens) {
        SCOPED_TRACE(screen.name);
        // The screen is dismissed with its presented navigation. The recorded requests are cleared
        // so that the next case's switchAsks count starts from nothing.
        const auto leave = [&] {
            home->dismissViewController(false);
            settle();
            server.clearRequests();
        };
        {
            SCOPED_TRACE("nothing to pay yet: the toast, and the field disabled");
            FeeEntryViewController *s = screen.open(this);
            // This passes when typing is refused or when the field does not end up as "5".
            EXPECT_FALSE(driver().typeText(s->panel()->textPay(), "5") && s->redPacketText() == "5");
            EXPECT_EQ(hudText(), screen.zeroToast);
            EXPECT_FALSE(s->panel()->textPay()->isEnabled());
            leave();
        }
        {
            SCOPED_TRACE("UnionPay: the amount due at the limit is handed over, above it refused");
            FeeEntryViewController *s = screen.open(this);
            // The over-limit amount is chosen and paid first. The alert must appear and the screen
            // stay on top before the at-limit amount is tried on the same screen.
            screen.overLimit(this, s);
            ASSERT_TRUE(tapPay(s));
            settle();
            EXPECT_TRUE(alertSays("单笔限额500元"));
            EXPECT_EQ(navigation->topViewController(), s);
            EXPECT_TRUE(closeAlert());
            settle();
            screen.atLimit(this, s);
            payAndSettle(s);
            const std::optional<HandedOver> cashier = handedOver(navigation->topViewController());
            ASSERT_TRUE(cashier.has_value());
            EXPECT_EQ(cashier->payName, "银联手机");
            // The field was rewritten "0.00" by the cap once the amount was chosen.
            EXPECT_EQ(cashier->red, "0.00");
            leave();
        }
        {
            SCOPED_TRACE("red packets covering the sum: capped, channels hidden, asked again, 红包支付");
            FeeEntryViewController *s = screen.open(this);
            screen.small(this, s);
            // 150 typed against 100.00 due is rewritten to the amount due, "100.00".
            enterRedPacket(s, "150");
            EXPECT_EQ(s->redPacketText(), "100.00");
            EXPECT_TRUE(s->panel()->viewPayWay()->isHidden());
            screenshot(QString(screen.name) + "-red-packets-cover-all");
            // The count is read before paying, because opening may already have asked the switch.
            const int asked = switchAsks();
            payAndSettle(s);
            // Paying with red packets asks the switch exactly once more.
            EXPECT_EQ(switchAsks(), asked + 1);
            const std::optional<HandedOver> cashier = handedOver(navigation->topViewController());
            ASSERT_TRUE(cashier.has_value());
            EXPECT_EQ(cashier->payName, "红包支付");
            EXPECT_EQ(cashier->red, "100.00");
            EXPECT_EQ(cashier->surePay, "100.00");
            leave();
        }
        {
            SCOPED_TRACE("switch turned off before paying: refused, and the screen leaves");
            FeeEntryViewController *s = screen.open(this);
            screen.small(this, s);
            enterRedPacket(s, "10");
            // The switch turns "off" only after the red packet is entered, so the refusal comes
            // from the check made when paying.
            setParkingSwitch("off");
            payAndSettle(s);
            EXPECT_EQ(hudText(), "目前无法使用红包支付，请重新支付");
            // The parking screen closes the flow it is the root of; the purchase pops itself.
            const bool parking = QString(screen.name) == "parking";
            // For parking the whole presented flow is gone. The purchase leaves only the plain
            // root that pushed() put under it.
            EXPECT_EQ(home->presentedViewController() == nullptr, parking);
            if (!parking) {
                EXPECT_EQ(navigation->viewControllers().size(), 1u);
            }
            leave();
            // The route stays for the rest of the test, so it is set back to "on" before the next
            // screen's cases.
            setParkingSwitch("on");
        }
    }
}

TEST_F(FeeEntryScreensTest, ParkingChecksBeforePayingAndThePlateRule)
{
    PayParkingViewController *screen = openParking();
    // Started from the stored address: its labels, and the switch asked at once.
    EXPECT_EQ(screen->communityLabel()->text(), "小区 : 翠湖花园");
    EXPECT_EQ(screen->buildingLabel()->text(), "楼栋 : 1栋1201");
    EXPECT_EQ(screen->regionLabel()->text(), "广东省广州市");
    // Starting from the stored address asks the switch once. Starting from the server's address
    // asks none until a period is chosen.
    EXPECT_EQ(switchAsks(), 1);
    EXPECT_TRUE(requestsTo("GET", "/1.0/parkingAddress").isEmpty());
    EXPECT_EQ(screen->panel()->sumPayLabel()->text(), "合计 : 0.00元");

    struct Case {
        std::function<void()> prepare;
        QString toast;
    };
    // The cases build on one another: the plate set in the second stays for the third, so each tap
    // meets the next missing field.
    const Case cases[] = {
        {[&] { screen->plateField()->setText(QString()); }, "请输入车牌号"},
        {[&] { screen->plateField()->setText("粤A12345"); }, "请选择车库类型"},
        {[&] {
             // A failed ASSERT here returns only from this lambda, and the loop still taps pay.
             ASSERT_TRUE(driver().tap(button(PayParkingViewController::kTypeRowTag)));
             ASSERT_TRUE(testsupport::waitFor([&] { return screen->popup() != nullptr; }));
             ASSERT_TRUE(pickRow(screen->popup(), "地面车位 : 100"));
             settle();
         },
         "请选择缴费时长"},
    };
    for (const Case &c : cases) {
        scrollUp(screen);
        c.prepare();
        ASSERT_TRUE(tapPay(screen));
        settle();
        EXPECT_EQ(hudText(), c.toast);
        EXPECT_EQ(navigation->topViewController(), screen);
        // Time moves on between cases so that each hudText read follows the toast its own tap
        // produced.
        clock->advance(1.5);
    }
    // Once a type is chosen its label adds "/月" to the popup's text.
    EXPECT_EQ(screen->typeLabel()->text(), "地面车位 : 100/月");

    // Seven characters are a plate; the eighth is refused and ends the editing.
    scrollUp(screen);
    screen->plateField()->setText(QString());
    // "粤BRA888" is seven characters (粤, B, R, A, 8, 8, 8), so all of it is accepted.
    EXPECT_TRUE(driver().typeText(screen->plateField(), "粤BRA888"));
    settle();
    // The page slides up for the plate while it is edited, and comes back under the title bar after.
    EXPECT_EQ(screen->scrollView()->frame().top(), -50);
    driver().typeKeys("9");
    settle();
    // The typed "9" would be the eighth character; the field keeps the seven and gives up first
    // responder.
    EXPECT_EQ(screen->plateField()->text(), "粤BRA888");
    EXPECT_FALSE(screen->plateField()->isFirstResponder());
    EXPECT_EQ(screen->scrollView()->frame().top(), 64);
    screenshot("parking-red-packets-on");
}

TEST_F(FeeEntryScreensTest, ParkingStartsFromTheServersFirstAddressOrTheForm)
{
    // No address is stored here, so the screen takes the first one the server's sample route
    // answers.
    PayParkingViewController *screen = presentParking();
    ASSERT_TRUE(testsupport::waitFor([&] { return !screen->communityLabel()->text().isEmpty(); }));
    // The server's first address, stored for the parking plan, with no switch asked until a period.
    EXPECT_EQ(screen->communityLabel()->text(), "小区 : 翠湖花园");
    ASSERT_TRUE(StoredParkingAddress::address().has_value());
    EXPECT_EQ(StoredParkingAddress::address()->value("id").toString(), "7001");
    // The stored region name now includes the district from the server's address, unlike the
    // "广东省广州市" openParking stores.
    EXPECT_EQ(StoredParkingAddress::regionName(), "广东省广州市天河区");
    EXPECT_EQ(switchAsks(), 0);
    home->dismissViewController(false);
    settle();

    // A resident without a parking address lands on the address form.
    StoredParkingAddress::clear();
    // A resident the sample server has no parking address for.
    logInAs("13900139000");
    screen = presentParking();
    ASSERT_TRUE(testsupport::waitFor([&] { return navigation->topViewController() != screen; }));
    auto *form = dynamic_cast<ModificationAddressViewController *>(navigation->topViewController());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->modelMod, 3);
}

TEST_F(FeeEntryScreensTest, AnAddressFromTheFormIsSavedOnceBeforeTheCashier)
{
    StoredParkingAddress::clear();
    logInAs("13900139000");
    PayParkingViewController *screen = presentParking();
    ASSERT_TRUE(testsupport::waitFor([&] { return navigation->topViewController() != screen; }));
    // The form hands back the address it was given, then leaves.
    EXPECT_TRUE(
        screen->addAddressFinshSelectedArrayName({"广东省", "广州市", "天河区", "翠湖花园", "2栋", "808"},
                                                 {"44", "4401", "440106", "1001", "3002", ""}));
    navigation->popViewController(false);
    settle();
    EXPECT_EQ(screen->buildingLabel()->text(), "楼栋 : 2栋808");
    EXPECT_EQ(StoredParkingAddress::regionName(), "广东省广州市天河区");
    screen->plateField()->setText("粤C55555");
    choose(screen, "地面车位 : 100", "1个月");
    ASSERT_TRUE(testsupport::waitFor([&] { return screen->panel() != nullptr; }));
    settle();
    // Red packets of the second resident: none; the tenpay row is the second.
    payAndSettle(screen);
    ASSERT_TRUE(testsupport::waitFor([&] { return navigation->topViewController() != screen; }));
    const QList<server::RecordedRequest> saves = requestsTo("POST", "/1.0/parkingAddress");
    ASSERT_EQ(saves.size(), 1);
    // The saved fields come from the ids for community and building, and from the name "808" for
    // the room, whose id is empty.
    EXPECT_EQ(fields(saves.first()).value("community_id"), "1001");
    EXPECT_EQ(fields(saves.first()).value("build_id"), "3002");
    EXPECT_EQ(fields(saves.first()).value("room"), "808");
    auto *cashier = dynamic_cast<ConfirmationOfPaymentViewController *>(navigation->topViewController());
    ASSERT_NE(cashier, nullptr);
    // The cashier's address joins the community and building names; the room is left out.
    EXPECT_EQ(cashier->address, "翠湖花园2栋");
    EXPECT_EQ(cashier->car_number, "粤C55555");
    // Paying also writes the plate typed on the screen into the stored address.
    EXPECT_EQ(StoredParkingAddress::address()->value("car_number").toString(), "粤C55555");
    // Paying again from the same screen saves nothing more.
    navigation->popViewController(false);
    settle();
    payAndSettle(screen);
    // Still one save after the second payment, and isAddress is false once the address was saved.
    EXPECT_EQ(requestsTo("POST", "/1.0/parkingAddress").size(), 1);
    EXPECT_FALSE(screen->isAddress);
}

TEST_F(FeeEntryScreensTest, ANewAddressResetsTheGarageType)
{
    PayParkingViewController *screen = openParking();
    // 150 a month over 3 months gives 450.00.
    choose(screen, "地下车库 : 150", "3个月");
    EXPECT_EQ(screen->amountLabel()->text(), "450.00");
    EXPECT_EQ(screen->panel()->sumPayLabel()->text(), "合计：450.00元");
    // An address holding a null is stored as it came; the null reads as nothing.
    QJsonObject other = kParkingAddress;
    other.insert("id", "7003");
    other.insert("communityName", "望京花园");
    // A JSON null for buildName, which is stored as null and shown as nothing.
    other.insert("buildName", QJsonValue::Null);
    screen->selectedParkingAddressCell(other);
    // A new address clears the type, period and amount labels, the sum iSurePay and the chosen
    // type id.
    EXPECT_EQ(screen->typeLabel()->text(), "");
    EXPECT_EQ(screen->monthsLabel()->text(), "");
    EXPECT_EQ(screen->amountLabel()->text(), "");
    EXPECT_EQ(screen->iSurePay, 0);
    EXPECT_EQ(screen->parkingTypesID, QString());
    EXPECT_EQ(StoredParkingAddress::address()->value("id").toString(), "7003");
    EXPECT_TRUE(StoredParkingAddress::address()->value("buildName").isNull());
    // With buildName null, the building label shows only roomName "1201".
    EXPECT_EQ(screen->buildingLabel()->text(), "楼栋 : 1201");
}

TEST_F(FeeEntryScreensTest, TwoTapsOnTheGarageTypeAskOnceAndOpenOnePicker)
{
    PayParkingViewController *screen = openParking();
    scrollUp(screen);
    server.clearRequests();
    ASSERT_TRUE(driver().tap(button(PayParkingViewController::kTypeRowTag)));
    // The second tap comes 0.05 seconds later, before the first tap's popup exists.
    clock->advance(0.05);
    driver().tap(button(PayParkingViewController::kTypeRowTag));
    ASSERT_TRUE(testsupport::waitFor([&] { return screen->popup() != nullptr; }));
    settle();
    // Both taps together make one type request and leave one popup on screen.
    EXPECT_EQ(requestsTo("GET", "/1.0/parkingFeesType").size(), 1);
    EXPECT_EQ(driver().findAll<ColorPopupView>().size(), 1u);
}

TEST_F(FeeEntryScreensTest, ElectricityTakesTheCommunityOfTheCardBought)
{
    // A meter other than the default one, whose card the sample server places in community 1002,
    // building 2001 and room 1201.
    IBuyElecNowViewController *screen = openPurchase("22345678902");
    // Opening the purchase records the analytics event "begin IBuyElecNowView".
    EXPECT_TRUE(devices->analytics.events().contains("begin IBuyElecNowView"));
    choose(screen, "100元");
    EXPECT_EQ(screen->community_id, "1002");
    EXPECT_EQ(screen->room, "1201");
    EXPECT_EQ(screen->build, "2001");
    screenshot("electricity-purchase");
    payAndSettle(screen);
    auto *cashier = dynamic_cast<ConfirmPayViewController *>(navigation->topViewController());
    ASSERT_NE(cashier, nullptr);
    EXPECT_EQ(cashier->community_id, "1002");
    // For electricity, period carries the amount chosen, "100", and strSurePay the same sum with
    // two decimals.
    EXPECT_EQ(cashier->period, "100");
    EXPECT_EQ(cashier->strSurePay, "100.00");
    EXPECT_EQ(cashier->meter, "22345678902");
}

TEST_F(FeeEntryScreensTest, ElectricityWithoutTheCustomerSaysTheNetworkIsBusy)
{
    // A customer reply with only a name replaces the sample one. Paying then alerts that the
    // network is busy and stays on the purchase screen.
    server.on("GET", "/1.0/customer", server::ApiReply::json(QJsonObject{{"result", 0}, {"name", "张三"}}));
    IBuyElecNowViewController *screen = openPurchase();
    choose(screen, "100元");
    ASSERT_TRUE(tapPay(screen));
    settle();
    EXPECT_TRUE(alertSays("网络繁忙，请稍后重试"));
    EXPECT_EQ(navigation->topViewController(), screen);
}

TEST_F(FeeEntryScreensTest, TheRedPacketFieldRisesAboveTheKeyboardUnderTheTitleBarAndComesBack)
{
    server.on("GET", "/1.0/parkingFeesType",
              server::ApiReply::json(QJsonObject{{"result", 0}, {"parkingTypes", kTypes}}));
    for (const Screen &screen : kScreens) {
        SCOPED_TRACE(screen.name);
        FeeEntryViewController *s = screen.open(this);
        screen.small(this, s);
        pf::TextField *field = s->panel()->textPay();
        // The field's input accessory is the toolbar whose "完成" ends editing further down.
        auto *bar = dynamic_cast<pf::Toolbar *>(field->inputAccessoryView());
        ASSERT_NE(bar, nullptr);
        // The form's positions are taken before any editing, so expectLifted and expectBack
        // compare against the page at rest.
        const keyboardlook::FormAtRest atRest(s->barView(), s->scrollView(), s->scrollView());

        ASSERT_TRUE(driver().tap(field));
        ASSERT_TRUE(driver().typeText(field, "5"));
        settle();
        atRest.expectLifted(field, bar);

        ASSERT_TRUE(driver().tapText("完成"));
        settle();
        EXPECT_FALSE(field->isEditing());
        atRest.expectBack();
        // The screen is dismissed so the next screen opens over home alone.
        home->dismissViewController(false);
        settle();
    }
}
