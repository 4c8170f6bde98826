// Chart redraw with 1,000,000 to 100,000,000 samples, the whole recording in view: QCustomPlot's
// replot into its pixmap buffers and onto the (offscreen) window, at the chart page's size.
// The series draws from the store through its min/max summary.
// Also the rebuild of that summary from the store (Replot, on a change of scale).
#include "recording_support.h"

#include "chart/chart_glue.h"
#include "chart/store_series.h"

#include <qcustomplot.h>

#include <benchmark/benchmark.h>

namespace {

using namespace kal::store;
using namespace kal::text;
using namespace kal::chart;

struct Charted {
    explicit Charted(std::uint32_t n) : store(n), chart(&plot, store)
    {
        kal::bench::fillStore(store, n);
        plot.resize(873, 489);
        chart.configure();
        chart.rebuild(false);
        kal::bench::showExposed(plot);
    }
    SampleStore store;
    QCustomPlot plot;
    ChartGlue chart;
};

void BM_Redraw(benchmark::State &state)
{
    Charted c(static_cast<std::uint32_t>(state.range(0)));
    for (auto _ : state)
        c.plot.replot(QCustomPlot::rpImmediateRefresh);
}

// The same redraw with the series' pen off: all a redraw does but painting the line, so the
// part that reads the summary can be told apart from the painting of what it found.
void BM_RedrawWithoutLine(benchmark::State &state)
{
    Charted c(static_cast<std::uint32_t>(state.range(0)));
    c.chart.series()->setPen(Qt::NoPen);
    for (auto _ : state)
        c.plot.replot(QCustomPlot::rpImmediateRefresh);
}

void BM_RebuildFromStore(benchmark::State &state)
{
    Charted c(static_cast<std::uint32_t>(state.range(0)));
    bool scaleMilli = false;
    for (auto _ : state) {
        scaleMilli = !scaleMilli;
        c.chart.rebuild(scaleMilli);
    }
}

} // namespace

BENCHMARK(BM_Redraw)->Arg(1'000'000)->Arg(10'000'000)->Arg(100'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedrawWithoutLine)->Arg(1'000'000)->Arg(10'000'000)->Arg(100'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RebuildFromStore)->Arg(1'000'000)->Arg(10'000'000)->Unit(benchmark::kMillisecond);

namespace {

// A running recording's way: one addPoint per sample into an emptied chart.
void BM_AddPointsOneByOne(benchmark::State &state)
{
    Charted c(static_cast<std::uint32_t>(state.range(0)));
    for (auto _ : state) {
        c.chart.clear();
        for (std::uint32_t i = 1; i <= c.store.count(); ++i)
            c.chart.addPoint(i, false);
    }
}

} // namespace

BENCHMARK(BM_AddPointsOneByOne)->Arg(10'000'000)->Unit(benchmark::kMillisecond);
