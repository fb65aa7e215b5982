// The web pages a resident reaches from the home screen, against the server program itself: while a page
// shows, its screen's title bar with the back arrow is seen over it; once the resident leaves, the window
// shows the home screen whole, with nothing of the page left on it. With the server stopped, a page that
// fails to load says so in the app's words, with no page of the engine's own, no blank screen and no
// spinner.
#include "app/community/neighbor/NeighborController.h"
#include "app/door/EntranceGuardController.h"
#include "app/home/HomeViewController.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHud.h"
#include "platform/web/WebSetup.h"
#include "platform/web/WebView.h"
#include "tests/support/ServerProgram.h"
#include "tests/window/ResidentWindowFixture.h"

#include <QPainter>
#include <QPointer>

namespace {

static testsupport::BeforeApplication prepareHomeWebPagesEngine([] { pf::prepareWebEngine(); });

// The title bar of every screen, in points: under the status bar, the back arrow at its left.
const QRectF kTitleBar(0, 20, 320, 44);
const QPointF kBackArrow(22, 42);

class HomeWebPagesFixture : public ResidentWindowFixture {
public:
    // 首页 → "+" → the list's row `row`.
    bool homeListRow(const QString &row)
    {
        if (!tapButtonAt(QPointF(295, 42), QStringLiteral("the title bar's \"+\"")))
            return false;
        settle();
        return tapCell(row, home()->view());
    }
    pf::WebView *help() { return homeListRow("使用帮助") ? pageOnTop() : nullptr; }
    pf::WebView *doorHubHelp()
    {
        if (!homeListRow("小区门禁"))
            return nullptr;
        QPointer<EntranceGuardController> hub = waitForTopOf<EntranceGuardController>(homeNavigation());
        return hub && tap(hub->helpBtn()) ? pageOnTop() : nullptr;
    }
    pf::WebView *notices() { return tapGridItem("社区公告") ? pageOnTop() : nullptr; }
    pf::WebView *neighbour()
    {
        if (!tapText("邻里"))
            return nullptr;
        settle();
        const QPointer<NeighborController> tab =
            dynamic_cast<NeighborController *>(frame()->navigationControllers().at(1)->topViewController());
        if (!tab || !waitUntil([&] { return tab && tab->webView() != nullptr; }))
            return nullptr;
        return tab->webView();
    }

protected:
    void beforeStart() override
    {
        ResidentWindowFixture::beforeStart();
        useServerProgram();
    }

    // The web view of the screen on top of the home stack, once it is there, settled; null when it does
    // not come or the settling ends it.
    pf::WebView *pageOnTop()
    {
        QPointer<pf::WebView> found;
        waitUntil([&] {
            pf::ViewController *screen = homeNavigation()->topViewController();
            for (pf::WebView *web : driver().findAll<pf::WebView>())
                if (screen != home() && web->isDescendantOf(screen->view()))
                    found = web;
            return found != nullptr;
        });
        settle();
        return found.data();
    }

    // The window as its scene draws it, without the engine's widgets over it.
    QImage sceneOnly() const
    {
        QImage image(host->viewport()->size(), QImage::Format_RGB32);
        QPainter painter(&image);
        host->render(&painter, QRectF(image.rect()), host->viewport()->rect());
        return image;
    }
    // How many pixels of `area` (points) the screen shows otherwise than the scene draws them.
    int shownOtherwise(const QImage &shot, const QRectF &area) const
    {
        const QImage scene = sceneOnly();
        const QRect pixels =
            host->viewportTransform().mapRect(area).toAlignedRect().intersected(scene.rect());
        int differing = 0;
        for (int y = pixels.top(); y <= pixels.bottom(); ++y)
            for (int x = pixels.left(); x <= pixels.right(); ++x)
                differing += !windowtest::near(shot.pixel(x, y), QColor(scene.pixel(x, y)), 24);
        return differing;
    }
    // Waits until the screen shows `area` as the scene draws it; answers the pixels still shown otherwise.
    int waitForSceneIn(const QRectF &area, const char *what)
    {
        int differing = 0;
        const QImage shot = windowtest::waitForPixels(*host, *clock, [&](const QImage &image) {
            differing = shownOtherwise(image, area);
            return differing == 0;
        });
        if (differing != 0)
            keepPicture(shot, QString::fromLatin1(what));
        return differing;
    }
};

// How many pixels of the top of the page are dark, as a page's text is.
int darkPagePixels(const pf::WindowHost &host, const QImage &shot, const pf::WebView *web)
{
    // The page's top under the title bar, whose title is dark too; its bottom may lie under a tab bar.
    const QRect frame = windowtest::pixelRect(host, web, 2).intersected(shot.rect());
    const int top = qMax(frame.top(), host.viewportTransform().map(kTitleBar.bottomLeft()).toPoint().y() + 2);
    const QRect area(frame.left(), top, frame.width(), frame.height() / 4);
    int dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            dark += qGray(shot.pixel(x, y)) < 110;
    return dark;
}

// One page: how the resident opens it from the home screen, and how the resident leaves it.
struct HomeWebPage {
    const char *name;
    pf::WebView *(HomeWebPagesFixture::*open)();
    int backArrows; // the back arrows that lead home; none: left by the home tab
};

void PrintTo(const HomeWebPage &page, std::ostream *out)
{
    *out << page.name;
}

class HomeWebPagesWindowTest : public HomeWebPagesFixture,
                               public testing::WithParamInterface<std::tuple<HomeWebPage, int>> {
protected:
    int screenHeight() const override { return std::get<1>(GetParam()); }
};

TEST_P(HomeWebPagesWindowTest, ThePageShowsUnderItsTitleBarAndLeavesTheHomeWhole)
{
    SKIP_WITHOUT_WINDOW_DISPLAY();
    const HomeWebPage page = std::get<0>(GetParam());
    showLoggedIn();
    if (HasFatalFailure())
        return;
    const QPointer<pf::WebView> web = (this->*page.open)();
    ASSERT_NE(web, nullptr);
    const QImage shown = windowtest::waitForPixels(
        *host, *clock, [&](const QImage &shot) { return web && darkPagePixels(*host, shot, web) > 150; });
    keepPicture(shown, QStringLiteral("home-%1").arg(QLatin1String(page.name)));
    ASSERT_NE(web, nullptr) << "the page's screen has gone";
    ASSERT_GT(darkPagePixels(*host, shown, web), 150) << "the page does not show";
    EXPECT_EQ(waitForSceneIn(kTitleBar, "title-bar-under-page"), 0) << "the page lies over its title bar";

    if (page.backArrows == 0) {
        ASSERT_TRUE(tapText("首页"));
    }
    for (int back = 0; back < page.backArrows; ++back) {
        const QPointer<pf::ViewController> leaving = homeNavigation()->topViewController();
        ASSERT_TRUE(tapButtonAt(kBackArrow, QStringLiteral("the back arrow")));
        ASSERT_TRUE(waitUntil([&] { return homeNavigation()->topViewController() != leaving; }))
            << "after the back arrow " << leaving->metaObject()->className() << " stays on top";
        settle();
    }
    settle();
    ASSERT_EQ(frame()->currentItemIndex(), 0);
    ASSERT_EQ(homeNavigation()->topViewController(), home());
    EXPECT_EQ(waitForSceneIn(pf::Screen::bounds(), "home-after-page"), 0) << "something of the page stays";
}

const HomeWebPage kHomeWebPages[] = {
    {"help", &HomeWebPagesFixture::help, 1},
    {"door_hub_help", &HomeWebPagesFixture::doorHubHelp, 2},
    {"notices", &HomeWebPagesFixture::notices, 1},
    {"neighbour", &HomeWebPagesFixture::neighbour, 0},
};

INSTANTIATE_TEST_SUITE_P(PagesOnBothHeights, HomeWebPagesWindowTest,
                         testing::Combine(testing::ValuesIn(kHomeWebPages), testing::Values(480, 568)),
                         [](const testing::TestParamInfo<std::tuple<HomeWebPage, int>> &info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::to_string(std::get<1>(info.param));
                         });

class FailedWebPageWindowTest;

// A page whose load fails with the server stopped: how the resident gets there, and what the app says.
struct FailedWebPage {
    const char *name;
    pf::WebView *(FailedWebPageWindowTest::*fail)();
    const char *message;
};

void PrintTo(const FailedWebPage &page, std::ostream *out)
{
    *out << page.name;
}

class FailedWebPageWindowTest : public HomeWebPagesFixture,
                                public testing::WithParamInterface<FailedWebPage> {
public:
    // The neighbour tab's page shown, then the server stopped and "刷新" tapped.
    pf::WebView *neighbourRefreshed()
    {
        const QPointer<pf::WebView> web = neighbour();
        if (!web || !waitUntil([&] { return web && !web->isLoading() && web->title() == "邻里圈"; }))
            return nullptr;
        settle();
        stopServerProgram();
        return tapText("刷新") ? web.data() : nullptr;
    }
    // The server stopped once the home showed its grid and its pictures, then 社区公告.
    pf::WebView *noticesStopped()
    {
        // The home's grid comes from the server.
        if (!waitUntil([&] { return driver().findByText("社区公告") != nullptr; }))
            return nullptr;
        stopServerProgram();
        settle();
        return notices();
    }

protected:
    int screenHeight() const override { return 568; }
};

TEST_P(FailedWebPageWindowTest, TheFailureIsSaidInTheAppsWordsOverNoPageOfTheEngine)
{
    SKIP_WITHOUT_WINDOW_DISPLAY();
    const FailedWebPage page = GetParam();
    showLoggedIn();
    if (HasFatalFailure())
        return;
    const QPointer<pf::WebView> web = (this->*page.fail)();
    ASSERT_NE(web, nullptr);
    EXPECT_EQ(waitForMark().toStdString(), page.message);
    // The message's dark box is seen in the middle of the window, over the page.
    const QRect middle = host->viewportTransform().mapRect(QRectF(100, 220, 120, 80)).toRect();
    const auto dark = [&](const QImage &shot) {
        int count = 0;
        for (int y = middle.top(); y <= middle.bottom(); ++y)
            for (int x = middle.left(); x <= middle.right(); ++x)
                count += qGray(shot.pixel(x, y)) < 70;
        return count;
    };
    const QImage said = windowtest::waitForPixels(
        *host, *clock, [&](const QImage &shot) { return dark(shot) > middle.width() * middle.height() / 2; });
    keepPicture(said, QStringLiteral("failed-%1").arg(QLatin1String(page.name)));
    EXPECT_GT(dark(said), middle.width() * middle.height() / 2) << "the message is not seen";
    ASSERT_TRUE(waitUntil([&] { return web && !web->isLoading(); }));

    const std::optional<QString> document = web->evaluateJavaScriptAndWait(
        "document.documentElement.outerHTML", testsupport::timeLeftMs(testsupport::kEngineWaitMs));
    ASSERT_TRUE(document.has_value());
    EXPECT_FALSE(document->contains("ERR_CONNECTION_REFUSED")) << "the engine's own page shows";
    // The screen stays whole around the page: its title bar, nothing spinning.
    EXPECT_EQ(waitForSceneIn(kTitleBar, "failed-title-bar"), 0);
    for (pf::ActivityIndicatorView *spinner : driver().findAll<pf::ActivityIndicatorView>())
        EXPECT_FALSE(spinner->isAnimating());
    settle(3);
    EXPECT_EQ(pf::ProgressHud::current(app->delegate().window()), nullptr) << "the message stays";
}

const FailedWebPage kFailedWebPages[] = {
    {"neighbour_refresh", &FailedWebPageWindowTest::neighbourRefreshed,
     "未能连接到服务器。\n请点击刷新按钮刷新"},
    {"notices", &FailedWebPageWindowTest::noticesStopped, "未能连接到服务器。"},
};

INSTANTIATE_TEST_SUITE_P(ServerStopped, FailedWebPageWindowTest, testing::ValuesIn(kFailedWebPages),
                         [](const testing::TestParamInfo<FailedWebPage> &info) { return info.param.name; });

} // namespace
