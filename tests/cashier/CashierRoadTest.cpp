// The four fee cashiers on every road of the channel road, against the local server (which works each
// order out again) and the payment stand-ins: the order sent, the page pushed and what it was handed.
#include "app/cashier/banks/MobileBankViewController.h"
#include "app/cashier/result/PaySucceViewController.h"
#include "app/cashier/result/PaySuccessViewController.h"
#include "app/cashier/road/ConfirmPayViewController.h"
#include "app/cashier/road/ConfirmationOfPaymentViewController.h"
#include "app/cashier/road/PropertyConfirmationViewController.h"
#include "app/cashier/road/UnitePayViewController.h"
#include "app/cashier/tenpay/TenpayPage.h"
#include "app/common/MoneyRules.h"
#include "app/propertyfee/records/ArrearsRecordModel.h"
#include "platform/device/StandInUnionPayScreen.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/SettingsStore.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/ScreenRegistry.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewRenderer.h"
#include "server/FeeOrderRoutes.h"
#include "tests/cashier/CashierFixture.h"
#include "tests/cashier/RecordedTenpayPage.h"

#include <functional>

namespace {

// The sample channels by code.
QJsonObject channelOf(const QString &code)
{
    // Sample channels keyed by payment code, each with the id and name the cashier sends and
    // separate factors for property-type and parking-type cashiers.
    const QJsonObject all{
        {"unionpay",
         QJsonObject{
             {"id", "1"}, {"name", "银联手机"}, {"property_discount", "0.98"}, {"parking_discount", "1"}}},
        {"tenpayWap", QJsonObject{{"id", "2"},
                                  {"name", "财付通快捷支付"},
                                  {"property_discount", "1"},
                                  {"parking_discount", "0.98"}}},
        {"tenpayBank",
         QJsonObject{
             {"id", "3"}, {"name", "财付通银行直连"}, {"property_discount", "1"}, {"parking_discount", "1"}}},
        {"weixinMobile", QJsonObject{{"id", "4"},
                                     {"name", "微信手机支付"},
                                     {"property_discount", "0.98"},
                                     {"parking_discount", "0.98"}}},
        {"alipayWap",
         QJsonObject{{"id", "5"}, {"name", "支付宝"}, {"property_discount", "1"}, {"parking_discount", "1"}}},
    };
    // A code not in the table yields an empty object, so its id, name and factors read as empty
    // strings.
    return all.value(code).toObject();
}

// One billing month with two bills, category 4 at 100.00 and category 1 at 30.00, 130.00 in all.
Item month2014_05()
{
    Item month;
    month.titleNameSet = "2014-05";
    month.nodeChildren = {
        recordWithDataDict<ArrearsRecordModel>(
            {{"billid", "B91"}, {"yearmonth", "2014-05"}, {"actualfee", "100.00"}, {"category", "4"}}),
        recordWithDataDict<ArrearsRecordModel>(
            {{"billid", "B92"}, {"yearmonth", "2014-05"}, {"actualfee", "30.00"}, {"category", "1"}})};
    return month;
}

// A cashier of one kind for `code`, with the red packet `red` ("" for none), as its fee screen fills it.
struct Kind {
    const char *name;
    // Builds a filled cashier for a channel code and red packet; the remaining fields are what the
    // tests expect from that cashier.
    std::function<CashierViewController *(const QString &code, const QString &red)> make;
    QString coveringRedPacket; // the whole amount for `make`'s order
    // True when the page after a successful UnionPay answer must be a PaySuccessViewController.
    bool electricityResult = false;
    // The result page's model after a successful UnionPay answer.
    int unionPayModel = 1;
    // payType and strType that the Tenpay page or the mobile bank page must be given.
    int tenpayPayType = 0;
    QString tenpayStrType;
};

// Copies the channel's id and name into the cashier; an unknown code leaves them empty but still
// sets the code.
void setChannel(CashierViewController *cashier, const QString &code)
{
    const QJsonObject channel = channelOf(code);
    cashier->payment_id = channel.value("id").toString();
    cashier->code = code;
    cashier->payName = channel.value("name").toString();
}

// The property-fee, prepayment and parking cashiers as their fee screens fill them; T is the cashier or
// a cashier derived from it.
template <class T = PropertyConfirmationViewController>
T *makeProperty(const QString &code, const QString &red)
{
    auto *cashier = new T;
    setChannel(cashier, code);
    cashier->arrearArr = {month2014_05()};
    // The sum equals the month's total of 130, and discount is the channel's property factor, for
    // example 0.98 for unionpay.
    cashier->sum = 130;
    cashier->discount = channelOf(code).value("property_discount").toString();
    cashier->address = "翠湖花园1栋1201";
    cashier->community_id = "1001";
    cashier->skyvane_id = "SK1001";
    cashier->build = "1栋";
    cashier->room = "1201";
    cashier->customer_name = "张三";
    cashier->skyvane_building = "3001";
    cashier->skyvane_unit = "4009";
    // This cashier takes an empty red packet as "0.00", while the prepayment, parking and
    // electricity makers use "0".
    cashier->red_packet_pay = red.isEmpty() ? "0.00" : red;
    return cashier;
}

template <class T = UnitePayViewController> T *makePrepay(const QString &code, const QString &red)
{
    auto *cashier = new T;
    setChannel(cashier, code);
    cashier->address = "翠湖花园1栋1201";
    cashier->community_id = "1001";
    cashier->build = "1栋";
    cashier->room = "1201";
    cashier->customer_name = "张三";
    cashier->skyvane_building = "3001";
    cashier->skyvane_unit = "4001";
    cashier->skyvane_id = "SK1001";
    // A prepayment of 100; the order-fields test raises it to 300 before paying.
    cashier->sum = 100;
    cashier->discount = channelOf(code).value("property_discount").toString();
    cashier->strRedBag = red.isEmpty() ? "0" : red;
    return cashier;
}

template <class T = ConfirmationOfPaymentViewController>
T *makeParking(const QString &code, const QString &red)
{
    auto *cashier = new T;
    setChannel(cashier, code);
    cashier->address = "翠湖花园1栋";
    cashier->car_number = "粤A12345";
    cashier->type_id = "1";
    cashier->typeName = "地面车位";
    cashier->strSurePay = "100.00";
    // Parking reads the parking factor, so tenpayWap gives 0.98 here and unionpay gives 1.
    cashier->discount = channelOf(code).value("parking_discount").toString();
    cashier->community_id = "1001";
    cashier->room = "1201";
    cashier->build_id = "3001";
    cashier->period = "1";
    cashier->strRedPacket = red.isEmpty() ? "0" : red;
    cashier->note = "";
    return cashier;
}

// Entries follow the field order name, make, coveringRedPacket, electricityResult, unionPayModel,
// tenpayPayType, tenpayStrType; the other tests index them as 0 property, 1 prepay, 2 parking, 3
// electricity.
const Kind kKinds[] = {
    {"property", makeProperty<>, "128.00", false, 0, 1, "0"},
    {"prepay", makePrepay<>, "100", false, 1, 2, "1"},
    {"parking", makeParking<>, "100", false, 1, 3, "1"},
    {"electricity",
     [](const QString &code, const QString &red) -> CashierViewController * {
         auto *cashier = new ConfirmPayViewController;
         setChannel(cashier, code);
         cashier->meter = "01234567890";
         cashier->meter_address = "翠湖花园商铺3号";
         cashier->customer_name = "张三";
         cashier->community_id = "1001";
         cashier->room = "1201";
         cashier->build = "3001";
         cashier->strSurePay = "100.00";
         // Electricity also reads the parking factor.
         cashier->discount = channelOf(code).value("parking_discount").toString();
         cashier->period = "100";
         cashier->strRedPacket = red.isEmpty() ? "0" : red;
         cashier->note = "";
         return cashier;
     },
     "100", true, 1, 10, "1"},
};

// The three cashiers that make their orders through an operation of their own, counting its runs.
struct CountedPropertyCashier : PropertyConfirmationViewController {
    int runs = 0;
    void fetchPropertyFees() override
    {
        ++runs;
        PropertyConfirmationViewController::fetchPropertyFees();
    }
};
struct CountedPrepayCashier : UnitePayViewController {
    int runs = 0;
    void fetchOrderCreate() override
    {
        ++runs;
        UnitePayViewController::fetchOrderCreate();
    }
};
struct CountedParkingCashier : ConfirmationOfPaymentViewController {
    int runs = 0;
    void fetchParkingFees() override
    {
        ++runs;
        ConfirmationOfPaymentViewController::fetchParkingFees();
    }
};

class CashierRoadTest : public CashierFixture {
protected:
    void SetUp() override
    {
        CashierFixture::SetUp();
        // The recorded Tenpay page stands in for the real one for every test here and is
        // unregistered before the base tear-down.
        pf::ScreenRegistry::shared().add<RecordedTenpayPage>(TenpayPage::kScreen, false);
    }
    void TearDown() override
    {
        pf::ScreenRegistry::shared().remove(TenpayPage::kScreen);
        CashierFixture::TearDown();
    }

    // `cashier` as the root of a presented navigation stack, its pay button tapped, and the order's
    // reply handled.
    CashierViewController *pay(CashierViewController *cashier)
    {
        // The new stack replaces any navigation a previous case left in the fixture's field.
        navigation = new pf::NavigationController(cashier);
        navigation->setNavigationBarHidden(true);
        delegate->window()->rootViewController()->presentViewController(navigation, false);
        clock->advance(1);
        // The wait below ends only once at least one new request has reached the server and the
        // cashier has stopped being busy, so a tap that sends nothing fails the wait.
        const qsizetype before = server.requests().size();
        EXPECT_TRUE(driver().tap(cashier->payButton()));
        EXPECT_TRUE(
            testsupport::waitFor([&] { return server.requests().size() > before && !cashier->isBusy(); }));
        clock->advance(1);
        return cashier;
    }
    // Form of the last request on the cashier's order path, as a map; empty when no order request
    // was sent.
    QMap<QString, QString> orderFields(const CashierViewController *cashier) const
    {
        QMap<QString, QString> fields;
        const QList<server::RecordedRequest> orders = requestsTo(cashier->road().orderPath);
        if (!orders.isEmpty()) {
            for (const auto &[key, value] : orders.last().form)
                fields.insert(key, value);
        }
        return fields;
    }
    pf::AlertView *alert() const
    {
        // The alert found last, or null when none is showing.
        const std::vector<pf::AlertView *> alerts = driver().findAll<pf::AlertView>();
        return alerts.empty() ? nullptr : alerts.back();
    }
    // Polls the top of the navigation stack, advancing the clock one second per poll so scheduled
    // pushes get their turn.
    bool waitForTop(const std::function<bool(pf::ViewController *)> &is)
    {
        return testsupport::waitFor([&] {
            clock->advance(1);
            return is(navigation->topViewController());
        });
    }
};

} // namespace

TEST_F(CashierRoadTest, EveryCashierOnEveryRoad)
{
    pf::SettingsStore::standard().setValue(pf::StandInUnionPayPlugin::kGatewaySetting,
                                           QString(server.baseUrl() + "/unionpay/gateway"));
    for (const Kind &kind : kKinds) {
        SCOPED_TRACE(kind.name);
        // Returns the page's model when the top is a result page, checking its class against the
        // kind and that its strType is "0"; any other top gives nullopt, so the lambda doubles as
        // a wait predicate.
        const auto resultModel = [&](pf::ViewController *top) -> std::optional<int> {
            if (auto *page = qobject_cast<PayResultViewController *>(top)) {
                const bool electricity = qobject_cast<PaySuccessViewController *>(top) != nullptr;
                EXPECT_EQ(electricity, kind.electricityResult);
                EXPECT_EQ(page->strType, "0");
                return page->model;
            }
            return std::nullopt;
        };
        // Closes the presented stack and forgets the recorded requests so each road's lookups see
        // only its own requests.
        const auto dismiss = [&] {
            delegate->window()->rootViewController()->dismissViewController(false);
            clock->advance(1);
            server.clearRequests();
        };

        // Three plug-in answers: respCode 0000 counts as paid, 0001 as failed with the pay-failed
        // HUD, and an empty answer as failed with no HUD check.
        for (const auto &[answer, paid] :
             {std::pair<QString, bool>{"<upomp><respCode>0000</respCode></upomp>", true},
              {"<upomp><respCode>0001</respCode></upomp>", false},
              {"", false}}) {
            SCOPED_TRACE(answer.toStdString());
            CashierViewController *cashier = pay(kind.make("unionpay", ""));
            ASSERT_TRUE(waitForTop([](pf::ViewController *top) {
                return dynamic_cast<pf::StandInUnionPayScreen *>(top) != nullptr;
            }));
            // The channel request must carry the serial number of the order the cashier just
            // created.
            EXPECT_EQ(requestsTo("/1.0/pay/unionPay").first().formValue("SN"), cashier->sn);
            // Popping back to the cashier before answering means the top afterwards is either a
            // result page or the cashier itself.
            navigation->popToViewController(cashier, false);
            devices->unionPay.answer(answer);
            clock->advance(1);
            if (paid) {
                ASSERT_TRUE(
                    waitForTop([&](pf::ViewController *top) { return resultModel(top).has_value(); }));
                EXPECT_EQ(resultModel(navigation->topViewController()), kind.unionPayModel);
            } else {
                EXPECT_EQ(navigation->topViewController(), cashier);
                if (!answer.isEmpty()) {
                    EXPECT_TRUE(hud() && hud()->text() == CashierViewController::kPayFailed);
                }
            }
            dismiss();
        }
        // tenpayWap must push the recorded Tenpay page and tenpayBank the mobile bank page; both
        // read their inputs as Qt properties, checked below.
        for (const QString code : {"tenpayWap", "tenpayBank"}) {
            SCOPED_TRACE(code.toStdString());
            CashierViewController *cashier = pay(kind.make(code, ""));
            const bool quick = code == "tenpayWap";
            ASSERT_TRUE(waitForTop([&](pf::ViewController *top) {
                return quick ? qobject_cast<RecordedTenpayPage *>(top) != nullptr
                             : qobject_cast<MobileBankViewController *>(top) != nullptr;
            }));
            const server::RecordedRequest channel = requestsTo("/1.0/pay/unionPay").first();
            EXPECT_EQ(channel.formValue("paymentCode"), code);
            pf::ViewController *top = navigation->topViewController();
            EXPECT_TRUE(top->property("payUrl").toString().endsWith("token_id=" + cashier->webPayToken));
            EXPECT_EQ(top->property("payType").toInt(), kind.tenpayPayType);
            EXPECT_EQ(top->property("strType").toString(), kind.tenpayStrType);
            // TenType is "1" for the quick page and "2" for bank direct.
            EXPECT_EQ(top->property("TenType").toString(), quick ? "1" : "2");
            EXPECT_EQ(top->property("SN").toString(), cashier->sn);
            dismiss();
        }
        const struct {
            const char *name;
            bool installed;
            bool canPay;
            int alertTag; // 0: no alert, the pay request goes to WeChat
        } weChats[] = {
            {"missing", false, true, 101}, {"too old", true, false, 102}, {"ready", true, true, 0}};
        for (const auto &weChat : weChats) {
            SCOPED_TRACE(weChat.name);
            pf::SettingsStore::standard().setValue(pf::StandInWeChat::kInstalledSetting, weChat.installed);
            pf::SettingsStore::standard().setValue(pf::StandInWeChat::kCanPaySetting, weChat.canPay);
            const qsizetype sent = devices->weChat.payRequests().size();
            CashierViewController *cashier = pay(kind.make("weixinMobile", ""));
            if (weChat.alertTag) {
                ASSERT_NE(alert(), nullptr);
                EXPECT_EQ(alert()->tag(), weChat.alertTag);
                EXPECT_TRUE(requestsTo("/1.0/pay/unionPay").isEmpty());
                // Declines the download offer by its button text so the next case starts with no
                // alert.
                driver().tapText("暂不下载");
            } else {
                ASSERT_TRUE(
                    testsupport::waitFor([&] { return devices->weChat.payRequests().size() > sent; }));
                EXPECT_EQ(requestsTo("/1.0/pay/unionPay").first().formValue("paymentCode"), "weixinMobile");
            }
            clock->advance(1);
            // On every WeChat road the cashier stays on top.
            EXPECT_EQ(navigation->topViewController(), cashier);
            dismiss();
        }
        {
            // alipayWap has no road of its own: the order is still created, no channel request
            // follows, and the cashier stays on top.
            SCOPED_TRACE("unknown code");
            CashierViewController *cashier = pay(kind.make("alipayWap", ""));
            EXPECT_FALSE(cashier->sn.isEmpty());
            clock->advance(1);
            EXPECT_TRUE(requestsTo("/1.0/pay/unionPay").isEmpty());
            EXPECT_EQ(navigation->topViewController(), cashier);
            dismiss();
        }
        // Last: a property-fee order paid takes its bills out of the arrears.
        {
            SCOPED_TRACE("red packets covering");
            // The red packet equals the whole amount, so the order is settled with no UnionPay
            // request, the result page shows model 1 for every kind, and the server reports status
            // "1".
            CashierViewController *cashier = pay(kind.make("unionpay", kind.coveringRedPacket));
            ASSERT_TRUE(waitForTop([&](pf::ViewController *top) { return resultModel(top).has_value(); }));
            EXPECT_EQ(resultModel(navigation->topViewController()), 1);
            EXPECT_TRUE(requestsTo("/1.0/pay/unionPay").isEmpty());
            EXPECT_EQ(orderStatus(cashier->sn).value("status").toString(), "1");
            dismiss();
        }
    }
}

TEST_F(CashierRoadTest, OrdersCarryTheFieldsAndAmountsOfEachCashier)
{
    // Each case gives a kKinds index, a channel, a red packet, the exact form expected on the
    // order path, and label texts that must appear in the cashier's scroll view.
    const struct {
        int kind;
        QString code;
        QString red;
        QMap<QString, QString> fields;
        QStringList shown;
    } cases[] = {
        // Category 4 of 100.00 at 0.98 and 30.00 undiscounted: 128.00 of the months' 130.
        {0,
         "unionpay",
         "",
         {{"community_id", "1001"},
          {"skyvane_id", "SK1001"},
          {"build", "1栋"},
          {"room", "1201"},
          {"customer_name", "张三"},
          {"amount", "128.00"},
          {"payment_id", "1"},
          {"note", ""},
          {"skyvane_building", "3001"},
          {"skyvane_unit", "4009"},
          {"bank_pay", "128.00"},
          {"red_packet_pay", "0.00"},
          {"skyvane_bills", "B91,B92"}},
         {"2014-05", "130.00元", "￥130.00", "￥2.00", "￥0.00", "￥128.00", "银联手机"}},
        // A prepayment of 300 with 50 of red packets; the factor 0.98 is not applied.
        {1,
         "weixinMobile",
         "50",
         {{"community_id", "1001"},
          {"build", "1栋"},
          {"room", "1201"},
          {"customer_name", "张三"},
          {"amount", "300.00"},
          {"payment_id", "4"},
          {"note", ""},
          {"skyvane_building", "3001"},
          {"skyvane_unit", "4001"},
          {"bank_pay", "250.00"},
          {"red_packet_pay", "50"}},
         {"￥300.00", "￥0.00", "￥50", "￥250.00"}},
        // 100 at the parking factor 0.98.
        {2,
         "tenpayWap",
         "",
         {{"community_id", "1001"},
          {"type_id", "1"},
          {"amount", "98.00"},
          {"car_number", "粤A12345"},
          {"room", "1201"},
          {"build_id", "3001"},
          {"payment_id", "2"},
          {"note", "no"},
          {"period", "1"},
          {"bank_pay", "98.00"},
          {"red_packet_pay", "0"}},
         {"粤A12345", "地面车位", "￥100.00", "￥2.00", "￥0.00", "￥98.00"}},
        {3,
         "tenpayWap",
         "",
         {{"community_id", "1001"},
          {"amount", "98.00"},
          {"bank_pay", "98.00"},
          {"red_packet_pay", "0"},
          {"meter", "01234567890"},
          {"meter_address", "翠湖花园商铺3号"},
          {"customer_name", "张三"},
          {"room", "1201"},
          {"build", "3001"},
          {"payment_id", "2"},
          {"note", "no"},
          {"period", "100"}},
         {"01234567890", "￥100.00", "￥0.00", "￥98.00"}},
    };
    // With WeChat reported missing, the weixinMobile case still creates its order and then stops
    // at the install alert, which is dismissed below.
    pf::SettingsStore::standard().setValue(pf::StandInWeChat::kInstalledSetting, false);
    for (const auto &c : cases) {
        SCOPED_TRACE(kKinds[c.kind].name);
        CashierViewController *made = kKinds[c.kind].make(c.code, c.red);
        // Raises the prepayment to 300 before presenting, so the 50 red packet leaves 250.00 for
        // the bank.
        if (auto *prepay = dynamic_cast<UnitePayViewController *>(made))
            prepay->sum = 300;
        CashierViewController *cashier = pay(made);
        // The map comparison is exact: any extra, missing or differing field fails.
        EXPECT_EQ(orderFields(cashier), c.fields);
        const QStringList texts = labelTexts(cashier->scrollView());
        for (const QString &text : c.shown)
            EXPECT_TRUE(texts.contains(text)) << text.toStdString();
        EXPECT_FALSE(cashier->sn.isEmpty()) << "the server took the order";
        if (alert())
            driver().tapText("暂不下载");
        delegate->window()->rootViewController()->dismissViewController(false);
        clock->advance(1);
        server.clearRequests();
    }
    // Electricity shows no discount row: what is paid and the red packet fall short of the amount due.
    CashierViewController *electricity = pay(kKinds[3].make("tenpayWap", ""));
    EXPECT_FALSE(labelTexts(electricity->scrollView()).contains("优惠金额 :"));
}

TEST_F(CashierRoadTest, AnAmountTheServerWorksOutOtherwiseIsRefusedWithItsReason)
{
    auto *cashier = static_cast<PropertyConfirmationViewController *>(kKinds[0].make("unionpay", ""));
    cashier->discount = "1"; // the channel's factor is 0.98: the app would ask 130.00 for 128.00 of bills
    pay(cashier);
    // The server refuses the order, so no serial number is kept, its reason with the expected
    // 128.00 reaches the HUD, the cashier stays on top and the plug-in is never started.
    EXPECT_TRUE(cashier->sn.isEmpty());
    EXPECT_TRUE(testsupport::waitFor([&] { return hud() && hud()->text().contains("应为128.00元"); }));
    EXPECT_EQ(navigation->topViewController(), cashier);
    EXPECT_TRUE(devices->unionPay.starts().isEmpty());
}

TEST_F(CashierRoadTest, ASecondTapWhileTheOrderIsOnItsWaySendsNothing)
{
    // Guards against two orders for one payment: the prepayment cashier shows no HUD that would block.
    server.on(
        "POST", "/1.0/balance/orderCreate",
        server::ApiReply::json(QJsonObject{{"result", 0}, {"SN", "YJ201406010001"}, {"use_bank_or_not", "1"}})
            .delayed(300));
    CashierViewController *cashier = kKinds[1].make("alipayWap", "");
    navigation = new pf::NavigationController(cashier);
    navigation->setNavigationBarHidden(true);
    delegate->window()->rootViewController()->presentViewController(navigation, false);
    clock->advance(1);
    // The order reply is delayed by 300, so the second tap lands while the first order is still in
    // flight.
    ASSERT_TRUE(driver().tap(cashier->payButton()));
    // isBusy holds from the tap until the reply, and the second tap falls inside that window.
    EXPECT_TRUE(cashier->isBusy());
    driver().tap(cashier->payButton());
    ASSERT_TRUE(testsupport::waitFor([&] { return !cashier->isBusy(); }));
    EXPECT_EQ(requestsTo("/1.0/balance/orderCreate").size(), 1);
    // Once answered, a new tap makes a new order, as before.
    ASSERT_TRUE(driver().tap(cashier->payButton()));
    ASSERT_TRUE(testsupport::waitFor([&] { return !cashier->isBusy(); }));
    // A tap after the reply is a new payment and makes its own order.
    EXPECT_EQ(requestsTo("/1.0/balance/orderCreate").size(), 2);
}

TEST_F(CashierRoadTest, EachCashiersOwnOrderCreationMakesOneOrderPerPayment)
{
    // The property-fee, prepayment and parking cashiers make their orders through an operation of their
    // own; reached again, or the pay button tapped, while that payment is under way, it sends nothing.
    const struct {
        int kind;
        std::function<void(CashierViewController *)> createOrder;
    } cases[] = {
        {0,
         [](CashierViewController *c) {
             // The three operations are reached through casts to each cashier's own class; the
             // electricity cashier has no such operation and is left out.
             static_cast<PropertyConfirmationViewController *>(c)->fetchPropertyFees();
         }},
        {1, [](CashierViewController *c) { static_cast<UnitePayViewController *>(c)->fetchOrderCreate(); }},
        {2,
         [](CashierViewController *c) {
             static_cast<ConfirmationOfPaymentViewController *>(c)->fetchParkingFees();
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(kKinds[c.kind].name);
        server.clearRequests();
        // An unknown channel: the order is made and the payment ends there.
        CashierViewController *cashier = kKinds[c.kind].make("alipayWap", "");
        navigation = new pf::NavigationController(cashier);
        navigation->setNavigationBarHidden(true);
        delegate->window()->rootViewController()->presentViewController(navigation, false);
        clock->advance(1);
        const QString orderPath = cashier->road().orderPath;

        // Running the operation twice and tapping pay while isPaying holds must still send one
        // order request.
        c.createOrder(cashier);
        EXPECT_TRUE(cashier->isPaying());
        c.createOrder(cashier);
        driver().tap(cashier->payButton());
        ASSERT_TRUE(
            testsupport::waitFor([&] { return !cashier->isBusy() && !requestsTo(orderPath).isEmpty(); }));
        clock->advance(1);
        EXPECT_EQ(requestsTo(orderPath).size(), 1);
        EXPECT_FALSE(cashier->sn.isEmpty()) << "the server took the order";
        EXPECT_FALSE(cashier->isPaying());

        // The payment over, the operation makes the next one's order.
        const QString first = cashier->sn;
        // Once the first payment ends, the operation runs again and creates a second order with a
        // different serial number.
        c.createOrder(cashier);
        ASSERT_TRUE(
            testsupport::waitFor([&] { return !cashier->isBusy() && requestsTo(orderPath).size() == 2; }));
        clock->advance(1);
        EXPECT_NE(cashier->sn, first);
        delegate->window()->rootViewController()->dismissViewController(false);
        clock->advance(1);
    }
}

TEST_F(CashierRoadTest, ThePayTapMakesTheOrderThroughTheCashiersOwnOperation)
{
    // An unknown channel: the order is made and the payment ends there.
    const QString code = "alipayWap";
    // Each case builds a counting subclass, so runs() reports how often the pay taps reached the
    // cashier's own order operation.
    const struct {
        const char *name;
        std::function<CashierViewController *()> make;
        std::function<int(CashierViewController *)> runs;
    } cases[] = {
        {"property", [&] { return makeProperty<CountedPropertyCashier>(code, ""); },
         [](CashierViewController *c) { return static_cast<CountedPropertyCashier *>(c)->runs; }},
        {"prepay", [&] { return makePrepay<CountedPrepayCashier>(code, ""); },
         [](CashierViewController *c) { return static_cast<CountedPrepayCashier *>(c)->runs; }},
        {"parking", [&] { return makeParking<CountedParkingCashier>(code, ""); },
         [](CashierViewController *c) { return static_cast<CountedParkingCashier *>(c)->runs; }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRequests();
        CashierViewController *cashier = c.make();
        navigation = new pf::NavigationController(cashier);
        navigation->setNavigationBarHidden(true);
        delegate->window()->rootViewController()->presentViewController(navigation, false);
        clock->advance(1);
        const QString orderPath = cashier->road().orderPath;

        // A double tap: one run, one order.
        ASSERT_TRUE(driver().tap(cashier->payButton()));
        // The second tap lands before the first payment ends and must neither run the operation
        // again nor send an order.
        driver().tap(cashier->payButton());
        ASSERT_TRUE(testsupport::waitFor([&] { return !cashier->isPaying(); }));
        clock->advance(1);
        EXPECT_EQ(c.runs(cashier), 1);
        EXPECT_EQ(requestsTo(orderPath).size(), 1);
        EXPECT_FALSE(cashier->sn.isEmpty()) << "the server took the order";

        // The next payment's tap runs it again.
        ASSERT_TRUE(driver().tap(cashier->payButton()));
        ASSERT_TRUE(testsupport::waitFor([&] { return !cashier->isPaying(); }));
        clock->advance(1);
        // A tap after the first payment ends runs the operation a second time and sends a second
        // order.
        EXPECT_EQ(c.runs(cashier), 2);
        EXPECT_EQ(requestsTo(orderPath).size(), 2);
        delegate->window()->rootViewController()->dismissViewController(false);
        clock->advance(1);
    }
}

TEST_F(CashierRoadTest, ASecondTapWhileTheBridgeAsksForTheOrderMakesNoSecondOrder)
{
    // The order is made; its plug-in order is still on its way when the resident taps again.
    server.on("POST", "/1.0/pay/unionPay", [](const server::RecordedRequest &request) {
        // The channel request is answered late with XML that names the order's SN, so a second tap
        // can arrive while the plug-in order is still pending.
        const QString xml = QStringLiteral("<upomp><merchantOrderId>%1</merchantOrderId></upomp>")
                                .arg(request.formValue("SN").value_or(QString()));
        return server::ApiReply::json(QJsonObject{{"result", 0}, {"xml", xml}}).delayed(300);
    });
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(kKinds[k].name);
        server.clearRequests();
        const qsizetype starts = devices->unionPay.starts().size();
        CashierViewController *cashier = kKinds[k].make("unionpay", "");
        navigation = new pf::NavigationController(cashier);
        navigation->setNavigationBarHidden(true);
        delegate->window()->rootViewController()->presentViewController(navigation, false);
        clock->advance(1);
        ASSERT_TRUE(driver().tap(cashier->payButton()));
        ASSERT_TRUE(testsupport::waitFor([&] { return !requestsTo("/1.0/pay/unionPay").isEmpty(); }));
        // A small clock step places the second tap while the delayed channel reply is still
        // pending.
        clock->advance(0.05);
        driver().tap(cashier->payButton());
        ASSERT_TRUE(testsupport::waitFor([&] { return devices->unionPay.starts().size() > starts; }));
        clock->advance(1);
        // Counts every POST other than the channel request as an order creation; exactly one must
        // have been sent.
        qsizetype orders = 0;
        for (const server::RecordedRequest &request : server.requests())
            orders += request.method == "POST" && request.path != "/1.0/pay/unionPay" ? 1 : 0;
        EXPECT_EQ(orders, 1);
        EXPECT_EQ(requestsTo("/1.0/pay/unionPay").size(), 1);
        EXPECT_EQ(devices->unionPay.starts().size(), starts + 1);
        // The plug-in pays the order the cashier holds.
        EXPECT_TRUE(devices->unionPay.starts().last().orderXml->contains(cashier->sn));
        delegate->window()->rootViewController()->dismissViewController(false);
        clock->advance(1);
    }
}

TEST_F(CashierRoadTest, TheBankListGrowsWhereItWasLaidOut)
{
    // tenpayWap shows the bank list, and the long address pushes it below 378.
    auto *cashier = static_cast<PropertyConfirmationViewController *>(kKinds[0].make("tenpayWap", ""));
    // A long address wraps, which moves everything below it down.
    cashier->address = "翠湖花园北区一期东门进入左转第三栋楼一单元一二零一室";
    navigation = new pf::NavigationController(cashier);
    navigation->setNavigationBarHidden(true);
    delegate->window()->rootViewController()->presentViewController(navigation, false);
    clock->advance(1);
    const QRectF before = cashier->bankList()->frame();
    EXPECT_GT(before.top(), 378);
    // Reporting the expanded height keeps the list's top where layout placed it, makes its height
    // that height plus 40 and ends the scroll content 10 below the list.
    cashier->tableViewHeight(BankListViewController::kExpandedHeight);
    const QRectF after = cashier->bankList()->frame();
    EXPECT_EQ(after.top(), before.top());
    EXPECT_EQ(after.height(), BankListViewController::kExpandedHeight + 40);
    EXPECT_EQ(cashier->scrollView()->contentSize().height(), after.bottom() + 10);
    screenshot("property-cashier-banklist-568");
}

TEST_F(CashierRoadTest, ThePluginsAnswerIsLoggedMasked)
{
    pf::LogCapture log;
    CashierViewController *cashier = pay(kKinds[0].make("alipayWap", ""));
    // Feeds a plug-in answer with a card number straight to the cashier; exactly one log line for
    // it must appear, and it must not contain the full number.
    cashier->returnWithResult("<upomp><respCode>0001</respCode><cardNo>6222020200001234</cardNo></upomp>");
    const QStringList lines = log.lines().filter("银联返回数据：");
    ASSERT_EQ(lines.size(), 1);
    EXPECT_FALSE(lines.first().contains("6222020200001234"));
}

TEST_F(CashierRoadTest, Screenshots)
{
    // Each screen height gets a screenshot of every cashier, with a 50 red packet on the
    // prepayment one.
    for (const int height : {480, 568}) {
        pf::Screen::setHeight(height);
        const struct {
            int kind;
            QString code;
            QString name;
        } shots[] = {{0, "unionpay", "property-cashier-unionpay"},
                     {0, "tenpayWap", "property-cashier-tenpay"},
                     {1, "weixinMobile", "prepay-cashier"},
                     {2, "tenpayWap", "parking-cashier"},
                     {3, "unionpay", "electricity-cashier"}};
        for (const auto &shot : shots) {
            CashierViewController *cashier = kKinds[shot.kind].make(shot.code, shot.kind == 1 ? "50" : "");
            navigation = new pf::NavigationController(cashier);
            navigation->setNavigationBarHidden(true);
            delegate->window()->rootViewController()->presentViewController(navigation, false);
            screenshot(QStringLiteral("%1-%2").arg(shot.name).arg(height));
            delegate->window()->rootViewController()->dismissViewController(false);
            clock->advance(1);
        }
    }
    // Resets the screen so later tests do not inherit the last height.
    pf::Screen::reset();
}

TEST(FeeOrderRoutes, TheServerDiscountsAsTheAppDoesWithItsOwnArithmetic)
{
    // Two implementations of one rule check each other; every cent up to 300 yuan and the factors of
    // the sample channels and a few others.
    pf::LogCapture quiet;
    for (const float factor : {0.98f, 0.95f, 0.9f, 0.88f, 1.0f}) {
        // Every cent from 0.01 to 300.00 for 0.98 and every seventh cent for the other factors.
        for (int cents = 1; cents <= 30000; cents += factor == 0.98f ? 1 : 7) {
            // Both functions get the same float fee and factor, so any difference comes from their
            // own arithmetic.
            const float fee = float(cents) / 100.0f;
            ASSERT_EQ(server::FeeOrderRoutes::discounted(fee, factor),
                      MoneyRules::countDiscountFee(fee, factor))
                << fee << " × " << factor;
        }
    }
}
