// Web pages in a real window: the engine's native widget shows each page exactly at its web view's frame,
// also when the screen holding it slid in and after a scroll moved it, and whatever lies over a page (a
// HUD, an alert) is seen over it.
#include "platform/ui/AlertView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "platform/web/WebSetup.h"
#include "platform/web/WebView.h"
#include "tests/window/WindowFixture.h"

#include <QWebEngineView>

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

TEST_F(WebPageWindowTest, APageShowsAfterAnEarlierPageOfTheWindowWasClosed)
{
    SKIP_WITHOUT_WINDOW_DISPLAY();
    pf::Window window;
    auto *navigation = new pf::NavigationController(new pf::ViewController);
    window.setRootViewController(navigation);
    pf::WindowHost host(&window, 1);
    ASSERT_TRUE(windowtest::showHost(host));
    // The first page of the window, shown, then closed with its screen; then the next one.
    for (int page = 0; page < 2; ++page) {
        SCOPED_TRACE(page);
        auto *screen = new pf::ViewController;
        auto *web = new pf::WebView(QRectF(20, 20, 280, 300));
        screen->view()->addSubview(web);
        web->loadHtml(solidWebPage());
        navigation->pushViewController(screen, true);
        EXPECT_EQ(settledColour(host, web).outside, 0);
        navigation->popViewController(true);
        clock->advance(1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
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

TEST_F(WebPageWindowTest, APageWhoseEdgesLieUnderBarsShowsBetweenThem)
{
    SKIP_WITHOUT_WINDOW_DISPLAY();
    pf::Window window;
    auto *root = new pf::ViewController;
    window.setRootViewController(root);
    window.makeKeyAndVisible();
    // As the neighbourhood tab lays them out: the page's last two points under the tab bar, and its first
    // three under the load's progress bar, which stays while the page loads and is drawn.
    auto *web = new pf::WebView(QRectF(0, 64, 320, 455));
    root->view()->addSubview(web);
    auto *bar = new pf::View(QRectF(0, 517, 320, 51));
    bar->setBackgroundColor(pf::Color::rgb255(0, 0, 255));
    root->view()->addSubview(bar);
    auto *progress = new pf::View(QRectF(0, 64, 320, 3));
    progress->setBackgroundColor(pf::Color::rgb255(0, 255, 0));
    root->view()->addSubview(progress);
    web->loadHtml(solidWebPage());
    pf::WindowHost host(&window, 1);
    ASSERT_TRUE(windowtest::showHost(host));

    const QRect page = QRect(0, 67, 320, 517 - 67).adjusted(2, 2, -2, -2);
    const QImage image = windowtest::waitForPixels(host, *clock, [&](const QImage &shot) {
        return windowtest::countColour(shot, page, kWebPageWindowColour).inside ==
               page.width() * page.height();
    });
    EXPECT_EQ(windowtest::countColour(image, page, kWebPageWindowColour).inside,
              page.width() * page.height());
    // Each bar is drawn over its edge of the page, whole.
    for (const auto &[view, colour] :
         {std::pair{bar, QColor(0, 0, 255)}, std::pair{progress, QColor(0, 255, 0)}}) {
        const QRect area = windowtest::pixelRect(host, view);
        EXPECT_EQ(windowtest::countColour(image, area, colour).inside, area.width() * area.height());
    }
}

// How many pixels of `area` are dark grey or black, as the HUD's box is, and how many are tinted by the
// page's magenta (the page itself, or the page under a dimming layer).
struct CoverCount {
    int dark = 0;
    int light = 0;
    int pageTinted = 0;
};
CoverCount coverCount(const QImage &image, const QRect &area)
{
    CoverCount count;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            count.dark += qRed(pixel) < 70 && qGreen(pixel) < 70 && qBlue(pixel) < 70;
            count.light += qRed(pixel) > 235 && qGreen(pixel) > 235 && qBlue(pixel) > 235;
            count.pageTinted += qRed(pixel) > qGreen(pixel) + 40 && qBlue(pixel) > qGreen(pixel) + 40;
        }
    }
    return count;
}

TEST_F(WebPageWindowTest, AHudAndAnAlertOverAPageAreSeenOverItAndThePageComesBackAfter)
{
    SKIP_WITHOUT_WINDOW_DISPLAY();
    pf::Window window;
    auto *root = new pf::ViewController;
    window.setRootViewController(root);
    window.makeKeyAndVisible();
    auto *web = new pf::WebView(QRectF(0, 64, 320, 504));
    root->view()->addSubview(web);
    web->loadHtml(solidWebPage());
    pf::WindowHost host(&window, 1);
    ASSERT_TRUE(windowtest::showHost(host));
    ASSERT_EQ(settledColour(host, web).outside, 0);
    const QRect page = windowtest::pixelRect(host, web, 2);

    // The HUD's dark box in the middle, the page around it.
    pf::ProgressHud::show(QStringLiteral("请稍候"), pf::ProgressHud::MaskType::Clear, &window);
    QImage image = windowtest::waitForPixels(
        host, *clock, [&](const QImage &shot) { return coverCount(shot, page).dark > 2000; });
    CoverCount count = coverCount(image, page);
    EXPECT_GT(count.dark, 2000);
    EXPECT_GT(count.pageTinted, page.width() * page.height() / 2);

    // An alert over both: its light box, and the page dimmed under its layer, never the page itself.
    auto *alert =
        new pf::AlertView(QString(), QStringLiteral("网络连接失败"), nullptr, QStringLiteral("确定"));
    alert->show(&window);
    image = windowtest::waitForPixels(
        host, *clock, [&](const QImage &shot) { return coverCount(shot, page).light > 2000; });
    count = coverCount(image, page);
    EXPECT_GT(count.light, 2000);
    EXPECT_EQ(windowtest::countColour(image, page, kWebPageWindowColour).inside, 0);
    EXPECT_GT(count.pageTinted, page.width() * page.height() / 2);

    // Both gone: the page is shown whole again, by the engine's widget.
    alert->dismissWithClickedButtonIndex(0, false);
    pf::ProgressHud::dismiss(&window);
    EXPECT_EQ(settledColour(host, web).outside, 0);
    EXPECT_NE(web->nativeView(), nullptr);
    EXPECT_TRUE(web->nativeView() && web->nativeView()->isVisible());
}

} // namespace
