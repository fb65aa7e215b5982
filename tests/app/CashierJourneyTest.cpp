// Orders of the sample data paid as a resident pays them, against the local server: through the UnionPay
// stand-in, through the Tenpay gateway's pages (quick pay, and bank pay from the bank chooser) and through
// WeChat. Each payment that comes back ends on the result page showing what the server says.
#include "app/cashier/CashierScreens.h"
#include "app/cashier/banks/MobileBankCell.h"
#include "app/cashier/banks/MobileBankViewController.h"
#include "app/cashier/result/PaySucceViewController.h"
#include "app/cashier/tenpay/TenpayPage.h"
#include "app/cashier/unionpay/PayUtil.h"
#include "app/cashier/wechat/WeChatPayClient.h"
#include "app/common/TenpayGateway.h"
#include "app/shell/ScreenRequests.h"
#include "app/webcontainer/TenWebPayViewController.h"
#include "app/webcontainer/WebScreens.h"
#include "platform/device/StandInUnionPayPlugin.h"
#include "platform/device/StandInUnionPayScreen.h"
#include "platform/foundation/SettingsStore.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenRegistry.h"
#include "platform/ui/TableView.h"
#include "platform/web/WebSetup.h"
#include "platform/web/WebView.h"
#include "tests/app/PayPages.h"
#include "tests/shell/ShellFixture.h"

#include <QJsonArray>
#include <algorithm>

// A static registration, so pf::prepareWebEngine is queued during static initialisation, before
// any test runs.
static testsupport::BeforeApplication prepare([] { pf::prepareWebEngine(); });

namespace {

// What every cashier does once the order exists: asks for the channel, runs it, and opens the result
// page when the channel comes back paid.
class JourneyCashier : public BaseViewController, public pf::UnionPayPluginDelegate {
public:
    // Tag of the channel request. reponseDatas does not look at the tag it receives.
    static constexpr int kChannelTag = 1002;

    // Keeps the order number and code for the callbacks. "unionpay" goes through a PayUtil held as
    // a member, and replacing it destroys the previous one. Every other code posts the order to
    // /1.0/pay/unionPay, and the answer arrives in reponseDatas.
    void pay(const QString &sn, const QString &code)
    {
        m_sn = sn;
        m_code = code;
        if (code == QStringLiteral("unionpay"))
            m_payUtil = std::make_unique<PayUtil>(this, m_requests, sn, code);
        else
            addRequestOperation(QStringLiteral("/1.0/pay/unionPay"), {{"SN", sn}, {"paymentCode", code}},
                                kChannelTag, Post);
    }
    // "weixinMobile" hands the reply to WeChat. Any other code turns token_id into a gateway URL.
    // "tenpayWap" opens the Tenpay page with fixed figures (246.50 due, 10.00 of red packets). Any
    // other code opens the bank chooser for 128.00.
    void reponseDatas(const QJsonObject &data, int) override
    {
        if (m_code == QStringLiteral("weixinMobile")) {
            WeChatPayClient().goToWeChat(data);
        } else {
            const QString payUrl = TenpayGateway::payUrl(data.value("token_id").toString());
            if (m_code == QStringLiteral("tenpayWap")) {
                pushIfNavigated(TenpayPage::create({payUrl, 1, m_sn, "1", "1", "246.50", "246.50", "10.00"}));
            } else {
                pushIfNavigated(pf::ScreenRegistry::shared().create("MobileBankViewController",
                                                                    {{"payUrl", payUrl},
                                                                     {"SN", m_sn},
                                                                     {"payType", 1},
                                                                     {"TenType", "2"},
                                                                     {"strType", "1"},
                                                                     {"countPayStr", "128.00"}}));
            }
        }
    }
    // Only the result code "0000" opens the result page. Any other code leaves the cashier where
    // it is.
    void returnWithResult(const QString &result) override
    {
        if (PayUtil::getResCode(result) == QStringLiteral("0000"))
            pushIfNavigated(pf::ScreenRegistry::shared().create(
                "PaySucceViewController", {{"strOrderSN", m_sn}, {"strType", "1"}, {"model", 0}}));
    }

private:
    QString m_sn;
    QString m_code;
    ScreenRequests m_requests{this};
    std::unique_ptr<PayUtil> m_payUtil;
};

class CashierJourneyTest : public ShellFixture {
protected:
    // Samples must load without error, and the login is done on the server. A plain root screen is
    // shown, and the cashier is presented over it in its own stack without a bar.
    void SetUp() override
    {
        ShellFixture::SetUp();
        ASSERT_TRUE(server.loadSamples(HALVIO_SAMPLE_DIR).error.isEmpty());
        logInOnServer();
        registerWebScreens();
        registerCashierScreens();
        delegate->window()->setRootViewController(new pf::ViewController);
        delegate->window()->makeKeyAndVisible();
        cashier = new JourneyCashier;
        navigation = new pf::NavigationController(cashier);
        navigation->setNavigationBarHidden(true);
        delegate->window()->rootViewController()->presentViewController(navigation, false);
    }
    // Advances the virtual clock 10 s before the base teardown, so pending timers and replies run
    // out first.
    void TearDown() override
    {
        clock->advance(10);
        ShellFixture::TearDown();
    }

    // Same polling as in the other journeys, up to 15 s, but on this fixture's stack and without a
    // settle.
    template <class T> T *waitForTop()
    {
        T *top = nullptr;
        testsupport::waitFor(
            [&] {
                clock->advance(0.5);
                top = qobject_cast<T *>(navigation->topViewController());
                return top != nullptr;
            },
            15000);
        return top;
    }

    // The gateway's page once it shows `text`.
    TenWebPayViewController *gatewayShowing(const QString &text)
    {
        // Returns nullptr when the gateway page never shows `text`.
        auto *page = waitForTop<TenWebPayViewController>();
        return paypages::gatewayShows(page, text) ? page : nullptr;
    }

    // The result page once its status is drawn, with the texts of its rows.
    QStringList resultRows() { return paypages::resultRows(driver(), waitForTop<PayResultViewController>()); }

    // Each call starts a fresh Outcome, so a reply from an earlier request is not read. The result
    // is the status of the first entry in "info", or an empty string when a level is missing.
    QString statusOf(const QString &sn)
    {
        outcome = std::make_shared<Outcome>();
        BaseHttpClient::httpGet("/1.0/orderStatus?sn=" + sn, {}, nullptr, suc(), failure());
        return finish()
            .reply.toObject()
            .value("info")
            .toArray()
            .first()
            .toObject()
            .value("status")
            .toString();
    }

    JourneyCashier *cashier = nullptr;
    pf::NavigationController *navigation = nullptr;
};

TEST_F(CashierJourneyTest, UnionPayStandInPaysTheOrderAndTheResultShowsTheServersFigures)
{
    pf::SettingsStore::standard().setValue(pf::StandInUnionPayPlugin::kGatewaySetting,
                                           QString(server.baseUrl() + "/unionpay/gateway"));
    cashier->pay("WY201406010001", "unionpay");
    ASSERT_NE(waitForTop<pf::StandInUnionPayScreen>(), nullptr);
    // A second tap, and a cancel, while the gateway has not answered do nothing.
    ASSERT_TRUE(driver().tapText("确认支付"));
    ASSERT_TRUE(driver().tapText("确认支付"));
    ASSERT_TRUE(driver().tapText("取消"));
    const QStringList rows = resultRows();
    EXPECT_EQ(rows.value(0), "订单缴费成功 !");
    EXPECT_TRUE(rows.contains("实付金额：￥128.00元")) << rows.join('|').toStdString();
    EXPECT_EQ(statusOf("WY201406010001"), "1");
    const auto gatewayPosts = std::count_if(server.requests().begin(), server.requests().end(),
                                            [](const auto &r) { return r.path == "/unionpay/gateway"; });
    EXPECT_EQ(gatewayPosts, 1);
    int results = 0;
    for (pf::ViewController *screen : navigation->viewControllers())
        results += qobject_cast<PayResultViewController *>(screen) != nullptr;
    EXPECT_EQ(results, 1);
}

TEST_F(CashierJourneyTest, TenpayQuickPayThroughTheGatewaysPages)
{
    cashier->pay("WY201406010002", "tenpayWap");
    TenWebPayViewController *page = gatewayShowing("确认支付");
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(driver().visibleTexts().contains("财付通快捷支付"));
    // The quick-pay page's pay link is clicked directly in the web view.
    page->myWebView()->evaluateJavaScriptAndWait("document.querySelector('a.pay').click()");
    const QStringList rows = resultRows();
    EXPECT_EQ(rows.value(0), "订单缴费成功 !");
    EXPECT_TRUE(rows.contains("实付金额：￥246.50元")) << rows.join('|').toStdString();
    // The red-packet row shows the 10.00 passed to TenpayPage in reponseDatas.
    EXPECT_TRUE(rows.contains("红包使用金额：￥10.00元"));

    // Going back to the gateway's last page and loading it again opens no second result page.
    page->myWebView()->reload();
    // The wait is bounded by the engine timeout. One more second of virtual time lets any push
    // caused by the reload happen before counting.
    testsupport::waitFor([&] { return !page->myWebView()->isLoading(); }, testsupport::kEngineWaitMs);
    clock->advance(1);
    int results = 0;
    for (pf::ViewController *screen : navigation->viewControllers())
        results += qobject_cast<PayResultViewController *>(screen) != nullptr;
    EXPECT_EQ(results, 1);
}

TEST_F(CashierJourneyTest, BankPayFromTheChooserAndAFailedPaymentEndsOnTheFailureView)
{
    cashier->pay("WY201406010003", "tenpayBank");
    auto *chooser = waitForTop<MobileBankViewController>();
    ASSERT_NE(chooser, nullptr);
    ASSERT_TRUE(driver().tapText("储蓄卡"));
    ASSERT_TRUE(driver().tap(chooser->myTableView()->cellForRowAtIndexPath(pf::IndexPath::forRow(1, 0))));
    TenWebPayViewController *page = gatewayShowing("付款银行：");
    ASSERT_NE(page, nullptr);
    // The chooser appends the chosen bank's code, and paybind=0, to the gateway URL. Row 1's code
    // is read back from the chooser.
    EXPECT_TRUE(
        page->payUrl.endsWith("&bank_type=" + chooser->arrBankChuName.at(1).strBankCode + "&paybind=0"));
    EXPECT_TRUE(driver().visibleTexts().contains("财付通银行直连"));
    // The page's fail link sends back an unpaid result. The failure view lists exactly three rows,
    // and the server marks the order with status "96".
    page->myWebView()->evaluateJavaScriptAndWait("document.querySelector('a.fail').click()");
    const QStringList rows = resultRows();
    EXPECT_EQ(rows, (QStringList{"订单缴费失败 !", "订单编号 : WY201406010003", "订单类型 : 物业费"}));
    EXPECT_EQ(statusOf("WY201406010003"), "96");
}

TEST_F(CashierJourneyTest, WeChatIsAskedAndNoResultPageFollows)
{
    cashier->pay("TC201406010001", "weixinMobile");
    ASSERT_TRUE(testsupport::waitFor([&] { return !devices->weChat.payRequests().isEmpty(); }));
    EXPECT_FALSE(devices->weChat.payRequests().first().prepayId.isEmpty());
    clock->advance(2);
    EXPECT_EQ(navigation->topViewController(), cashier);
    EXPECT_EQ(statusOf("TC201406010001"), "0");
}

} // namespace
