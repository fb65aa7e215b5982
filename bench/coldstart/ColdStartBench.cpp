// Wall time of a fresh process from its start to the first rendered frame (and exit), for the app and
// for a bare Qt window; the app's ratio to the bare window is reported as a counter.
#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <benchmark/benchmark.h>

namespace {

double g_bareSeconds = 0;

double runOnce(const char *program)
{
    QProcess process;
    QElapsedTimer timer;
    timer.start();
    process.start(QStringLiteral(HALVIO_COLDSTART_DIR "/") + QLatin1String(program), {});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return -1;
    return timer.nsecsElapsed() / 1e9;
}

void run(benchmark::State &state, const char *program, bool bare)
{
    double total = 0;
    int runs = 0;
    for (auto _ : state) {
        const double seconds = runOnce(program);
        if (seconds < 0) {
            state.SkipWithError("the program failed");
            return;
        }
        state.SetIterationTime(seconds);
        total += seconds;
        ++runs;
    }
    const double mean = total / runs;
    if (bare)
        g_bareSeconds = mean;
    else if (g_bareSeconds > 0)
        state.counters["ratio_to_bare"] = mean / g_bareSeconds;
    state.counters["ms"] = mean * 1000;
}

void BM_BareQtWindow(benchmark::State &state)
{
    run(state, "coldstart_bare", true);
}
BENCHMARK(BM_BareQtWindow)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_AppTabFrame(benchmark::State &state)
{
    run(state, "coldstart_app", false);
}
BENCHMARK(BM_AppTabFrame)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

} // namespace
