// The built halvio program started as its own process on the window tests' X server, as the demo starts
// it, and driven as a person drives it: the pointer and the keyboard through the X server (xdotool), the
// window looked at on the X server's pixels. Its settings, credentials and cache live in a temporary
// folder of its own. The window is shown at one pixel a point, so places are given in points.
#pragma once

#include "tests/support/TestSupport.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>

class AppProgram {
public:
    AppProgram() = default;
    AppProgram(const AppProgram &) = delete;
    AppProgram &operator=(const AppProgram &) = delete;
    ~AppProgram() { stop(); }

    // Whether the X input tool is installed (tools/deps.sh installs it).
    static bool canDrive() { return !QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty(); }

    // Starts the program against `origin` with the key pair and waits for its window; false when it did
    // not show one (then `output()` says why).
    bool start(const QString &origin, const QString &key, const QString &secret)
    {
        if (!m_folder.isValid())
            return false;
        QProcessEnvironment environment = testsupport::childEnvironment();
        for (const char *name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
            environment.insert(QLatin1String(name), m_folder.path());
        // The engine as the demo runs it, not as the tests' own process runs it (without its GPU, its
        // pages drawn in software by Qt Quick).
        environment.remove(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"));
        environment.remove(QStringLiteral("QT_QUICK_BACKEND"));
        m_process.setProcessEnvironment(environment);
        m_process.setProgram(QStringLiteral(HALVIO_APP_PROGRAM));
        m_process.setArguments({"--server", origin, "--key", key, "--secret", secret, "--window-scale", "1"});
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start();
        testsupport::waitFor([&] {
            m_output += m_process.readAll();
            return !window().isEmpty() || m_process.state() == QProcess::NotRunning;
        });
        if (window().isEmpty())
            return false;
        // Where the window lies on the screen, and how large it is.
        const QByteArray shell = xdotool({"getwindowgeometry", "--shell", window()});
        QMap<QByteArray, int> values;
        for (const QByteArray &line : shell.split('\n')) {
            const int equals = line.indexOf('=');
            if (equals > 0)
                values.insert(line.left(equals), line.mid(equals + 1).toInt());
        }
        m_place = QRect(values.value("X"), values.value("Y"), values.value("WIDTH"), values.value("HEIGHT"));
        return !m_place.isEmpty();
    }

    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        testsupport::waitFor([&] { return m_process.state() == QProcess::NotRunning; });
    }

    bool running() const { return m_process.state() != QProcess::NotRunning; }

    QByteArray output()
    {
        m_output += m_process.readAll();
        return m_output;
    }

    // The window's pixels as the screen shows them: read from the screen's root window, where a person
    // sees them, not from the window's own drawable.
    QImage picture() const
    {
        return QGuiApplication::primaryScreen()
            ->grabWindow(0, m_place.x(), m_place.y(), m_place.width(), m_place.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }

    // Input goes to the screen's point under the window's point: the program makes its window anew when its
    // first web page shows (to draw the engine's pictures), so a window's id found earlier no longer holds.
    void tap(int x, int y) { xdotool({"mousemove", sx(x), sy(y), "click", "1"}); }
    // A finger's drag from one point to the other, in ten steps over a fifth of a second.
    void swipe(int fromX, int fromY, int toX, int toY)
    {
        QStringList steps{"mousemove", sx(fromX), sy(fromY), "mousedown", "1"};
        for (int i = 1; i <= 10; ++i) {
            steps << QStringLiteral("sleep") << QStringLiteral("0.02") << QStringLiteral("mousemove")
                  << sx(fromX + (toX - fromX) * i / 10) << sy(fromY + (toY - fromY) * i / 10);
        }
        steps << QStringLiteral("mouseup") << QStringLiteral("1");
        xdotool(steps);
    }
    void type(const QString &text) { xdotool({"type", "--delay", "20", text}); }

    // Waits until the window's picture differs from `before`: the first answer to an action.
    bool changedFrom(const QImage &before, int timeoutMs = 20000)
    {
        return testsupport::waitFor([&] { return differs(picture(), before); }, timeoutMs);
    }
    // Waits until the window shows what `shown` looks for, in two of its pictures at least a quarter of a
    // second apart, so that what is looked for has come to rest where it is looked for (a slide or a
    // scroll passing through it does not count). False when it was not shown within the time.
    bool waitUntilShown(const std::function<bool(const QImage &)> &shown, int timeoutMs = 30000)
    {
        QElapsedTimer since;
        return testsupport::waitFor(
            [&] {
                if (!shown(picture())) {
                    since.invalidate();
                    return false;
                }
                if (!since.isValid())
                    since.start();
                return since.elapsed() >= 250;
            },
            timeoutMs);
    }

    // Waits until the window's picture stays the same for a quarter of a second: what moved (a page
    // settling, a screen sliding) has come to rest. False when it did not within the time.
    bool waitUntilStill(int timeoutMs = 30000)
    {
        QImage last = picture();
        QElapsedTimer since;
        since.start();
        return testsupport::waitFor(
            [&] {
                QImage now = picture();
                if (differs(now, last)) {
                    last = std::move(now);
                    since.restart();
                }
                return since.elapsed() >= 250;
            },
            timeoutMs);
    }

    // Waits until the window shows what `shown` looks for as the answer to an action taken after `before`
    // was looked at: when `before` showed it already, the window first has to change from it, so that
    // what was on the screen before the action is not taken for its answer.
    bool waitForAnswer(const QImage &before, const std::function<bool(const QImage &)> &shown,
                       int timeoutMs = 30000)
    {
        if (shown(before) && !changedFrom(before, timeoutMs))
            return false;
        return waitUntilShown(shown, timeoutMs);
    }

private:
    QString sx(int x) const { return QString::number(m_place.x() + x); }
    QString sy(int y) const { return QString::number(m_place.y() + y); }
    // The window's X id, looked up each time.
    QString window() const
    {
        const QByteArray found = xdotool({"search", "--onlyvisible", "--pid",
                                          QString::number(m_process.processId()), "--name", "^Halvio$"});
        return QString::fromLatin1(found.trimmed().split('\n').value(0));
    }
    // Whether the pictures differ by more than a text cursor's blink; the status bar's clock is left out.
    static bool differs(const QImage &a, const QImage &b)
    {
        constexpr int kStatusBar = 20;
        constexpr int kBlink = 300;
        if (a.size() != b.size())
            return true;
        int changed = 0;
        for (int y = kStatusBar; y < a.height(); ++y) {
            const auto *left = reinterpret_cast<const QRgb *>(a.constScanLine(y));
            const auto *right = reinterpret_cast<const QRgb *>(b.constScanLine(y));
            for (int x = 0; x < a.width(); ++x)
                changed += left[x] != right[x];
            if (changed > kBlink)
                return true;
        }
        return false;
    }
    static QByteArray xdotool(const QStringList &arguments)
    {
        QProcess tool;
        tool.start(QStringLiteral("xdotool"), arguments);
        tool.waitForFinished(10000);
        return tool.readAllStandardOutput();
    }

    QTemporaryDir m_folder;
    QProcess m_process;
    QByteArray m_output;
    QRect m_place;
};
