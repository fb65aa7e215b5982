#include "app/program/ScreenshotTour.h"

#include "app/common/LMUserDetail.h"
#include "app/program/HalvioApp.h"
#include "app/shell/PVAppDelegate.h"
#include "app/shell/intro/UserIntroView.h"
#include "app/shell/tabbar/PVTabBarViewController.h"
#include "platform/ui/ProgressHud.h"
#include "platform/ui/TestDriver.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "platform/web/WebView.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEvent>
#include <QEventLoop>
#include <QThread>

ScreenshotTour::ScreenshotTour(HalvioApp &app, const QString &folder) : m_app(app), m_folder(folder) {}

bool ScreenshotTour::waitUntil(const std::function<bool()> &condition, int milliseconds)
{
    QDeadlineTimer deadline(milliseconds);
    while (!condition()) {
        if (m_stopped || deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // The tour runs before the event loop does, so it deletes what was let go (a dismissed screen
        // with its camera session) as the loop would.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(5);
    }
    return true;
}

void ScreenshotTour::settle(int milliseconds)
{
    waitUntil([] { return false; }, milliseconds);
}

void ScreenshotTour::stop()
{
    m_stopped = true;
}

void ScreenshotTour::save(const QString &name)
{
    if (m_stopped)
        return;
    // The web pages on screen are rendered by their engine in its own time: wait (a while at most) until
    // each one has loaded, then give it a moment to draw.
    waitUntil(
        [this] {
            for (pf::WebView *web : pf::TestDriver(m_app.delegate().window()).findAll<pf::WebView>()) {
                if (web->isVisibleOnScreen() && web->isLoading())
                    return false;
            }
            return true;
        },
        8000);
    settle(500);
    if (m_stopped)
        return;
    const QString path = m_folder + QLatin1Char('/') + name;
    if (pf::TestDriver(m_app.delegate().window()).saveScreenshot(path))
        m_written << path;
}

QStringList ScreenshotTour::run(const QString &mobile, const QString &password)
{
    QDir().mkpath(m_folder);
    PVAppDelegate &app = m_app.delegate();
    pf::TestDriver driver(app.window());
    settle(800);
    save(QStringLiteral("01-start.png"));

    if (UserIntroView *intro = app.introView()) {
        const QRectF frame = intro->frame();
        const qreal y = frame.height() / 2;
        for (int page = 0; page < 3; ++page) {
            driver.drag(QPointF(frame.width() - 20, y), QPointF(20, y), 8, 0.016);
            settle(600);
        }
        // Past the last picture, slowly enough to pull its edge.
        driver.drag(QPointF(frame.width() - 20, y), QPointF(40, y), 12, 0.05);
        settle(600);
        save(QStringLiteral("02-login.png"));
    }

    const auto fields = driver.findAll<pf::TextField>();
    if (fields.size() < 2) {
        m_error = QStringLiteral("no log-in form on screen");
        return m_written;
    }
    driver.typeText(fields[0], mobile);
    driver.typeText(fields[1], password);
    app.window()->endEditing(true);
    save(QStringLiteral("03-login-filled.png"));
    if (!driver.tapText(QStringLiteral("登录"))) {
        m_error = QStringLiteral("the log-in button did not take the tap");
        return m_written;
    }
    if (!waitUntil(
            [&] { return LMUserDetail::isLogin() && !app.tabBarViewController()->presentedViewController(); },
            10000)) {
        m_error = QStringLiteral("the log-in did not finish");
        save(QStringLiteral("04-login-failed.png"));
        return m_written;
    }
    settle(1500);
    save(QStringLiteral("04-home.png"));
    const char *names[] = {"05-neighbour.png", "06-scan.png", "07-nearby.png", "08-me.png"};
    for (int tab = 1; tab <= 4; ++tab) {
        app.tabBarViewController()->selectedItemAtIndex(tab);
        settle(400);
        save(QLatin1String(names[tab - 1]));
        // The scan tab presents its scanner over the tabs; the next tab is shown without it.
        if (app.tabBarViewController()->presentedViewController()) {
            app.tabBarViewController()->dismissViewController(false);
            settle(400);
        }
    }
    return m_written;
}
