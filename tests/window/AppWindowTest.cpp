// The app's own window on the test's X server, fitted to a 1280 × 1024 screen, after logging in: the tab
// bar, a title bar and the status bar's time show where their frames say, the neighbour tab shows its page
// at its web view's frame, and the wheel scrolls the personal centre's list.
#include "app/shell/PVBaseViewController.h"
#include "app/shell/tabbar/PVTabBar.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewRenderer.h"
#include "platform/web/WebSetup.h"
#include "platform/web/WebView.h"
#include "tests/app/HomeJourneyFixture.h"
#include "tests/window/WindowFixture.h"

#include <QSet>
#include <QWheelEvent>
#include <QtMath>

namespace {

static testsupport::BeforeApplication prepareAppWindowEngine([] { pf::prepareWebEngine(); });

// The mean difference, per channel, between `view` as the X server shows it in the host and the view
// drawn by itself at the host's scale: small only when the view is on screen where its frame says.
double appWindowDifference(const pf::WindowHost &host, const QImage &shot, pf::View *view)
{
    const QRect place = windowtest::pixelRect(host, view);
    const QImage own = pf::ViewRenderer::render(view, host.scale()).convertToFormat(QImage::Format_RGB32);
    const int width = qMin(own.width(), place.width()) - 2;
    const int height = qMin(own.height(), place.height()) - 2;
    if (width <= 0 || height <= 0 || !shot.rect().contains(place.adjusted(1, 1, -1, -1)))
        return 255;
    double sum = 0;
    for (int y = 1; y < height; ++y) {
        for (int x = 1; x < width; ++x) {
            const QRgb a = shot.pixel(place.x() + x, place.y() + y);
            const QRgb b = own.pixel(x, y);
            sum += qAbs(qRed(a) - qRed(b)) + qAbs(qGreen(a) - qGreen(b)) + qAbs(qBlue(a) - qBlue(b));
        }
    }
    return sum / (3.0 * (width - 1) * (height - 1));
}

class AppWindowTest : public HomeJourneyFixture {
protected:
    void TearDown() override
    {
        host.reset();
        HomeJourneyFixture::TearDown();
    }

    // Logs in and shows the app's window fitted to the display.
    void showLoggedIn()
    {
        app->launch();
        logIn();
        if (HasFatalFailure())
            return;
        const qreal scale =
            pf::WindowHost::fittedScale(pf::Screen::bounds().height(), windowtest::kDisplayHeight, 40);
        host = std::make_unique<pf::WindowHost>(app->delegate().window(), scale);
        ASSERT_TRUE(windowtest::showHost(*host));
    }
    QImage shot() const { return windowtest::grabHost(*host); }

    std::unique_ptr<pf::WindowHost> host;
};

TEST_F(AppWindowTest, TheFittedWindowShowsTheTabBarATitleBarAndTheTime)
{
    SKIP_WITHOUT_WINDOW_DISPLAY();
    showLoggedIn();
    if (HasFatalFailure())
        return;
    // 568 points at scale 2 are taller than the screen: the window takes the largest scale that fits.
    EXPECT_LT(host->scale(), 2.0);
    EXPECT_LE(host->frameGeometry().bottom(), windowtest::kDisplayHeight);
    EXPECT_EQ(host->height(), qCeil(568 * host->scale()));

    // The personal centre, whose title bar is the base screen's.
    frame()->selectedItemAtIndex(4);
    settle();
    auto *personal =
        dynamic_cast<PVBaseViewController *>(frame()->navigationControllers().at(4)->topViewController());
    ASSERT_NE(personal, nullptr);
    ASSERT_NE(personal->topBarImageView(), nullptr);
    pf::StatusBar *status = pf::StatusBar::of(app->delegate().window());
    ASSERT_NE(status, nullptr);
    const QImage image = windowtest::waitForPixels(*host, *clock, [&](const QImage &picture) {
        return appWindowDifference(*host, picture, frame()->tabBar()) < 12;
    });
    EXPECT_LT(appWindowDifference(*host, image, frame()->tabBar()), 12) << "tab bar";
    EXPECT_LT(appWindowDifference(*host, image, personal->topBarImageView()), 12) << "title bar";

    // The time is drawn in the middle of the status bar: without the bar, those pixels change.
    const QRect middle = windowtest::pixelRect(*host, status).adjusted(200, 0, -200, 0);
    status->setHidden(true);
    const QImage without = windowtest::waitForPixels(
        *host, *clock, [&](const QImage &picture) { return picture.copy(middle) != image.copy(middle); });
    status->setHidden(false);
    int changed = 0;
    for (int y = middle.top(); y <= middle.bottom(); ++y)
        for (int x = middle.left(); x <= middle.right(); ++x)
            changed += qGray(image.pixel(x, y)) != qGray(without.pixel(x, y));
    EXPECT_GT(changed, 40) << status->timeText().toStdString();
}

TEST_F(AppWindowTest, TheNeighbourTabShowsItsPageAtItsWebViewsFrame)
{
    SKIP_WITHOUT_WINDOW_DISPLAY();
    showLoggedIn();
    if (HasFatalFailure())
        return;
    frame()->selectedItemAtIndex(1);
    pf::WebView *web = nullptr;
    ASSERT_TRUE(testsupport::waitFor([&] {
        clock->advance(0.1);
        const auto views = driver().findAll<pf::WebView>();
        web = views.empty() ? nullptr : views.front();
        return web && !web->isLoading() && web->url().isValid();
    }));
    // The page draws inside the web view's frame (more than a blank area) and leaves the tab bar below
    // it as the tab bar draws itself.
    const QRect place = windowtest::pixelRect(*host, web, 2);
    const QImage image = windowtest::waitForPixels(*host, *clock, [&](const QImage &picture) {
        QSet<QRgb> colours;
        for (int y = place.top(); y < place.bottom(); y += 4)
            for (int x = place.left(); x < place.right(); x += 4)
                colours.insert(picture.pixel(x, y));
        return colours.size() > 3;
    });
    EXPECT_LT(appWindowDifference(*host, image, frame()->tabBar()), 12) << "tab bar";
}

TEST_F(AppWindowTest, TheWheelScrollsThePersonalCentresList)
{
    SKIP_WITHOUT_WINDOW_DISPLAY();
    showLoggedIn();
    if (HasFatalFailure())
        return;
    frame()->selectedItemAtIndex(4);
    settle();
    pf::TableView *list = driver().find<pf::TableView>();
    ASSERT_NE(list, nullptr);
    const QImage before = shot();
    const QPoint at = windowtest::pixelRect(*host, list).center();
    QWheelEvent wheel(at, host->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120 * 3), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(host->viewport(), &wheel);
    // Three notches towards the person: 120 points further down the list.
    EXPECT_EQ(list->contentOffset().y(), 120);
    const QImage after = windowtest::waitForPixels(*host, *clock, [&](const QImage &picture) {
        return picture.copy(windowtest::pixelRect(*host, list)) !=
               before.copy(windowtest::pixelRect(*host, list));
    });
    EXPECT_NE(after.copy(windowtest::pixelRect(*host, list)),
              before.copy(windowtest::pixelRect(*host, list)));
}

} // namespace
