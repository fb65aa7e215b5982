/*
 * Checks AgreementController, a screen that shows one web page under a title bar, with a spinner,
 * a back button and a button to open the page in the system browser. Agreement::open builds the
 * screen, pushes it without animation and attaches a fresh Loads counter to its web view, so waits
 * count only that screen's loads. Pages come from ForeignPages on their own port, apart from the
 * fixture's server, which serves the default policy page. Settings keys switch the policy and QR
 * payment addresses.
 */
#include "app/webcontainer/AgreementController.h"

#include "app/webcontainer/WebAddresses.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/web/WebSetup.h"
#include "tests/webcontainer/WebFixture.h"

#include <QTcpServer>

static testsupport::BeforeApplication prepareAgreementControllerEngine([] { pf::prepareWebEngine(); });

class Agreement : public WebFixture {
protected:
    // A null address or title leaves the controller's own default in place; the shop flag is set
    // on every call.
    AgreementController *open(const QString &address, const QString &title = QString(), bool shop = false)
    {
        auto *screen = new AgreementController;
        if (!address.isNull())
            screen->setWebsiteStr(address);
        if (!title.isNull())
            screen->setNavTitle(title);
        screen->setIsShop(shop);
        navigation->pushViewController(screen, false);
        loads = std::make_unique<Loads>(screen->webView());
        return screen;
    }

    ForeignPages pages;
    std::unique_ptr<Loads> loads;
};

TEST_F(Agreement, AddressWithoutSchemeIsOpenedOverHttpWithTheSpinnerTurningWhileItLoads)
{
    pages.add("receipt", "<title>小票</title><p>合计 12.00</p>");
    AgreementController *screen = open(QStringLiteral("127.0.0.1:%1/receipt").arg(pages.port()), "小票");
    EXPECT_EQ(screen->lblTitle()->text(), QStringLiteral("小票"));
    // The spinner turns while the load is under way and stops once it finishes.
    ASSERT_TRUE(
        testsupport::waitFor([&] { return screen->loading()->isAnimating(); }, testsupport::kEngineWaitMs));
    ASSERT_TRUE(loads->waitFor(1));
    EXPECT_FALSE(screen->loading()->isAnimating());
    EXPECT_EQ(screen->webView()->url(), QUrl(pages.url("receipt")));
    EXPECT_EQ(screen->webView()->title(), QStringLiteral("小票"));
    EXPECT_FALSE(screen->btnOpenSafari()->isHidden());
    EXPECT_TRUE(screen->webControls()->isHidden());

    const struct {
        const char *given;
        const char *opened;
    } addresses[] = {{"www.example.com/shop?id=1", "http://www.example.com/shop?id=1"},
                     {"http://www.example.com/a", "http://www.example.com/a"},
                     {"https://www.example.com/a", "https://www.example.com/a"},
                     {"HTTPS://www.example.com/a", "HTTPS://www.example.com/a"},
                     {"localhost:8080/a", "http://localhost:8080/a"}};
    for (const auto &a : addresses)
        EXPECT_EQ(AgreementController::pageAddress(QString::fromLatin1(a.given)),
                  QString::fromLatin1(a.opened));
}

TEST_F(Agreement, WithoutAnAddressThePolicyPageOpensUnderItsTitle)
{
    // Without an address the title is the fixed policy title, whatever title was passed.
    AgreementController *screen = open(QString(), "ignored");
    EXPECT_EQ(screen->lblTitle()->text(), QStringLiteral("协议"));
    ASSERT_TRUE(loads->waitFor(1));
    EXPECT_EQ(screen->webView()->url(), QUrl(server.baseUrl() + "/xieyiApp/protocol"));

    // The deployment's address, when it sets one.
    pages.add("policy", "<title>policy</title>");
    // Once the deployment sets kPolicyPageKey, the screen loads that address instead.
    settings.setValue(WebAddresses::kPolicyPageKey, pages.url("policy"));
    screen = open(QString());
    ASSERT_TRUE(loads->waitFor(1));
    EXPECT_EQ(screen->webView()->url(), QUrl(pages.url("policy")));
    EXPECT_TRUE(driver().findByText(QStringLiteral("协议")));
}

TEST_F(Agreement, ShopAndQrPaymentPagesHideTheBrowserButton)
{
    pages.add("shop", "<title>店铺</title>");
    AgreementController *shop = open(pages.url("shop"), "店铺", true);
    // In shop mode the back button reads 关闭 and the browser button is hidden.
    EXPECT_EQ(shop->btnBack()->currentTitle(), QStringLiteral("关闭"));
    EXPECT_TRUE(shop->btnOpenSafari()->isHidden());
    ASSERT_TRUE(driver().tapText(QStringLiteral("关闭")));
    // Advancing the clock lets the pop animation finish before the controllers are counted.
    clock->advance(1);
    EXPECT_EQ(navigation->viewControllers().size(), 1u);

    settings.setValue(WebAddresses::kQrPayPageKey, pages.url("qrpay"));
    // The QR payment page is recognised from the configured address even with a query added, and
    // its own title replaces the one passed in.
    AgreementController *pay = open(pages.url("qrpay") + "?sid=9&uid=10001", "收款", true);
    EXPECT_EQ(pay->lblTitle()->text(), QStringLiteral("二维码收款"));
    EXPECT_TRUE(pay->btnOpenSafari()->isHidden());
    // The payment page keeps its ordinary back button although it was opened in shop mode.
    EXPECT_NE(pay->btnBack()->currentTitle(), QStringLiteral("关闭"));
}

TEST_F(Agreement, OpensTheCurrentPageInTheSystemBrowser)
{
    pages.add("card", "<title>会员卡</title>");
    AgreementController *screen = open(pages.url("card"), "会员卡");
    ASSERT_TRUE(loads->waitFor(1));
    ASSERT_TRUE(driver().tap(screen->btnOpenSafari()));
    clock->advance(1);
    // The browser button first asks for confirmation in an alert.
    EXPECT_TRUE(driver().findByText(QStringLiteral("提示")));
    ASSERT_TRUE(driver().tapText(QStringLiteral("在safari中打开")));
    clock->advance(1);
    // Confirming opens the currently loaded address once; cancelling the second time opens nothing
    // more.
    EXPECT_EQ(devices->device.openedUrls(), QList<QUrl>{QUrl(pages.url("card"))});

    ASSERT_TRUE(driver().tap(screen->btnOpenSafari()));
    clock->advance(1);
    ASSERT_TRUE(driver().tapText(QStringLiteral("取消")));
    EXPECT_EQ(devices->device.openedUrls().size(), 1);
}

TEST_F(Agreement, ACancelledLoadKeepsTheSpinnerUntilTheNextPageFinishes)
{
    QTcpServer silent; // takes the connection and never answers
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    AgreementController *screen = open(QStringLiteral("http://127.0.0.1:%1/slow").arg(silent.serverPort()));
    ASSERT_TRUE(
        testsupport::waitFor([&] { return screen->loading()->isAnimating(); }, testsupport::kEngineWaitMs));

    pages.add("next", "<title>next</title>");
    // Heard after the screen has heard it.
    pf::WebError cancelled;
    bool spinningWhenCancelled = false;
    QObject context;
    QObject::connect(screen->webView(), &pf::WebView::didFailLoad, &context,
                     [&](pf::WebView *, const pf::WebError &error) {
                         cancelled = error;
                         spinningWhenCancelled = screen->loading()->isAnimating();
                     });
    // Loading the next page replaces the hanging one, which then fails with kCancelled.
    screen->webView()->loadUrl(QUrl(pages.url("next")));
    ASSERT_TRUE(testsupport::waitFor(
        [&] { return screen->webView()->title() == "next" && !screen->webView()->isLoading(); }, 15000));
    EXPECT_EQ(cancelled.code, pf::WebView::kCancelled);
    // The spinner is still turning when the cancel arrives, so a cancelled load does not stop it;
    // the finished next page does.
    EXPECT_TRUE(spinningWhenCancelled);
    EXPECT_FALSE(screen->loading()->isAnimating());
}
