// Starts the app in a window on the X server that DISPLAY names, as the program shows it (a resident on the
// home screen, see HomeScene), pushes two web screens one after the other and prints, for each, the
// milliseconds from its push to its page painted in the window: "<first> <later>".
//
// "local" pushes the door help twice (a page of the bundle); "server" the in-app browser with the user
// agreement, then the privacy terms, of the local server whose origin follows, as the personal centre
// opens them. The first page is pushed a second after the window's first frame is on the screen, as a
// resident's first tap would come at the earliest, once no message is shown over the home screen.
//
// Painted means: from then on, at least half of the dark pixels that the page's frame (below the title bar)
// shows once everything has held still are on the screen, counting only pixels that were not dark before
// the push. The pixels are read from the X server's screen, so the page counts only once the window
// composes it; a flash of the window or the home screen's text sliding past does not count.
#include "PagePaintWatch.h"
#include "app/common/LocalData.h"
#include "app/door/EntranceHelpPage.h"
#include "app/home/HomeViewController.h"
#include "app/program/HalvioApp.h"
#include "app/shell/PVAppDelegate.h"
#include "app/shell/WebPages.h"
#include "bench/home/HomeScene.h"
#include "platform/foundation/ShutdownPoint.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScreenRegistry.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowHost.h"
#include "platform/web/WebSetup.h"

#include <QApplication>
#include <QScreen>
#include <QWindow>
#include <cstdio>
#include <optional>

namespace {

using Clock = PagePaintWatch::Clock;

double millisecondsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Runs the event loop until `done` or `seconds` have passed; answers `done()`.
bool runEventsUntil(const std::function<bool()> &done, double seconds)
{
    const Clock::time_point end =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    while (!done()) {
        if (Clock::now() >= end)
            return done();
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    }
    return true;
}

void runEventsFor(double seconds)
{
    runEventsUntil([] { return false; }, seconds);
}

std::unique_ptr<pf::ViewController> pageScreen(const QString &kind, const QString &origin, bool later)
{
    pf::ScreenRegistry &registry = pf::ScreenRegistry::shared();
    if (kind == QLatin1String("local"))
        return registry.create(EntranceHelpPage::kScreen);
    // As the personal centre opens them: in the in-app browser.
    if (later)
        return webpages::browser(QStringLiteral("隐私条款"), origin + QStringLiteral("/xieyiApp/protocol"));
    return webpages::browser(QStringLiteral("用户协议"), origin + QStringLiteral("/xieyiApp"));
}

// Pushes `screen` and answers the milliseconds to its page painted in `area`, once the area has held still
// for a while; none (with the reason on the error output) when nothing was painted.
std::optional<double> pushedToPainted(pf::NavigationController *stack,
                                      std::unique_ptr<pf::ViewController> screen, const QRect &area)
{
    PagePaintWatch watch(area);
    if (!runEventsUntil([&] { return !watch.ok() || !watch.looks().empty(); }, 10) || !watch.ok()) {
        std::fprintf(stderr, "webpage_app: the screen's pixels cannot be read\n");
        return std::nullopt;
    }
    const Clock::time_point pushed = Clock::now();
    stack->pushViewController(screen.release(), true);
    // Some text shown, and no change of more than a fiftieth of the ink for a second and a half.
    const int someText = area.width() * area.height() / 200;
    const auto still = [&] {
        const std::vector<PagePaintWatch::Look> looks = watch.looks();
        const Clock::time_point now = Clock::now();
        if (looks.empty() || looks.back().ink < someText)
            return false;
        const int last = looks.back().ink;
        Clock::time_point changed = pushed;
        for (const PagePaintWatch::Look &look : looks) {
            if (qAbs(look.ink - last) > qMax(50, last / 50))
                changed = look.at;
        }
        return millisecondsBetween(changed, now) >= 1500;
    };
    if (!runEventsUntil(still, 30) || !watch.ok()) {
        std::fprintf(stderr, "webpage_app: no page held still within 30 s\n");
        return std::nullopt;
    }
    const std::vector<PagePaintWatch::Look> looks = watch.looks();
    const int painted = looks.back().ink;
    // The first look since which the page has stayed painted: a flash of the window or the home screen's
    // text sliding past may count as much ink for a moment.
    std::optional<double> since;
    for (const PagePaintWatch::Look &look : looks) {
        if (look.at < pushed)
            continue;
        if (look.ink * 2 < painted)
            since.reset();
        else if (!since)
            since = millisecondsBetween(pushed, look.at);
    }
    return since;
}

} // namespace

int main(int argc, char **argv)
{
    pf::prepareWebEngineModule(QStringLiteral(HALVIO_WEBENGINE_MODULE));
    QApplication application(argc, argv);
    // Goes just before the application object: the shared owners' threads end while it still exists.
    pf::ShutdownPoint shutdownPoint;
    const QStringList arguments = QCoreApplication::arguments();
    const QString kind = arguments.value(1);
    const QString origin = arguments.value(2);
    if (kind != QLatin1String("local") && (kind != QLatin1String("server") || origin.isEmpty())) {
        std::fprintf(stderr, "usage: webpage_app local|server <origin>\n");
        return 2;
    }

    // Not a first run: the intro would lie over the home screen.
    LocalData::updateFlagOfHistoryRecord();
    HomeScene scene;
    HomeViewController *home = scene.home();
    if (!home || !home->navigationController())
        return 1;
    // The window as the program makes it: the phone's scale when the screen is tall enough, else less.
    constexpr int kTitleBarPixels = 40;
    const qreal scale = pf::WindowHost::fittedScale(pf::Screen::bounds().height(),
                                                    application.primaryScreen()->availableGeometry().height(),
                                                    kTitleBarPixels);
    pf::WindowHost host(scene.app->delegate().window(), scale);
    host.move(0, 0);
    host.show();
    // As the program: the engine starts once the first frame is on the screen.
    pf::startWebEngineWhenIdle(host.windowHandle());
    if (!runEventsUntil([&] { return host.windowHandle() && host.windowHandle()->isExposed(); }, 20)) {
        std::fprintf(stderr, "webpage_app: the window was not shown\n");
        return 1;
    }
    // The first frame on the screen: the X server's screen is black where no window has drawn.
    const auto drawn = [&] {
        const QImage shown = application.primaryScreen()->grabWindow(0, 0, 0, 8, 8).toImage();
        return !shown.isNull() && shown.pixelColor(4, 4) != QColor(Qt::black);
    };
    if (!runEventsUntil(drawn, 20)) {
        std::fprintf(stderr, "webpage_app: the window's first frame never showed\n");
        return 1;
    }
    // A resident's first tap comes a second after that at the earliest, and the start's failure message (the
    // API server leads nowhere) is gone by then, as it is not there with a server.
    const Clock::time_point shown = Clock::now();
    Clock::time_point hudSeen = shown;
    const auto firstTap = [&] {
        const Clock::time_point now = Clock::now();
        if (pf::ProgressHud::current(scene.app->delegate().window()))
            hudSeen = now;
        return millisecondsBetween(shown, now) >= 1000 && millisecondsBetween(hudSeen, now) >= 500;
    };
    if (!runEventsUntil(firstTap, 20)) {
        std::fprintf(stderr, "webpage_app: the start's message never went\n");
        return 1;
    }

    // The pages' frames, below the title bar, on the screen.
    constexpr qreal kTitleBarPoints = 64;
    const QRectF inPoints(0, kTitleBarPoints, pf::Screen::bounds().width(),
                          pf::Screen::bounds().height() - kTitleBarPoints);
    const QRect area = host.viewportTransform()
                           .mapRect(inPoints)
                           .toAlignedRect()
                           .translated(host.viewport()->mapToGlobal(QPoint(0, 0)))
                           .adjusted(2, 2, -2, -2);

    pf::NavigationController *stack = home->navigationController();
    const std::optional<double> first = pushedToPainted(stack, pageScreen(kind, origin, false), area);
    if (!first)
        return 1;
    stack->popViewController(false);
    runEventsFor(1.0);
    const std::optional<double> later = pushedToPainted(stack, pageScreen(kind, origin, true), area);
    if (!later)
        return 1;
    std::printf("%.1f %.1f\n", *first, *later);
    return 0;
}
