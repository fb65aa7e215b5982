/*
 * Drives the Tenpay web payment screen against pages served by the test API server and by a
 * separate server on another origin. Both payment result screens are registered under their names
 * as recorded pages, so a test can see which result the payment screen pushes and what order
 * number, type and model it handed over. The static helpers for the result screen, title and
 * address are checked directly. Loads are counted by a watcher made after each push, and a result
 * is looked for only after the page has read the last load. The last test pays sample orders
 * through the local gateway and saves a picture for each screen height.
 */
#include "app/common/TenpayGateway.h"
#include "app/webcontainer/TenWebPayViewController.h"
#include "app/webcontainer/WebScreens.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/ScreenRegistry.h"
#include "platform/web/WebSetup.h"
#include "tests/webcontainer/RecordedResultPage.h"
#include "tests/webcontainer/WebFixture.h"

// Registered to run before the application object is made, so the web engine is set up ahead of
// it.
static testsupport::BeforeApplication prepareTenWebPayEngine([] { pf::prepareWebEngine(); });

namespace {

// The finished page carries the close marker as an HTML comment; the order page has none, so
// loading it opens no result.
const QByteArray kFinished = "<html><body><h1>支付成功</h1><!-- lumora_iphone_close --></body></html>";
const QByteArray kOrder = "<html><body><h1>财付通安全支付</h1></body></html>";

class TenWebPayTest : public WebFixture {
protected:
    void SetUp() override
    {
        WebFixture::SetUp();
        // Only these two names are registered; the cart result's name is left out, so pushing that
        // screen shows nothing new.
        for (const QString name : {"PaySucceViewController", "PaySuccessViewController"})
            pf::ScreenRegistry::shared().add<RecordedResultPage>(name, false);
        gatewayPage("/gateway/done", kFinished);
        gatewayPage("/gateway/order", kOrder);
    }
    void TearDown() override
    {
        // Removed again so the shared registry is back as it was for later tests.
        for (const QString name : {"PaySucceViewController", "PaySuccessViewController"})
            pf::ScreenRegistry::shared().remove(name);
        WebFixture::TearDown();
    }

    // An unsigned page on the API server's origin, which is the gateway's unless a setting says otherwise.
    QString gatewayPage(const QString &path, const QByteArray &html)
    {
        server::ApiReply reply;
        reply.body = html;
        reply.contentType = "text/html; charset=utf-8";
        // Served without the signature check, so the gateway address needs no signature.
        server.onUnsigned("GET", path, [reply](const server::RecordedRequest &) { return reply; });
        return server.baseUrl() + path;
    }

    TenWebPayViewController *open(const QString &url, int payType = 1, const QString &strType = "2")
    {
        // The order number and channel are fixed, and the tests vary only payType and strType;
        // Loads is made after the push, so it counts from this page's first load.
        auto *page = new TenWebPayViewController;
        page->payUrl = url;
        page->payType = payType;
        page->SN = "WY201406010001";
        page->TenType = "1";
        page->strType = strType;
        navigation->pushViewController(page, false);
        loads = std::make_unique<Loads>(page->myWebView());
        return page;
    }

    // Waits for `count` loads and for the page to have read the last one.
    void waitForLoads(TenWebPayViewController *page, int count)
    {
        ASSERT_TRUE(loads->waitFor(count));
        // The script's answer is ignored; the round trip itself is what is waited on.
        run(page->myWebView(), "1");
    }

    int resultPages() const
    {
        int count = 0;
        // Counts recorded pages anywhere in the stack, not only the top one, so a second push
        // would give 2.
        for (pf::ViewController *screen : navigation->viewControllers())
            count += qobject_cast<RecordedResultPage *>(screen) != nullptr;
        return count;
    }

    std::unique_ptr<Loads> loads;
};

TEST_F(TenWebPayTest, TheOrderKindPicksTheResultPageAndTheChannelTheTitle)
{
    struct Case {
        int payType;
        const char *screen;
    } cases[] = {{1, "PaySucceViewController"},    {2, "PaySucceViewController"},
                 {4, "PaySucceViewController"},    {0, "PaySucceViewController"},
                 {8, "PaySucceViewController"},    {11, "PaySucceViewController"},
                 {9, "CartSucceedViewController"}, {10, "PaySuccessViewController"}};
    // Only 9 and 10 have screens of their own; every other type tried, 0 and 11 included, falls
    // back to PaySucceViewController.
    for (const Case &c : cases)
        EXPECT_EQ(TenWebPayViewController::resultScreenFor(c.payType), c.screen) << c.payType;
    EXPECT_EQ(TenWebPayViewController::titleFor("1"), "财付通快捷支付");
    // Matched as text: only exactly "1" is the quick channel, so "01" and the empty string get the
    // bank title.
    for (const QString other : {"2", "", "01"})
        EXPECT_EQ(TenWebPayViewController::titleFor(other), "财付通银行直连");

    // An address that does not parse is loaded percent-escaped whole.
    const QString good = "https://gateway.example/cgi-bin/wappayv2.0/wappay_gate.cgi?token_id=T1";
    EXPECT_EQ(TenWebPayViewController::addressFor(good), QUrl(good));
    for (const QString bad : {"https://gateway.example/a b", "https://gateway.example/支付"})
        EXPECT_EQ(TenWebPayViewController::addressFor(bad).toEncoded(), QUrl::toPercentEncoding(bad))
            << bad.toStdString();
}

TEST_F(TenWebPayTest, TheGatewaysMarkerOpensOneResultPageWithTheOrder)
{
    TenWebPayViewController *page = open(server.baseUrl() + "/gateway/order");
    waitForLoads(page, 1);
    EXPECT_EQ(resultPages(), 0);
    EXPECT_FALSE(page->activityIndicatorView()->isAnimating());

    run(page->myWebView(), "location.href = '/gateway/done'");
    waitForLoads(page, 2);
    // The result is pushed asynchronously, hence the wait; it carries the SN set in open, the
    // default strType "2" and model 0.
    ASSERT_TRUE(testsupport::waitFor([&] { return resultPages() == 1; }));
    auto *result = qobject_cast<RecordedResultPage *>(navigation->topViewController());
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->strOrderSN, "WY201406010001");
    EXPECT_EQ(result->strType, "2");
    EXPECT_EQ(result->model, 0);

    // The page loaded again (a reload) opens nothing more.
    page->myWebView()->reload();
    waitForLoads(page, 3);
    EXPECT_EQ(resultPages(), 1);
}

TEST_F(TenWebPayTest, AMarkerFromAnotherSiteCountsForNothing)
{
    // The marker counts only on the API server's origin: here the page holds it and still nothing
    // opens.
    ForeignPages foreign;
    foreign.add("done", kFinished);
    TenWebPayViewController *page = open(foreign.url("done"));
    waitForLoads(page, 1);
    EXPECT_TRUE(run(page->myWebView(), "document.documentElement.innerHTML").contains("lumora_iphone_close"));
    EXPECT_EQ(resultPages(), 0);
    EXPECT_FALSE(page->hasOpenedResult());
}

TEST_F(TenWebPayTest, TheElectricityPageGetsTheOrderAndAShopOrderOpensNothingYet)
{
    // Type 10 goes to PaySuccessViewController, which gets the order number but not the model, so
    // model stays at its -1 default.
    TenWebPayViewController *electricity = open(server.baseUrl() + "/gateway/done", 10);
    waitForLoads(electricity, 1);
    ASSERT_TRUE(testsupport::waitFor([&] { return resultPages() == 1; }));
    auto *result = qobject_cast<RecordedResultPage *>(navigation->topViewController());
    EXPECT_EQ(result->strOrderSN, "WY201406010001");
    EXPECT_EQ(result->model, -1);

    // qInstallMessageHandler takes a plain function pointer, so the lambda captures nothing and
    // reaches the list through a static pointer.
    static QStringList *sink;
    QStringList messages;
    sink = &messages;
    const auto previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &, const QString &message) { *sink << message; });
    TenWebPayViewController *shop = open(server.baseUrl() + "/gateway/done", 9);
    waitForLoads(shop, 1);
    // Restored before the checks, so the usual handler gets any later output.
    qInstallMessageHandler(previous);
    // The cart screen is not registered: the result still counts as opened, the payment screen
    // stays on top, and the missing screen's name shows once in the log.
    EXPECT_TRUE(shop->hasOpenedResult());
    EXPECT_EQ(navigation->topViewController(), shop);
    EXPECT_EQ(messages.filter("CartSucceedViewController").size(), 1);
}

TEST_F(TenWebPayTest, InterruptedAndCancelledLoadsAreQuietOtherFailuresAlerted)
{
    TenWebPayViewController *page = open(server.baseUrl() + "/gateway/order");
    waitForLoads(page, 1);
    // Code 102 and the cancelled code leave no alert with their text.
    for (const int code : {102, pf::WebView::kCancelled}) {
        emit page->myWebView()->didFailLoad(page->myWebView(),
                                            {code, QStringLiteral("加载中断 %1").arg(code), {}});
        EXPECT_EQ(driver().findByText(QStringLiteral("加载中断 %1").arg(code)), nullptr) << code;
    }
    // Any other failure, here cannot-connect, brings an alert after the clock moves on; its button
    // closes it and leaves the payment screen in place.
    emit page->myWebView()->didFailLoad(page->myWebView(),
                                        {pf::WebView::kCannotConnect, "无法连接服务器", {}});
    clock->advance(1);
    EXPECT_NE(driver().findByText("无法连接服务器"), nullptr);
    ASSERT_TRUE(driver().tapText("确定"));
    EXPECT_EQ(navigation->topViewController(), page);
}

TEST_F(TenWebPayTest, TheLocalGatewaysOrderPageOnBothHeights)
{
    ASSERT_TRUE(server.loadSamples(HALVIO_SAMPLE_DIR).error.isEmpty());
    logInOnServer();
    for (const int height : {480, 568}) {
        pf::Screen::setHeight(height);
        // The delegate, window and navigation are built again after the height is set, so the new
        // height applies to this round's screens.
        delegate = std::make_unique<PVAppDelegate>(*devices);
        navigation = new pf::NavigationController(new PVBaseViewController);
        navigation->setNavigationBarHidden(true);
        delegate->window()->setRootViewController(navigation);
        delegate->window()->makeKeyAndVisible();

        outcome = std::make_shared<Outcome>();
        // Each height pays its own order, and the page text is checked for that round's number.
        const QString sn = height == 480 ? "WY201406010001" : "WY201406010002";
        BaseHttpClient::httpPost("/1.0/pay/unionPay", {{"SN", sn}, {"paymentCode", "tenpayWap"}}, nullptr,
                                 suc(), failure());
        // The token_id in the unionPay reply builds the gateway address that is then opened.
        const QString token = finish().reply.toObject().value("token_id").toString();
        ASSERT_FALSE(token.isEmpty());
        TenWebPayViewController *page = open(TenpayGateway::payUrl(token));
        waitForLoads(page, 1);
        EXPECT_TRUE(run(page->myWebView(), "document.body.innerText").contains(sn));
        clock->advance(1);
        save(screenWithPage(page->myWebView()), QString("tenpay-gateway-%1.png").arg(height));
    }
}

} // namespace
