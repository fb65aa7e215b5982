// Costs of the ICU-backed date and text services and of the disk cache, per call.
#include "platform/foundation/Calendar.h"
#include "platform/foundation/DateFormat.h"
#include "platform/foundation/DiskCache.h"
#include "platform/foundation/Pinyin.h"
#include "platform/foundation/Regex.h"

#include <QStandardPaths>
#include <benchmark/benchmark.h>

namespace {

void BM_DateFormatWrite(benchmark::State &state)
{
    // A fixed start in seconds keeps the benchmark's dates the same from run to run.
    pf::Date date(1419838245);
    for (auto _ : state) {
        benchmark::DoNotOptimize(pf::DateFormat::format(date, "yyyy-MM-dd HH:mm:ss"));
        // Moving 61 seconds each time changes both the minute and the second, so no two iterations
        // format the same text.
        date = date.addingSeconds(61);
    }
}
BENCHMARK(BM_DateFormatWrite);

void BM_DateFormatRead(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(pf::DateFormat::parse("2014-12-29 15:30:45", "yyyy-MM-dd HH:mm:ss"));
}
BENCHMARK(BM_DateFormatRead);

void BM_CalendarParts(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(pf::Calendar::parts(pf::Date(1419838245)));
}
BENCHMARK(BM_CalendarParts);

void BM_MobileNumberCheck(benchmark::State &state)
{
    // Compiled once outside the loop, so only the match is measured.
    const auto mobile = pf::Regex::compile(R"(^((13[0-9])|(15[^4,\D])|(18[0,0-9]))\d{8}$)");
    for (auto _ : state)
        benchmark::DoNotOptimize(mobile->matchesWhole("13800138000"));
}
BENCHMARK(BM_MobileNumberCheck);

// Grouping a contact list: every ideograph's reading is looked up once, then remembered.
void BM_PinyinInitials(benchmark::State &state)
{
    // Cycles through U+4E00 to U+9FA6, the 20,903 ideographs of the CJK Unified Ideographs block,
    // then wraps around to the start.
    char16_t unit = 0x4E00;
    for (auto _ : state) {
        benchmark::DoNotOptimize(pf::Pinyin::initial(unit));
        unit = unit == 0x9FA6 ? 0x4E00 : char16_t(unit + 1);
    }
}
BENCHMARK(BM_PinyinInitials);

void BM_DiskCacheWriteRead(benchmark::State &state)
{
    pf::DiskCache cache(QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + "/bench-cache");
    // The argument gives the entry size: 1,024 or 65,536 bytes.
    const QByteArray bytes(state.range(0), 'x');
    for (auto _ : state) {
        // The lifetime is 86,400 seconds, one day, so the entry read back at once is still live.
        cache.set("homecards_7", bytes, 86400);
        benchmark::DoNotOptimize(cache.data("homecards_7"));
    }
    // Counts one entry's size per iteration, though each iteration both writes and reads it.
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DiskCacheWriteRead)->Arg(1024)->Arg(64 * 1024);

} // namespace
