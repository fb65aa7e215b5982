/*
 * Starts one Xvfb virtual X server per process before the application object exists, unless the
 * process only lists tests. A single static server object holds the child's pid and the reason
 * there is no display. `hasDisplay` and `whyNoDisplay` read that reason, and the object's
 * destructor stops the server at exit.
 */
#include "tests/window/WindowDisplay.h"

#include "tests/support/TestSupport.h"

#include <QByteArray>
#include <QFile>
#include <QStandardPaths>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace windowtest {
namespace {

struct WindowDisplayServer {
    pid_t pid = 0;
    // Non-empty until `start` succeeds, so `hasDisplay` stays false when `start` never ran or
    // returned early.
    QString problem = QStringLiteral("the X server was not started");

    ~WindowDisplayServer()
    {
        if (pid > 0) {
            kill(pid, SIGTERM);
            // Reaping the child leaves no zombie and no server outliving the tests.
            waitpid(pid, nullptr, 0);
        }
    }

    // Starts Xvfb on the first free display; it writes the display's number to a pipe once it accepts
    // clients, which is waited for (at most 20 s) instead of guessing a delay.
    void start()
    {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (program.isEmpty()) {
            problem = QStringLiteral("no Xvfb on the PATH (tools/deps.sh installs it)");
            return;
        }
        int ready[2];
        if (pipe(ready) != 0) {
            problem = QStringLiteral("no pipe for Xvfb");
            return;
        }
        const QByteArray path = program.toLocal8Bit();
        const QByteArray fd = QByteArray::number(ready[1]);
        const QByteArray screen =
            QByteArray::number(kDisplayWidth) + 'x' + QByteArray::number(kDisplayHeight) + "x24";
        pid = fork();
        if (pid == 0) {
            close(ready[0]);
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
            execl(path.constData(), "Xvfb", "-displayfd", fd.constData(), "-screen", "0", screen.constData(),
                  "-nolisten", "tcp", "-noreset", static_cast<char *>(nullptr));
            // `_exit` keeps the forked copy from running the parent's static destructors or atexit
            // handlers when exec fails.
            _exit(127);
        }
        // With the parent's write end closed, a server that dies unwritten gives `read`
        // end-of-file and ends the loop.
        close(ready[1]);
        if (pid < 0) {
            close(ready[0]);
            problem = QStringLiteral("Xvfb could not be started");
            return;
        }
        QByteArray number;
        pollfd waiting{ready[0], POLLIN, 0};
        char c = 0;
        // Each byte gets its own 20000 ms poll; the loop stops at a newline, end-of-file, an error
        // or a silent poll.
        while (poll(&waiting, 1, 20000) > 0 && read(ready[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(ready[0]);
        bool ok = false;
        // An empty or partial number fails here; for example, "1" becomes DISPLAY ":1" below.
        number.toInt(&ok);
        if (!ok) {
            problem = QStringLiteral("Xvfb did not start a display");
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
            pid = 0;
            return;
        }
        // Set before Qt starts, so the xcb platform connects to this server even inside a Wayland
        // session.
        qputenv("DISPLAY", ':' + number);
        qputenv("QT_QPA_PLATFORM", "xcb");
        qunsetenv("WAYLAND_DISPLAY");
        problem.clear();
    }
};

WindowDisplayServer &windowDisplayServer()
{
    static WindowDisplayServer server;
    return server;
}

const testsupport::BeforeApplication startWindowDisplay([] {
    // Listing the tests (ctest's discovery) needs no display.
    QFile arguments(QStringLiteral("/proc/self/cmdline"));
    // The arguments are read from `/proc` because this runs before `main` sees them.
    if (arguments.open(QIODevice::ReadOnly) && arguments.readAll().contains("--gtest_list_tests"))
        return;
    windowDisplayServer().start();
});

} // namespace

bool hasDisplay()
{
    return windowDisplayServer().problem.isEmpty();
}

QString whyNoDisplay()
{
    return windowDisplayServer().problem;
}

} // namespace windowtest
