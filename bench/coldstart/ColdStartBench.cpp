// A fresh process from its start to the first rendered frame (and exit), for the app, for a bare Qt
// window, for that window showing a line of Chinese text (the floor: the CJK font found, loaded and
// drawn, as the app's first frame needs it) and for the bare window with the web engine's start-up
// registration, run in rounds so all of them see the same machine. Reports the medians of wall time and
// of peak resident memory for each program, the app's ratios to the floor and, beside them, to the bare
// window, and the web-ready window's ratios to the bare window.
#include <QByteArray>
#include <QString>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cerrno>
#include <optional>
#include <spawn.h>
#include <string>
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
    struct Program {
        const char *name;
        std::vector<double> seconds, mib;
    };
    Program bare{"coldstart_bare", {}, {}}, chinese{"coldstart_chinese", {}, {}},
        web{"coldstart_webready", {}, {}}, app{"coldstart_app", {}, {}};
    for (auto _ : state) {
        for (Program *program : {&bare, &chinese, &web, &app}) {
            const std::optional<Run> run = runOnce(program->name);
            if (!run) {
                state.SkipWithError((std::string(program->name) + " failed").c_str());
                return;
            }
            program->seconds.push_back(run->seconds);
            program->mib.push_back(run->peakMiB);
        }
        state.SetIterationTime(app.seconds.back());
    }
    const auto ms = [](const Program &p) { return median(p.seconds) * 1000; };
    const auto mib = [](const Program &p) { return median(p.mib); };
    state.counters["floor_ms"] = ms(chinese);
    state.counters["app_ms"] = ms(app);
    state.counters["time_ratio"] = ms(app) / ms(chinese);
    state.counters["floor_MiB"] = mib(chinese);
    state.counters["app_MiB"] = mib(app);
    state.counters["memory_ratio"] = mib(app) / mib(chinese);
    state.counters["bare_ms"] = ms(bare);
    state.counters["bare_MiB"] = mib(bare);
    state.counters["bare_time_ratio"] = ms(app) / ms(bare);
    state.counters["bare_memory_ratio"] = mib(app) / mib(bare);
    state.counters["web_ms"] = ms(web);
    state.counters["web_MiB"] = mib(web);
    state.counters["web_time_ratio"] = ms(web) / ms(bare);
    state.counters["web_memory_ratio"] = mib(web) / mib(bare);
}
BENCHMARK(BM_AppBesideBareWindow)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

} // namespace
