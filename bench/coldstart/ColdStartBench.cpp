// A fresh process from its start to the first rendered frame (and exit), for the app, for a bare Qt
// window and for that window with the web engine's start-up registration, run in rounds so all three
// see the same machine. Reports the medians of wall time and of peak resident memory for each program,
// and the ratios of the app and of the web-ready window to the bare window.
#include <QByteArray>
#include <QString>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cerrno>
#include <optional>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <vector>

extern char **environ;

namespace {

struct Run {
    double seconds = 0;
    double peakMiB = 0;
};

double now()
{
    timespec spec{};
    clock_gettime(CLOCK_MONOTONIC, &spec);
    return double(spec.tv_sec) + spec.tv_nsec / 1e9;
}

// Starts the program, waits for it and reads its own peak resident set; none when it failed.
std::optional<Run> runOnce(const char *program)
{
    const QByteArray path = QByteArray(HALVIO_COLDSTART_DIR "/") + program;
    char *argv[] = {const_cast<char *>(path.constData()), nullptr};
    const double start = now();
    pid_t pid = 0;
    if (posix_spawn(&pid, path.constData(), nullptr, nullptr, argv, environ) != 0)
        return std::nullopt;
    int status = 0;
    rusage usage{};
    pid_t waited = 0;
    do {
        waited = wait4(pid, &status, 0, &usage);
    } while (waited < 0 && errno == EINTR);
    const double seconds = now() - start;
    if (waited != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return Run{seconds, usage.ru_maxrss / 1024.0}; // ru_maxrss is in KiB on Linux
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void BM_AppBesideBareWindow(benchmark::State &state)
{
    std::vector<double> bareSeconds, appSeconds, webSeconds, bareMiB, appMiB, webMiB;
    for (auto _ : state) {
        const std::optional<Run> bare = runOnce("coldstart_bare");
        const std::optional<Run> web = runOnce("coldstart_webready");
        const std::optional<Run> app = runOnce("coldstart_app");
        if (!bare || !web || !app) {
            state.SkipWithError(!bare  ? "coldstart_bare failed"
                                : !web ? "coldstart_webready failed"
                                       : "coldstart_app failed");
            return;
        }
        state.SetIterationTime(app->seconds);
        bareSeconds.push_back(bare->seconds);
        appSeconds.push_back(app->seconds);
        webSeconds.push_back(web->seconds);
        bareMiB.push_back(bare->peakMiB);
        appMiB.push_back(app->peakMiB);
        webMiB.push_back(web->peakMiB);
    }
    const double bareTime = median(bareSeconds);
    const double appTime = median(appSeconds);
    state.counters["bare_ms"] = bareTime * 1000;
    state.counters["app_ms"] = appTime * 1000;
    state.counters["time_ratio"] = appTime / bareTime;
    state.counters["bare_MiB"] = median(bareMiB);
    state.counters["app_MiB"] = median(appMiB);
    state.counters["memory_ratio"] = median(appMiB) / median(bareMiB);
    state.counters["web_ms"] = median(webSeconds) * 1000;
    state.counters["web_MiB"] = median(webMiB);
    state.counters["web_time_ratio"] = median(webSeconds) / bareTime;
    state.counters["web_memory_ratio"] = median(webMiB) / median(bareMiB);
}
BENCHMARK(BM_AppBesideBareWindow)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

} // namespace
