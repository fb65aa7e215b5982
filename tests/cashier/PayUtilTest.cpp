#include "app/cashier/unionpay/PayUtil.h"

#include "app/cashier/road/CashierRoad.h"
#include "app/cashier/shop/PayWayViewController.h"
#include "platform/device/StandInUnionPayScreen.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/SettingsStore.h"
#include "platform/ui/Screen.h"
#include "tests/cashier/CashierFixture.h"

namespace {

class PayUtilTest : public CashierFixture {
protected:
    // Starts the bridge for `sn` and waits for the plug-in, or for the failure HUD.
    template <class T = TestCashier> T *payThroughPlugin(const QString &sn, const CashierRoad *road = nullptr)
    {
        T *cashier = presentCashier<T>();
        // The start count is read before the bridge exists, so the wait below only counts a start
        // made by this call, even when an earlier loop pass already recorded one.
        const qsizetype starts = devices->unionPay.starts().size();
        // Storing the bridge in cashier->payUtil keeps it alive as long as the cashier. A null
        // road is passed through and, as TheRoadNamesTheRequestAndTheOrderKey shows, is sent the
        // same way as the electricity road.
        cashier->payUtil = std::make_unique<PayUtil>(cashier, cashier->requests, sn, "unionpay", road);
        // Either event ends the wait. A new start means the order reached the plug-in, and a HUD
        // means the server turned it down. The wait's result is not checked here, so each caller
        // asserts the outcome it expects.
        testsupport::waitFor([&] { return devices->unionPay.starts().size() > starts || hud() != nullptr; });
        // One more virtual second lets work queued behind the start or the HUD run before the
        // caller looks.
        clock->advance(1);
        return cashier;
    }
};

} // namespace

// Each case pairs a server reply with the value orderXml must return. A reply without an "xml" key
// gives nullopt, while an empty "xml" stays an empty string, so a missing order can be told from
// an empty one.
TEST(PayUtil, OrderXmlWritesOutThreeEntitiesAndKeepsTheAmpersand)
{
    const struct {
        QJsonObject reply;
        std::optional<QString> xml;
    } cases[] = {
        {{{"xml", "&lt;a b=&quot;1&quot;&gt;R&amp;D&lt;/a&gt;"}}, "<a b=\"1\">R&amp;D</a>"},
        {{{"xml", "&amp;lt;"}}, "&amp;lt;"}, // "&amp;" stays, so "&amp;lt;" is not a bracket
        {{{"xml", "&quot;&gt;"}}, "\">"},
        {{{"xml", ""}}, ""},
        {{{"result", 0}}, std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PayUtil::orderXml(c.reply), c.xml);
}

// Traced through the cases: the tag name is matched case-sensitively ("RespCode" gives nullopt). A
// code holding a non-digit such as "0000x" gives nullopt, while empty content gives an empty code.
// With two elements the first one wins.
TEST(PayUtil, ResponseCodeIsTheFirstRespCodeElement)
{
    const struct {
        QString result;
        std::optional<QString> code;
    } cases[] = {
        {"<upomp><respCode>0000</respCode></upomp>", "0000"},
        {"<respCode>0001</respCode>", "0001"},
        {"<respCode></respCode>", ""},
        {"<RespCode>0000</RespCode>", std::nullopt},
        {"<respCode>0000x</respCode>", std::nullopt},
        {"<respCode>0001</respCode><respCode>0000</respCode>", "0001"},
        {"", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PayUtil::getResCode(c.result), c.code) << c.result.toStdString();
}

TEST_F(PayUtilTest, SeededOrderIsPaidThroughThePluginStandIn)
{
    pf::SettingsStore::standard().setValue(pf::StandInUnionPayPlugin::kGatewaySetting,
                                           QString(server.baseUrl() + "/unionpay/gateway"));
    // The capture is opened before the bridge starts so that it records the bridge's order log
    // line.
    pf::LogCapture log;
    TestCashier *cashier = payThroughPlugin("WY201406010001");

    const server::RecordedRequest request = server.requests().first();
    EXPECT_EQ(request.path, "/1.0/pay/unionPay");
    EXPECT_EQ(request.formValue("SN"), "WY201406010001");
    EXPECT_EQ(request.formValue("paymentCode"), "unionpay");
    ASSERT_EQ(devices->unionPay.starts().size(), 1);
    const auto &start = devices->unionPay.starts().first();
    EXPECT_EQ(start.mode, 0);
    EXPECT_TRUE(start.orderXml->contains("<merchantOrderId>WY201406010001</merchantOrderId>"));
    // The XML handed to the plug-in still carries "&amp;", in line with orderXml leaving that
    // entity escaped.
    EXPECT_TRUE(start.orderXml->contains("&amp;"));
    // The cashier itself is the plug-in's delegate, which is how the answer reaches
    // cashier->results after the confirm tap.
    EXPECT_EQ(start.delegate, cashier);
    // The order is logged, but not in full.
    const QStringList lines = log.lines().filter("=====\n");
    // Only lines carrying the marker are the order dump. There must be exactly one, and it must
    // leave out the order number.
    ASSERT_EQ(lines.size(), 1);
    EXPECT_FALSE(lines.first().contains("WY201406010001"));

    ASSERT_NE(dynamic_cast<pf::StandInUnionPayScreen *>(navigation->topViewController()), nullptr);
    EXPECT_TRUE(driver().visibleTexts().contains("订单号：WY201406010001"));
    driver().saveScreenshot(QStringLiteral(HALVIO_CASHIER_SCREENS_DIR "/unionpay-standin-568.png"));
    ASSERT_TRUE(driver().tapText("确认支付"));
    ASSERT_TRUE(testsupport::waitFor([&] { return !cashier->results.isEmpty(); }));
    EXPECT_EQ(PayUtil::getResCode(cashier->results.first()), "0000");
    // orderStatus asks the server about the order after the plug-in's answer. The expected status
    // and amount are those the test data gives this order once it is paid.
    const QJsonObject status = orderStatus("WY201406010001");
    EXPECT_EQ(status.value("status").toString(), "1");
    EXPECT_EQ(status.value("bank_pay").toString(), "128.00");
}

TEST_F(PayUtilTest, TheRoadNamesTheRequestAndTheOrderKey)
{
    const struct {
        const CashierRoad *road;
        const char *path;
        const char *key;
    } cases[] = {
        {nullptr, "/1.0/pay/unionPay", "SN"},
        {&CashierRoads::electricity(), "/1.0/pay/unionPay", "SN"},
        {&CashierRoads::shop(), "/1.0/payNew/unionPay", "pay_sn"},
    };
    for (const auto &c : cases) {
        // Requests are cleared on each pass so that first() is this pass's order request.
        server.clearRequests();
        payThroughPlugin("WY201406010001", c.road);
        ASSERT_FALSE(server.requests().isEmpty()) << c.path;
        const server::RecordedRequest request = server.requests().first();
        EXPECT_EQ(request.path, c.path);
        EXPECT_EQ(request.formValue(c.key), "WY201406010001") << c.path;
        EXPECT_EQ(request.formValue("paymentCode"), "unionpay");
        // Dismissing the presented cashier leaves the root free for the next pass's presentation.
        delegate->window()->rootViewController()->dismissViewController(false);
    }
}

TEST_F(PayUtilTest, TheShopsRoadAsksByPaySn)
{
    // The shop's own cashier, whose road pays by payment number.
    auto *shop = new PayWayViewController;
    shop->strSN = "SP201406010001";
    shop->strPay = "35.00";
    navigation = new pf::NavigationController(shop);
    navigation->setNavigationBarHidden(true);
    delegate->window()->rootViewController()->presentViewController(navigation, false);
    ASSERT_TRUE(testsupport::waitFor([&] { return !shop->arrPayList().isEmpty(); }));
    // Clearing after the channel list has loaded leaves only the requests caused by the tap.
    server.clearRequests();
    ASSERT_TRUE(driver().tap(shop->btnSure()));
    ASSERT_TRUE(testsupport::waitFor([&] { return !devices->unionPay.starts().isEmpty(); }));
    // The channel logos may still be loading: look for the pay request itself.
    const QList<server::RecordedRequest> pays = requestsTo("/1.0/payNew/unionPay");
    ASSERT_EQ(pays.size(), 1);
    // The key carries shop->sn, the number the cashier obtained, not the strSN it was handed.
    EXPECT_EQ(pays.first().formValue("pay_sn"), shop->sn);
    EXPECT_EQ(devices->unionPay.starts().size(), 1);
}

TEST_F(PayUtilTest, APaidOrderNeverReachesThePlugin)
{
    // The test data holds this number as paid or closed, so payThroughPlugin returns on the HUD
    // instead of a start.
    payThroughPlugin("WY201405010001");
    EXPECT_TRUE(devices->unionPay.starts().isEmpty());
    EXPECT_TRUE(testsupport::waitFor([&] { return hud() && hud()->text() == "订单已支付或已关闭"; }));
}

TEST(UnionPayStandInScreen, BothHeights)
{
    for (const int height : {480, 568}) {
        // Each height gets its own virtual scheduler, and the height is set before the plug-in and
        // window are built, so their layout uses it.
        pf::ScopedVirtualScheduler clock;
        pf::Screen::setHeight(height);
        pf::StandInUnionPayPlugin plugin;
        pf::Window window;
        window.setRootViewController(
            plugin.startPay(0,
                            "<upomp><merchantOrderId>WY201406010002</"
                            "merchantOrderId><merchantOrderAmt>246.50</merchantOrderAmt></upomp>",
                            nullptr));
        pf::TestDriver(&window).saveScreenshot(
            QStringLiteral(HALVIO_CASHIER_SCREENS_DIR "/unionpay-standin-%1.png").arg(height));
    }
    // The screen height is reset after the loop so later tests lay out at the default height.
    pf::Screen::reset();
}
