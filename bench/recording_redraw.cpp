// Chart redraw with 1,000,000 and 10,000,000 points: QCustomPlot's replot into its pixmap
// buffers and onto the (offscreen) window, chart-page sized; adaptive sampling on, as the
// chart glue sets it.
// Also the rebuild of Series1 from the store (Replot, on a change of scale).
#include "recording_support.h"

#include "recording/chart_glue.h"

#include <qcustomplot.h>

#include <benchmark/benchmark.h>

namespace {

using namespace kal::recording;

struct Charted {
    explicit Charted(std::uint32_t n) : store(n), chart(&plot, store)
    {
        kal::bench::fillStore(store, n);
        plot.resize(869, 465);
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
    state.counters["adaptive"] = c.chart.series()->adaptiveSampling();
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

BENCHMARK(BM_Redraw)->Arg(1'000'000)->Arg(10'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RebuildFromStore)->Arg(1'000'000)->Arg(10'000'000)->Unit(benchmark::kMillisecond);

namespace {

// The file loader's way: one addPoint per loaded sample into an emptied chart.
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
