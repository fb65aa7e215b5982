// Web pages in a real window: the engine's native widget shows each page exactly at its web view's frame,
// also when the screen holding it slid in and after a scroll moved it.
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "platform/web/WebSetup.h"
#include "platform/web/WebView.h"
#include "tests/window/WindowFixture.h"

namespace {

static testsupport::BeforeApplication prepareWebPageWindowEngine([] { pf::prepareWebEngine(); });

const QColor kWebPageWindowColour(255, 0, 255);

QString solidWebPage()
{
    return QStringLiteral("<html><body style='margin:0;background:%1'></body></html>")
        .arg(kWebPageWindowColour.name());
}

class WebPageWindowTest : public testing::Test {
protected:
    void TearDown() override { pf::Screen::reset(); }

    // Waits until the page's colour fills the view's frame, then answers how much of it lies inside and
    // outside the frame.
    windowtest::ColourCount settledColour(const pf::WindowHost &host, pf::WebView *web)
    {
        // Where the frame is now: a sliding screen moves it while this waits.
        const auto inside = [&] { return windowtest::pixelRect(host, web, 2); };
        const QImage image = windowtest::waitForPixels(host, *clock, [&](const QImage &shot) {
            return windowtest::countColour(shot, inside(), kWebPageWindowColour).inside ==
                   inside().width() * inside().height();
        });
        const QRect frame = windowtest::pixelRect(host, web).adjusted(-1, -1, 1, 1);
        const windowtest::ColourCount count = windowtest::countColour(image, frame, kWebPageWindowColour);
        EXPECT_GE(count.inside, inside().width() * inside().height());
        return count;
    }

    pf::ScopedVirtualScheduler clock;
};

TEST_F(WebPageWindowTest, APushedPageShowsAtItsFrameOnBothScreenHeights)
{
    SKIP_WITHOUT_WINDOW_DISPLAY();
    for (const qreal height : {480.0, 568.0}) {
        SCOPED_TRACE(height);
        pf::Screen::setHeight(height);
        pf::Window window;
        auto *navigation = new pf::NavigationController(new pf::ViewController);
        window.setRootViewController(navigation);
        // At the scale the program gives it on this screen.
        pf::WindowHost host(&window, pf::WindowHost::fittedScale(height, windowtest::kDisplayHeight, 40));
        ASSERT_TRUE(windowtest::showHost(host));

        auto *screen = new pf::ViewController;
        auto *web = new pf::WebView(QRectF(20, 90, 280, height - 180));
        screen->view()->addSubview(web);
        web->loadHtml(solidWebPage());
        // The screen slides in from the right; the page must end where its view ends.
        navigation->pushViewController(screen, true);
        EXPECT_EQ(settledColour(host, web).outside, 0);
    }
}

TEST_F(WebPageWindowTest, APageInAScrolledListFollowsTheScroll)
{
    SKIP_WITHOUT_WINDOW_DISPLAY();
    pf::Window window;
    auto *root = new pf::ViewController;
    window.setRootViewController(root);
    auto *scroll = new pf::ScrollView(QRectF(0, 0, 320, 568));
    scroll->setContentSize(QSizeF(320, 1200));
    root->view()->addSubview(scroll);
    auto *web = new pf::WebView(QRectF(40, 300, 240, 200));
    scroll->addSubview(web);
    web->loadHtml(solidWebPage());
    pf::WindowHost host(&window);
    ASSERT_TRUE(windowtest::showHost(host));
    EXPECT_EQ(settledColour(host, web).outside, 0);

    scroll->setContentOffset(QPointF(0, 150));
    EXPECT_EQ(settledColour(host, web).outside, 0);
}

} // namespace
