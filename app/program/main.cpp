// halvio: the residents' app. With a display it opens a 320 × 568-point window at scale 2 (less when the
// screen is not tall enough, or as --window-scale says); without one (or with --screenshots) it renders
// its first screens to PNG files and exits. SIGTERM and SIGINT end either mode as a quit does.
#include "app/program/AppConfig.h"
#include "app/program/HalvioApp.h"
#include "app/program/RunFolder.h"
#include "app/program/ScreenshotTour.h"
#include "app/program/Termination.h"
#include "app/shell/PVAppDelegate.h"
#include "platform/foundation/SettingsStore.h"
#include "platform/foundation/ShutdownPoint.h"
#include "platform/ui/Screen.h"
#include "platform/ui/WindowHost.h"
#include "platform/web/WebSetup.h"
#include "platform/web/WebView.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <cstdio>
#include <optional>

namespace {

bool hasDisplay()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform == "offscreen" || platform == "minimal")
        return false;
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

} // namespace

int main(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const bool window = hasDisplay() && !arguments.contains(QStringLiteral("--screenshots")) &&
                        !std::any_of(arguments.begin(), arguments.end(), [](const QString &a) {
                            return a.startsWith(QStringLiteral("--screenshots="));
                        });
    // Before anything worth cleaning up exists: a SIGTERM or SIGINT from here on ends the run in order.
    Termination::installHandlers();
    RunFolder::removeLeftovers();
    // Without a window the app shows its first screens, so it starts as on a first run: its settings,
    // credentials and cache live in a folder of their own for this run.
    std::optional<RunFolder> firstRun;
    if (!window) {
        firstRun.emplace();
        if (!firstRun->isValid()) {
            std::fprintf(stderr, "halvio: cannot make a data folder for this run\n");
            return 1;
        }
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("XDG_DATA_HOME", firstRun->path().toUtf8());
        qputenv("XDG_CACHE_HOME", firstRun->path().toUtf8());
    }

    pf::prepareWebEngineModule(QStringLiteral(HALVIO_WEBENGINE_MODULE));
    QApplication application(argc, argv);
    // Made right after the application object, so it goes just before it: everything below is gone by
    // then, and what lives for the whole run (the shared picture loader, the scheduler's queues) ends
    // here while the application object still exists.
    pf::ShutdownPoint shutdownPoint;
    QApplication::setApplicationName(QStringLiteral("halvio"));

    AppConfig config;
    QString error;
    if (!AppConfig::parse(arguments, &config, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return arguments.contains(QStringLiteral("--help")) || arguments.contains(QStringLiteral("-h")) ? 0
                                                                                                        : 2;
    }
    config.apply();

    Termination termination;
    HalvioApp app(config);
    // What the app holds goes to disk when it ends, however it was asked to.
    const auto saveAll = [&app] {
        app.delegate().applicationWillTerminate();
        pf::SettingsStore::standard().synchronize();
    };
    app.launch();

    if (!window) {
        // The pictures show web pages as the window would.
        pf::WebView::setDrawsWithoutDesktopWindow(true);
        const QString folder = config.screenshotsDir.isEmpty()
                                   ? QDir::currentPath() + QStringLiteral("/halvio-screens")
                                   : config.screenshotsDir;
        ScreenshotTour tour(app, folder);
        QObject::connect(&termination, &Termination::requested, &application, [&tour] { tour.stop(); });
        if (termination.signal() != 0)
            tour.stop();
        const QStringList files = tour.run(QStringLiteral("13800138000"), QStringLiteral("demo1234"));
        saveAll();
        for (const QString &file : files)
            std::printf("%s\n", qPrintable(file));
        if (!tour.error().isEmpty()) {
            std::fprintf(stderr, "halvio: %s\n", qPrintable(tour.error()));
            return 1;
        }
        return 0;
    }

    // The phone's scale when the screen is tall enough for the window and the window manager's title
    // bar, else the largest that fits: the window must never reach below the screen.
    constexpr int kTitleBarPixels = 40;
    const qreal scale = config.windowScale > 0
                            ? config.windowScale
                            : pf::WindowHost::fittedScale(
                                  pf::Screen::bounds().height(),
                                  application.primaryScreen()->availableGeometry().height(), kTitleBarPixels);
    pf::WindowHost host(app.delegate().window(), scale);
    host.setWindowTitle(QStringLiteral("Halvio"));
    host.show();
    // Once the first frame is on the screen, the engine starts while nothing else runs, so that the first
    // page does not wait for it.
    pf::startWebEngineWhenIdle(host.windowHandle());
    QObject::connect(&application, &QGuiApplication::applicationStateChanged, &application,
                     [&app, background = false](Qt::ApplicationState state) mutable {
                         if (state == Qt::ApplicationActive && background) {
                             background = false;
                             app.delegate().applicationWillEnterForeground();
                         } else if (state != Qt::ApplicationActive && !background) {
                             background = true;
                             app.delegate().applicationDidEnterBackground();
                         }
                     });
    QObject::connect(&termination, &Termination::requested, &application, &QCoreApplication::quit);
    const int status = termination.signal() != 0 ? 0 : application.exec();
    saveAll();
    return status;
}
