// Addresses the server hands over open in the web container only as web pages: a home item's "url" and a
// merchant's web site that name a file or a script open the container empty.
#include "app/home/HomeItemOpener.h"
#include "app/merchants/CardDetailView.h"
#include "app/merchants/records/BizCardInfo.h"
#include "app/merchants/records/BusInfo.h"
#include "app/merchants/records/CardInfo.h"
#include "app/webcontainer/AgreementController.h"
#include "app/webcontainer/PVWebView.h"
#include "app/webcontainer/PVWebViewController.h"
#include "tests/app/HomeJourneyFixture.h"

namespace {

class WebSchemesJourneyTest : public HomeJourneyFixture {};

} // namespace

// Each address goes through both routes in turn. First it opens as a home-grid item with act
// "url", then as a merchant card's web site. Either way the web page must be pushed and still hold
// an empty URL.
TEST_F(WebSchemesJourneyTest, FileAndScriptAddressesFromTheServerLoadNothing)
{
    app->launch();
    logIn();
    // logIn reports through gtest assertions, so a fatal failure there ends the test before
    // anything is opened.
    if (HasFatalFailure())
        return;
    for (const char *address : {"file:///etc/passwd", "javascript:alert(document.cookie)"}) {
        SCOPED_TRACE(address);
        const QJsonObject item{{"act", "url"}, {"url", address}, {"title", "活动"}};
        // A true return only says the item was handled; the pushed web controller is still awaited
        // below so that the URL check has a page to look at.
        ASSERT_TRUE(HomeItemOpener::open(item, home(), HomeItemOpener::kGrid));
        auto *page = waitForTop<PVWebViewController>();
        ASSERT_TRUE(page);
        EXPECT_TRUE(page->webview()->url().isEmpty());
        // Popping without animation and settling leaves home on top again, so the next waitForTop
        // sees only the controller the merchant route pushes.
        homeNavigation()->popViewController(false);
        settle();

        const QJsonObject shop{{"bid", "30001"}, {"name", "金桂咖啡"}, {"website", address}};
        // The card, business and biz-card records all carry bid 30001, which ties the card to the
        // shop record holding the address under test.
        auto *detail = new CardDetailView(
            QRectF(0, 64, 320, 416), homeNavigation(),
            std::make_shared<CardInfo>(CardInfo::initWithDic({{"cardid", "20001"}, {"bid", "30001"}})),
            std::make_shared<BusInfo>(BusInfo::initWithDic(shop)),
            std::make_shared<BizCardInfo>(BizCardInfo::initWithDic({{"bid", "30001"}})), true, {});
        home()->view()->addSubview(detail);
        detail->goToWeb();
        auto *site = waitForTop<AgreementController>();
        ASSERT_TRUE(site);
        EXPECT_TRUE(site->webView()->url().isEmpty());
        homeNavigation()->popViewController(false);
        // The test created the detail view and added it to home's view, so it deletes it itself
        // once the page above it is popped.
        delete detail;
        settle();
    }
}
