// A plain table of many rows of default cells: making it, scrolling it from end to end, and drawing one
// frame of it. The live-cell counter shows that cells do not grow with the number of rows.
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/Window.h"

#include <QImage>
#include <benchmark/benchmark.h>
#include <memory>

using namespace pf;

namespace {

// One object serves as both data source and delegate. It answers `rows` for every section it is
// asked about.
class ManyRows : public TableViewDataSource, public TableViewDelegate {
public:
    explicit ManyRows(int rows) : rows(rows) {}
    int numberOfRowsInSection(TableView *, int) override { return rows; }
    TableViewCell *cellForRowAtIndexPath(TableView *table, const IndexPath &path) override
    {
        // A queued cell is reused first, and a new one is made only when none is queued under
        // "row". This is what keeps the live-cell count flat as the row count grows.
        TableViewCell *cell = table->dequeueReusableCellWithIdentifier("row");
        if (!cell) {
            cell = new TableViewCell(TableViewCell::Style::Subtitle, "row");
            cell->setAccessoryType(TableViewCell::AccessoryType::DisclosureIndicator);
        }
        // Both texts are set on every call because a reused cell still holds its previous row's
        // text. Row 12 reads "第 12 行".
        cell->textLabel()->setText(QStringLiteral("第 %1 行").arg(path.row));
        cell->detailTextLabel()->setText(QStringLiteral("详细信息 %1").arg(path.row));
        return cell;
    }
    int rows;
};

// The window and the table are both 320 × 568 points. The table's rows are loaded and laid out in
// the constructor, so visible cells exist before anything is timed.
struct Fixture {
    explicit Fixture(int rows) : source(rows), window(QRectF(0, 0, 320, 568))
    {
        table = new TableView(QRectF(0, 0, 320, 568));
        table->setDataSource(&source);
        table->setDelegate(&source);
        window.addSubview(table);
        table->reloadData();
        window.layoutIfNeeded();
    }
    ManyRows source;
    Window window;
    TableView *table;
};

void BM_TableCreate(benchmark::State &state)
{
    for (auto _ : state) {
        // Each iteration builds and destroys a whole fixture, so the time includes the teardown.
        Fixture fixture(int(state.range(0)));
        benchmark::DoNotOptimize(fixture.table->visibleCells().size());
    }
}
BENCHMARK(BM_TableCreate)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_TableScrollEndToEnd(benchmark::State &state)
{
    Fixture fixture(int(state.range(0)));
    // The loop stops at the last multiple of 7 not past the end. With an end of 20, the offsets
    // are 0, 7 and 14: three frames.
    const qreal end = fixture.table->maximumContentOffset().y();
    const qreal step = 7; // points per frame of a brisk scroll
    int maxLive = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        for (qreal y = 0; y <= end; y += step) {
            fixture.table->setContentOffset({0, y});
            maxLive = std::max(maxLive, fixture.table->numberOfLiveCells());
            ++frames;
        }
        // Back to the top, so the next iteration scrolls the full length again.
        fixture.table->setContentOffset({0, 0});
    }
    state.counters["live_cells"] = maxLive;
    // kIsRate divides the offset count by the elapsed time, which gives offsets per second.
    state.counters["offsets_per_s"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TableScrollEndToEnd)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_TableRenderFrame(benchmark::State &state)
{
    Fixture fixture(int(state.range(0)));
    // Starting halfway down, the frame shows rows far from the first ones.
    fixture.table->setContentOffset({0, fixture.table->maximumContentOffset().y() / 2});
    QImage image(640, 1136, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image = fixture.window.render();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["live_cells"] = fixture.table->numberOfLiveCells();
}
BENCHMARK(BM_TableRenderFrame)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_TableScrollAndRender(benchmark::State &state)
{
    Fixture fixture(int(state.range(0)));
    const qreal end = fixture.table->maximumContentOffset().y();
    qreal y = 0;
    for (auto _ : state) {
        // Wraps to 0 once the next step would pass the end. With an end of 20, the offsets run 7,
        // 14, 0, 7.
        y = y + 7 > end ? 0 : y + 7;
        fixture.table->setContentOffset({0, y});
        QImage image = fixture.window.render();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["live_cells"] = fixture.table->numberOfLiveCells();
}
BENCHMARK(BM_TableScrollAndRender)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
