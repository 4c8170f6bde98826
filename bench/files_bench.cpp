// Measurement file and spreadsheet export figures. The files go to $TMPDIR (default /tmp).
// Loads read a file the save has just written, so they come from the page cache.
#include "recording_support.h"

#include "chart/chart_glue.h"
#include "files/csv_writer.h"
#include "files/measurement_file.h"
#include "files/xls_writer.h"
#include "store/sample_store.h"
#include "text/sample_table_model.h"
#include "window/pages/table_page.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <qcustomplot.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <fcntl.h>
#include <memory>
#include <stdexcept>
#include <unistd.h>

namespace {

using kal::store::Sample;
using kal::store::SampleStore;

constexpr quint32 FileSamples = 10'000'000;
constexpr std::size_t FileBytes = std::size_t{FileSamples} * kal::files::RecordSize;
constexpr std::size_t BlockBytes = std::size_t{kal::files::RecordsPerBlock} * kal::files::RecordSize;

Sample sampleAt(quint32 i)
{
    return {i * 0.1 / 86400, std::sin(i * 1e-3) * 12.5};
}

const SampleStore &recording()
{
    static const std::unique_ptr<SampleStore> store = [] {
        auto s = std::make_unique<SampleStore>(FileSamples);
        for (quint32 i = 1; i <= FileSamples; ++i)
            s->append(sampleAt(i));
        return s;
    }();
    return *store;
}

/// Recordings joined end to end, each starting again at time zero.
constexpr quint32 JoinedRecordingSamples = 100'000;

const QTemporaryDir &folder()
{
    static const QTemporaryDir dir;
    return dir;
}

QString savedFile()
{
    static const QString path = [] {
        const QString p = folder().filePath("recording.mmt");
        kal::files::saveMeasurementFile(p, recording());
        return p;
    }();
    return path;
}

QString joinedFile()
{
    static const QString path = [] {
        SampleStore joined(FileSamples);
        for (quint32 i = 1; i <= FileSamples; ++i) {
            const quint32 sinceJoin = (i - 1) % JoinedRecordingSamples + 1;
            joined.append({sampleAt(sinceJoin).time, sampleAt(i).value});
        }
        const QString p = folder().filePath("joined.mmt");
        kal::files::saveMeasurementFile(p, joined);
        return p;
    }();
    return path;
}

// The bytes the save writes, encoded once, for the plain write.
const std::unique_ptr<unsigned char[]> &fileBytes()
{
    static const std::unique_ptr<unsigned char[]> bytes = [] {
        auto b = std::make_unique<unsigned char[]>(FileBytes);
        for (quint32 i = 1; i <= FileSamples; ++i)
            kal::files::encodeRecord(recording().at(i), b.get() + std::size_t{i - 1} * 16);
        return b;
    }();
    return bytes;
}

void check(bool ok, const char *what)
{
    if (!ok)
        throw std::runtime_error(what);
}

void BM_SaveMeasurementFile(benchmark::State &state)
{
    const QString path = folder().filePath("save.mmt");
    for (auto _ : state)
        kal::files::saveMeasurementFile(path, recording());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * FileBytes));
}

// The same bytes through open/write/close in 1 MiB blocks, over the same file; arg 1 adds
// the fdatasync the save does before its rename.
void BM_PlainWrite(benchmark::State &state)
{
    const QByteArray path = QFile::encodeName(folder().filePath("plain.mmt"));
    const unsigned char *bytes = fileBytes().get();
    for (auto _ : state) {
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        check(fd >= 0, "open");
        for (std::size_t at = 0; at < FileBytes; at += BlockBytes)
            check(::write(fd, bytes + at, std::min(BlockBytes, FileBytes - at)) > 0, "write");
        if (state.range(0) != 0)
            check(::fdatasync(fd) == 0, "fdatasync");
        check(::close(fd) == 0, "close");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * FileBytes));
}

// Arg 0 loads into the same store each time; arg 1 into a new one, as the program's first load
// after its start, where every page of the store is written for the first time.
void BM_LoadMeasurementFile(benchmark::State &state)
{
    const QString path = savedFile();
    auto store = std::make_unique<SampleStore>(FileSamples);
    for (auto _ : state) {
        if (state.range(0) != 0) {
            state.PauseTiming();
            store = std::make_unique<SampleStore>(FileSamples);
            state.ResumeTiming();
        }
        kal::files::loadMeasurementFile(path, *store, [] {});
        benchmark::DoNotOptimize(store->at(FileSamples).value);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * FileBytes));
}

void BM_PlainRead(benchmark::State &state)
{
    const QByteArray path = QFile::encodeName(savedFile());
    const auto buffer = std::make_unique<unsigned char[]>(BlockBytes);
    for (auto _ : state) {
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
        check(fd >= 0, "open");
        std::size_t total = 0;
        for (ssize_t n; (n = ::read(fd, buffer.get(), BlockBytes)) > 0;)
            total += static_cast<std::size_t>(n);
        ::close(fd);
        check(total == FileBytes, "short read");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * FileBytes));
}

// The load as the window does it: clear, fixed decimals, the chart's min/max summary taken in
// block by block on a second thread while the next block is read, the table reset at the end
// (the window's table page, so the view's reset counts).
// Arg 1 builds the summary in one pass after the load instead.
void BM_LoadIntoWindow(benchmark::State &state)
{
    const QString path = savedFile();
    const bool bulkChart = state.range(0) != 0;
    SampleStore store(FileSamples);
    QCustomPlot plot;
    kal::chart::ChartGlue chart(&plot, store);
    chart.configure();
    // The window's table page, shown: its view's reset is part of the load.
    const kal::store::SampleMarks marks;
    kal::window::TablePage page(store, marks);
    page.resize(400, 460);
    page.fitTable();
    kal::bench::showExposed(page);
    kal::text::SampleTableModel &table = page.model();
    for (auto _ : state) {
        kal::bench::loadAsWindow(path, store, table, chart, bulkChart);
        benchmark::DoNotOptimize(table.rowCount());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * FileBytes));
}

// A store with the window's chart and table model on it, as at the program's start.
struct LoadTarget {
    LoadTarget() { chart.configure(); }
    SampleStore store{FileSamples};
    QCustomPlot plot;
    kal::chart::ChartGlue chart{&plot, store};
    kal::text::SampleTableModel table{store};
};

// The program's first load after its start: a new store, chart and table each time, so every
// page of the store and of the chart's summary is written for the first time.
void BM_FirstLoadIntoWindow(benchmark::State &state)
{
    const QString path = savedFile();
    for (auto _ : state) {
        state.PauseTiming();
        auto target = std::make_unique<LoadTarget>();
        state.ResumeTiming();
        kal::bench::loadAsWindow(path, target->store, target->table, target->chart);
        benchmark::DoNotOptimize(target->chart.pyramid().size());
        state.PauseTiming();
        target.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * FileBytes));
}

// A file of 100 recordings joined end to end, whose times go back at every join, loaded as
// the window does: the time order sorts and merges each part as it comes.
void BM_LoadJoinedIntoWindow(benchmark::State &state)
{
    const QString path = joinedFile();
    LoadTarget target;
    for (auto _ : state) {
        kal::bench::loadAsWindow(path, target.store, target.table, target.chart);
        benchmark::DoNotOptimize(target.chart.pyramid().size());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * FileBytes));
}

// A full sheet with the texts the table shows: arg 0 sampled rows (general), 1 loaded rows (fixed).
void BM_ExportSpreadsheet(benchmark::State &state)
{
    SampleStore store(kal::files::XlsMaxRows);
    for (quint32 i = 1; i <= static_cast<quint32>(kal::files::XlsMaxRows); ++i)
        store.append(sampleAt(i));
    kal::text::SampleTableModel table(store);
    if (state.range(0) != 0)
        table.setValueStyle(kal::text::ValueStyle::Fixed, 6);
    const QString path = folder().filePath("sheet.xls");
    for (auto _ : state) {
        kal::files::exportSpreadsheet(path, kal::files::XlsMaxRows,
                                      [&](int column, int row) { return table.cellText(column, row + 1); });
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kal::files::XlsMaxRows));
}

// The 10^7 samples as CSV, each row with its wall-clock time, as the export and the page's download
// make it.
void BM_ExportCsv(benchmark::State &state)
{
    const QString path = folder().filePath("recording.csv");
    const QDateTime start(QDate(2025, 2, 3), QTime(14, 5, 9), Qt::OffsetFromUTC, 3 * 3600);
    for (auto _ : state)
        kal::files::saveCsvFile(path, recording(), start, QStringLiteral("mV"));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * QFile(path).size()));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * FileSamples));
}

} // namespace

BENCHMARK(BM_ExportCsv)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_SaveMeasurementFile)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_PlainWrite)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_LoadMeasurementFile)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_LoadIntoWindow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_FirstLoadIntoWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_LoadJoinedIntoWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);
BENCHMARK(BM_ExportSpreadsheet)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv); // the chart is a widget
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // Build the recording and its file before anything is timed.
    savedFile();
    joinedFile();
    fileBytes();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
