// The whole store once: 100,000,000 synthetic samples written straight into a store of the
// default capacity, then what a person does with it, each step timed on its own: jump the
// table to its last row, draw the whole chart, zoom into 1 % of it, read the statistics of
// the view, save the recording and load it back into the window's parts.
// The table is the window's own table page, so the view has the window's row heights.
#include "recording_support.h"

#include "chart/chart_glue.h"
#include "files/measurement_file.h"
#include "store/sample_store.h"
#include "text/sample_table_model.h"
#include "window/pages/table_page.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cmath>
#include <qcustomplot.h>

#include <benchmark/benchmark.h>

namespace {

using namespace kal::store;
using namespace kal::text;
using namespace kal::chart;

double elapsedMs(QElapsedTimer &timer)
{
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    timer.restart();
    return ms;
}

void BM_FullStore(benchmark::State &state)
{
    const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("full.mmt"));
    for (auto _ : state) {
        // The window's parts are made on an empty store, as at the program's start.
        SampleStore store;
        QCustomPlot plot;
        plot.resize(873, 489);
        ChartGlue chart(&plot, store);
        chart.configure();
        const kal::store::SampleMarks marks;
        kal::window::TablePage page(store, marks);
        page.resize(400, 460);
        page.fitTable();
        SampleTableModel &table = page.model();
        auto *view = page.findChild<QAbstractItemView *>(QStringLiteral("StringGrid1"));
        plot.show();
        page.show();
        QCoreApplication::processEvents();
        for (std::uint32_t i = 1; i <= store.capacity(); ++i)
            store.append({i * 0.1 / 86'400, 12.5 * std::sin(i * 1e-5) + ((i * 2654435761u) >> 24) / 2550.0});

        QElapsedTimer timer;
        timer.start();
        chart.rebuild(false);
        state.counters["build_ms"] = elapsedMs(timer);
        const long long residentBeforeTable = kal::bench::residentBytes();
        timer.restart();
        table.storeReset();
        state.counters["table_reset_ms"] = elapsedMs(timer);
        view->scrollToBottom();
        view->repaint();
        state.counters["table_end_ms"] = elapsedMs(timer);
        state.counters["table_MB"] = static_cast<double>(kal::bench::residentBytes() - residentBeforeTable) / 1e6;
        timer.restart();
        plot.replot(QCustomPlot::rpImmediateRefresh);
        state.counters["draw_ms"] = elapsedMs(timer);
        const QCPRange whole = plot.xAxis->range();
        plot.xAxis->setRange(whole.center(), whole.size() / 100, Qt::AlignCenter);
        plot.replot(QCustomPlot::rpImmediateRefresh);
        state.counters["zoomed_draw_ms"] = elapsedMs(timer);
        const ChartStatistics shown = chart.shownStatistics();
        state.counters["statistics_ms"] = elapsedMs(timer);
        chart.shownStatistics();
        state.counters["statistics_again_ms"] = elapsedMs(timer);
        kal::files::saveMeasurementFile(path, store);
        state.counters["save_ms"] = elapsedMs(timer);
        kal::bench::loadAsWindow(path, store, table, chart);
        state.counters["load_ms"] = elapsedMs(timer);
        plot.replot(QCustomPlot::rpImmediateRefresh);
        state.counters["draw_after_load_ms"] = elapsedMs(timer);
        state.counters["shown_count"] = shown.count;
        state.counters["loaded"] = store.count();
    }
}

} // namespace

BENCHMARK(BM_FullStore)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
