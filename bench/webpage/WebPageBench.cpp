// From a web screen's push to its page painted in the app's window, read from the X server's pixels (see
// webpage_app): the first page after the start and a later one, for a page of the bundle (the door help)
// and pages of the local server (the user agreement, then the privacy terms). A virtual X server (Xvfb) of
// a laptop's size, 1366 × 768, where the window is shown at a scale of 1.23, and the server program run
// for the whole benchmark; each round starts the app afresh for each kind of page. Reports the medians.
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <map>
#include <string>
#include <vector>

namespace {

double webPageMedian(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Reads `process`'s output until `pattern` matches a whole line; answers its first capture, or "".
QString webPageAwaitLine(QProcess &process, const QRegularExpression &pattern)
{
    QByteArray output;
    while (process.state() != QProcess::NotRunning || process.bytesAvailable() > 0) {
        if (!process.waitForReadyRead(20000) && process.bytesAvailable() == 0)
            return {};
        output += process.readAllStandardOutput();
        const QRegularExpressionMatch match = pattern.match(QString::fromUtf8(output));
        if (match.hasMatch())
            return match.captured(1);
    }
    return {};
}

struct WebPageSurroundings {
    QProcess display;
    QProcess server;
    QTemporaryDir serverFolder;
    QString displayName;
    QString origin;
    QString problem;

    WebPageSurroundings()
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty()) {
            problem = QStringLiteral("no Xvfb on the PATH (tools/deps.sh installs it)");
            return;
        }
        // Xvfb writes the number of the display it took to its output once it accepts clients.
        display.start(xvfb, {"-displayfd", "1", "-screen", "0", "1366x768x24", "-nolisten", "tcp"});
        const QString number = webPageAwaitLine(display, QRegularExpression(QStringLiteral("^(\\d+)\n")));
        if (number.isEmpty()) {
            problem = QStringLiteral("Xvfb did not start a display");
            return;
        }
        displayName = QLatin1Char(':') + number;
        server.start(QStringLiteral(HALVIO_SERVER_PROGRAM),
                     {"--port", "0", "--quiet", "--state", serverFolder.filePath("state.sqlite")});
        origin = webPageAwaitLine(server, QRegularExpression(QStringLiteral("listening on (http://\\S+)\n")));
        if (origin.isEmpty())
            problem = QStringLiteral("the server program did not start");
    }

    ~WebPageSurroundings()
    {
        for (QProcess *process : {&server, &display}) {
            process->terminate();
            process->waitForFinished(10000);
        }
    }

    // One start of the app for `kind`: the first and the later page's milliseconds, or an empty list with
    // the reason in `problem`.
    std::vector<double> run(const QString &kind)
    {
        QProcess app;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), displayName);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        // The engine as the program runs it on this display, with its scene drawn by OpenGL.
        environment.remove(QStringLiteral("QT_QUICK_BACKEND"));
        environment.remove(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"));
        app.setProcessEnvironment(environment);
        app.start(QStringLiteral(HALVIO_WEBPAGE_APP), {kind, origin});
        if (!app.waitForFinished(120000) || app.exitStatus() != QProcess::NormalExit || app.exitCode() != 0) {
            app.kill();
            app.waitForFinished();
            problem = QStringLiteral("webpage_app %1 failed: %2")
                          .arg(kind, QString::fromUtf8(app.readAllStandardError().trimmed().right(400)));
            return {};
        }
        const QStringList figures = QString::fromUtf8(app.readAllStandardOutput()).split(' ');
        if (figures.size() != 2) {
            problem = QStringLiteral("webpage_app %1 printed no figures").arg(kind);
            return {};
        }
        return {figures[0].toDouble(), figures[1].toDouble()};
    }
};

void BM_WebPagePushedToPainted(benchmark::State &state)
{
    WebPageSurroundings surroundings;
    if (!surroundings.problem.isEmpty()) {
        state.SkipWithError(surroundings.problem.toStdString().c_str());
        return;
    }
    std::map<std::string, std::vector<double>> figures;
    for (auto _ : state) {
        double seconds = 0;
        for (const char *kind : {"local", "server"}) {
            const std::vector<double> pair = surroundings.run(QString::fromLatin1(kind));
            if (pair.empty()) {
                state.SkipWithError(surroundings.problem.toStdString().c_str());
                return;
            }
            figures[std::string(kind) + "_first_ms"].push_back(pair[0]);
            figures[std::string(kind) + "_later_ms"].push_back(pair[1]);
            seconds += (pair[0] + pair[1]) / 1000;
        }
        state.SetIterationTime(seconds);
    }
    for (const auto &[name, values] : figures)
        state.counters[name] = webPageMedian(values);
}
BENCHMARK(BM_WebPagePushedToPainted)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
