// Resident memory per stored sample at 10,000,000 samples: the store, the chart's min/max
// summary (appended tick by tick, then rebuilt in bulk), and the table view's per-row share.
// Read from /proc/self/statm before and after; blocks this large are fresh mappings,
// so the differences are theirs alone.
#include "recording_support.h"

#include "chart/chart_glue.h"
#include "text/sample_table_model.h"
#include "widgets/uniform_table_view.h"

#include <qcustomplot.h>

#include <benchmark/benchmark.h>

namespace {

using namespace kal::store;
using namespace kal::text;
using namespace kal::chart;
using kal::bench::residentBytes;

constexpr std::uint32_t Samples = 10'000'000;

double perSample(long long before, long long after)
{
    return double(after - before) / Samples;
}

void BM_MemoryPerSample(benchmark::State &state)
{
    for (auto _ : state) {
        SampleStore store;
        QCustomPlot plot;
        plot.resize(873, 489);
        ChartGlue chart(&plot, store);
        chart.configure();

        const long long empty = residentBytes();
        kal::bench::fillStore(store, Samples);
        const long long stored = residentBytes();
        for (std::uint32_t i = 1; i <= Samples; ++i)
            chart.addPoint(i, false);
        const long long charted = residentBytes();
        chart.rebuild(false);
        const long long rebuilt = residentBytes();

        SampleTableModel model(store);
        kal::widgets::UniformTableView view(20);
        view.setModel(&model);
        const long long viewed = residentBytes();

        state.counters["store_B"] = perSample(empty, stored);
        state.counters["chart_appended_B"] = perSample(stored, charted);
        state.counters["store_chart_B"] = perSample(empty, charted);
        state.counters["chart_rebuilt_B"] = perSample(stored, rebuilt);
        state.counters["table_view_B"] = perSample(rebuilt, viewed);
        state.counters["chart_heap_B"] = double(chart.pyramid().memoryBytes()) / Samples;
    }
}

} // namespace

BENCHMARK(BM_MemoryPerSample)->Iterations(1)->Unit(benchmark::kSecond);
