// The sample table over 10,000,000 rows, with the fixed row heights the window sets: the model
// resets of a Start (to no rows) and of a file load (to all rows), and a scroll (a jump to a
// far row and a paint of the rows in sight).
#include "recording_support.h"

#include "text/sample_table_model.h"

#include "widgets/uniform_table_view.h"

#include <QScrollBar>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace kal::store;
using namespace kal::text;
using namespace kal::chart;

constexpr std::uint32_t Rows = 10'000'000;

struct Table {
    Table() : store(Rows), model(store)
    {
        kal::bench::fillStore(store, Rows);
        model.storeReset();
        view.setModel(&model);
        view.resize(400, 460);
        kal::bench::showExposed(view);
    }
    SampleStore store;
    SampleTableModel model;
    kal::widgets::UniformTableView view{20};
};

void BM_TableResets(benchmark::State &state)
{
    Table t;
    const std::vector<Sample> loaded(t.store.samples(), t.store.samples() + Rows);
    for (auto _ : state) {
        t.store.clear();
        t.model.storeReset();
        state.PauseTiming();
        t.store.appendMany(loaded.data(), loaded.size());
        state.ResumeTiming();
        t.model.storeReset();
    }
}

void BM_TableScroll(benchmark::State &state)
{
    Table t;
    QScrollBar *bar = t.view.verticalScrollBar();
    state.counters["scroll_range"] = bar->maximum();
    int step = 0;
    for (auto _ : state) {
        // Far jumps across the whole table, each followed by a paint of the rows in sight.
        bar->setValue(static_cast<int>((std::int64_t{step++} * 7'919'993) % (bar->maximum() + 1)));
        t.view.viewport()->repaint();
    }
}

} // namespace

BENCHMARK(BM_TableResets)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TableScroll)->Unit(benchmark::kMicrosecond);
