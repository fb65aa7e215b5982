#include "platform/foundation/JpegCheck.h"
#include "tests/support/JpegFiles.h"

#include <benchmark/benchmark.h>

namespace {

// The check of a picture as an upload's is checked: at most 1024 pixels a side.
void check(benchmark::State &state, const QByteArray &jpeg, pf::JpegCheck::Verdict expected)
{
    if (pf::JpegCheck::check(jpeg, 1024) != expected) {
        state.SkipWithError("the picture is not what it was made to be");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(pf::JpegCheck::check(jpeg, 1024));
    state.SetBytesProcessed(state.iterations() * jpeg.size());
}

// A phone's picture as the app uploads it: 1024 × 768, progressive, with EXIF and an ICC profile.
void JpegCheckPhonePicture(benchmark::State &state)
{
    const QByteArray thumbnail =
        testsupport::cameraJpeg(testsupport::detailedPicture({160, 120}, Qt::red), {});
    check(state,
          testsupport::cameraJpeg(testsupport::detailedPicture({1024, 768}, Qt::darkGreen),
                                  {.progressive = true,
                                   .restartRows = 0,
                                   .exif = testsupport::exifWithThumbnail(thumbnail),
                                   .icc = testsupport::srgbProfile()}),
          pf::JpegCheck::Verdict::Whole);
}
BENCHMARK(JpegCheckPhonePicture)->Unit(benchmark::kMillisecond);

// Under 1 MB, 1024 × 1024 in 80,000 scans, each of which goes over every block of the picture.
void JpegCheckScanRepeatedPicture(benchmark::State &state)
{
    check(state, testsupport::scanRepeatedJpeg(QSize(1024, 1024), 80000), pf::JpegCheck::Verdict::TooLarge);
}
BENCHMARK(JpegCheckScanRepeatedPicture)->Unit(benchmark::kMillisecond);

} // namespace
