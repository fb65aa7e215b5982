// One rendered frame of the home screen while its banners slide (without member cards and with 50 in
// section 1), and the peak resident memory of a
// process showing the home screen beside a bare Qt window (the ratio is reported as a counter).
#include "HomeScene.h"
#include "app/home/HomeCardSection.h"
#include "app/home/HomeViewController.h"
#include "app/program/HalvioApp.h"
#include "app/shell/PVAppDelegate.h"
#include "platform/foundation/VirtualScheduler.h"
#include "platform/ui/Window.h"

#include <QImage>
#include <QProcess>
#include <benchmark/benchmark.h>

namespace {

void BM_HomeFrameWhileSliding(benchmark::State &state)
{
    pf::ScopedVirtualScheduler clock{1400000000};
    HomeScene scene(int(state.range(0)));
    HomeViewController *home = scene.home();
    pf::Window *window = scene.app->delegate().window();
    if (!home) {
        state.SkipWithError("no home screen");
        return;
    }
    clock->advance(3); // the first slide starts
    int frames = 0;
    for (auto _ : state) {
        // Frames 16 ms apart through each 0.3 s slide, then on to the next slide.
        clock->advance(++frames % 18 == 0 ? 2.72 : 0.016);
        QImage frame = window->render();
        benchmark::DoNotOptimize(frame.constBits());
    }
    state.counters["sliding"] = home->slide()->pageCount();
    state.counters["cards"] = double(home->cardSection()->cards().size());
}
BENCHMARK(BM_HomeFrameWhileSliding)->ArgName("cards")->Arg(0)->Arg(50)->Unit(benchmark::kMillisecond);

// "<KiB> <web engine 0|1>" from a fresh process.
std::pair<long, bool> peakOf(const char *program)
{
    QProcess process;
    process.start(QStringLiteral(HALVIO_MEMORY_DIR "/") + QLatin1String(program), {});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {-1, false};
    const QList<QByteArray> parts = process.readAllStandardOutput().trimmed().split(' ');
    return {parts.value(0).toLong(), parts.value(1) == "1"};
}

void BM_HomeResidentMemory(benchmark::State &state)
{
    long home = 0, bare = 0;
    bool web = false;
    for (auto _ : state) {
        const auto [homeKiB, homeWeb] = peakOf("memory_home");
        const auto [bareKiB, ignored] = peakOf("memory_bare");
        if (homeKiB < 0 || bareKiB < 0) {
            state.SkipWithError("a program failed");
            return;
        }
        home = std::max(home, homeKiB);
        bare = std::max(bare, bareKiB);
        web = web || homeWeb;
    }
    state.counters["home_MiB"] = home / 1024.0;
    state.counters["bare_MiB"] = bare / 1024.0;
    state.counters["ratio_to_bare"] = double(home) / double(bare);
    state.counters["web_engine_loaded"] = web ? 1 : 0;
}
BENCHMARK(BM_HomeResidentMemory)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
