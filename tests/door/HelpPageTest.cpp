// The help page opens from the hub's help button and shows the shipped page down to the bottom edge of
// either screen height.
#include "app/door/EntranceGuardController.h"
#include "app/door/help/EntranceHelpController.h"
#include "platform/ui/Button.h"
#include "platform/web/WebSetup.h"
#include "tests/door/DoorFixture.h"

// A static registration runs pf::prepareWebEngine before the application object is created, ahead
// of every test in this file.
static testsupport::BeforeApplication prepareDoorHelpEngine([] { pf::prepareWebEngine(); });

namespace {

class HelpPageTest : public DoorFixture {
protected:
    void SetUp() override
    {
        DoorFixture::SetUp();
        storeUser();
        registerDoorHelpScreen();
    }
    void TearDown() override
    {
        // The help screen's registration is removed before the fixture's teardown, which removes
        // only the tab root screen.
        pf::ScreenRegistry::shared().remove("EntranceHelpController");
        DoorFixture::TearDown();
    }
};

TEST_F(HelpPageTest, OpensFromTheHubWithTheShippedPageOnBothHeights)
{
    // Each pass calls useHeight, which builds a fresh delegate, window and tab frame for that
    // height before the hub is opened.
    for (const qreal height : {480.0, 568.0}) {
        SCOPED_TRACE(height);
        useHeight(height);
        auto *hub = open<EntranceGuardController>("EntranceGuardController");
        ASSERT_TRUE(hub);
        ASSERT_TRUE(driver().tap(hub->helpBtn()));
        clock->advance(1);
        auto *help = dynamic_cast<EntranceHelpController *>(navigation()->topViewController());
        ASSERT_TRUE(help);
        EXPECT_TRUE(driver().findByText("门禁帮助"));
        pf::WebView *page = help->myWebView();
        ASSERT_TRUE(page);
        // The web view spans from the top bar image's bottom to the screen's bottom edge. Its
        // bottom therefore equals the height under test, 480 or 568, and it is 320 points wide.
        EXPECT_EQ(page->frame().top(), help->topBarImageView()->frame().bottom());
        EXPECT_EQ(page->frame().bottom(), height);
        EXPECT_EQ(page->frame().width(), 320);
        // The engine loads asynchronously, so the page title is polled for up to kEngineWaitMs
        // before the first h2 is read.
        ASSERT_TRUE(
            testsupport::waitFor([page] { return page->title() == "门禁帮助"; }, testsupport::kEngineWaitMs));
        EXPECT_EQ(page->evaluateJavaScriptAndWait("document.querySelector('h2').textContent"), "扫码开门");
        EXPECT_TRUE(page->url().toString().endsWith("/help.html")) << page->url().toString().toStdString();
        saveShot("help-" + QString::number(int(height)));

        // backPressed returns to the hub, and popping to the root afterwards empties the tab for
        // the next height.
        help->backPressed(nullptr);
        clock->advance(1);
        EXPECT_EQ(navigation()->topViewController(), hub);
        navigation()->popToRootViewController(false);
        clock->advance(1);
    }
}

} // namespace
