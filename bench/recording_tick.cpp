// One sampler tick as the window takes a sample, without the widget repaint that follows later:
// the elapsed time, the store append, the header texts, the table notice and the chart point.
// Measured with 1,000 and 1,000,000 samples already stored; the cost must not grow with the store.
// BM_TickJournal adds the journal's append (its writer thread writes and syncs meanwhile).
// BM_TickAlarmsArmed judges each reading against limits it crosses every 100 ticks, and marks the
// samples taken under the alarm; BM_Tick marks them too, with nothing armed, as the window does.
// BM_RecorderRow is the row a recording without a window writes each tick for 1 or 4 meters: the
// CSV text of every meter's value (with 4, a calculated column too), into the buffer the file
// is written from.
// BM_PublishSample is what a tick adds with MQTT on: with no broker there (Arg 0: nothing is made of
// the sample) and with a real mosquitto on 127.0.0.1 (Arg 1: its JSON, handed to the publisher).
#include "recording_support.h"

#include "alarms/alarm_watch.h"
#include "calc/formula.h"
#include "chart/chart_glue.h"
#include "files/csv_writer.h"
#include "journal/journal.h"
#include "mqtt/mqtt_publisher.h"
#include "store/clock.h"
#include "store/sample_marks.h"
#include "text/sample_table_model.h"
#include "text/texts.h"
#include "widgets/uniform_table_view.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

#include <optional>
#include <qcustomplot.h>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

using namespace kal::store;
using namespace kal::text;
using namespace kal::chart;
using kal::journal::Journal;
using kal::journal::JournalHeader;

constexpr int TicksPerRun = 20'000;

void tick(benchmark::State &state, bool withView, Journal *journal = nullptr,
          const kal::alarms::AlarmLimits &limits = {})
{
    const auto stored = static_cast<std::uint32_t>(state.range(0));
    SampleStore store;
    kal::bench::fillStore(store, stored);
    QCustomPlot plot;
    plot.resize(869, 465);
    ChartGlue chart(&plot, store);
    chart.configure();
    chart.rebuild(false);
    SampleTableModel model(store);
    kal::widgets::UniformTableView view(20);
    if (withView)
        view.setModel(&model);
    ManualClock clock(std::int64_t{stored} * 100'000'000);
    SampleMarks marks;
    kal::alarms::AlarmWatch watch(limits, clock.nowNanoseconds(), [](const kal::alarms::AlarmEvent &) {});
    std::uint32_t ticks = 0;

    for (auto _ : state) {
        clock.advanceMilliseconds(100);
        const double reading = ++ticks % 200 < 100 ? 1.23456 : 1.5;
        watch.reading(reading, clock.nowNanoseconds());
        const double t = elapsedDays(0, clock.nowNanoseconds());
        const std::uint32_t index = store.nextIndex();
        const SampleMark mark = kal::alarms::sampleMarkOf(watch.shownCondition());
        store.append({t, reading});
        marks.mark(index, mark);
        if (journal)
            journal->append({t, reading}, mark);
        benchmark::DoNotOptimize(elapsedTimeText(t));
        benchmark::DoNotOptimize(QString::number(index));
        chart.addPoint(index, false);
        model.samplesAppended();
    }
    state.counters["stored"] = stored;
}

void BM_Tick(benchmark::State &state)
{
    tick(state, false);
}

void BM_TickAlarmsArmed(benchmark::State &state)
{
    kal::alarms::AlarmLimits limits;
    limits.low = 0;
    limits.high = 1.3;
    tick(state, false, nullptr, limits);
}

void BM_TickJournal(benchmark::State &state)
{
    QTemporaryDir folder;
    Journal journal(folder.path());
    if (!journal.start(JournalHeader{QDateTime::currentDateTime(), 100, {}})) {
        state.SkipWithError("the journal did not start");
        return;
    }
    tick(state, false, &journal);
    journal.discard();
}

// The journal's part of the tick alone.
void BM_JournalAppend(benchmark::State &state)
{
    QTemporaryDir folder;
    Journal journal(folder.path());
    if (!journal.start(JournalHeader{QDateTime::currentDateTime(), 100, {}})) {
        state.SkipWithError("the journal did not start");
        return;
    }
    double t = 0;
    for (auto _ : state) {
        t += 1.0 / 864'000;
        journal.append({t, 1.23456});
    }
    journal.discard();
}

void BM_RecorderRow(benchmark::State &state)
{
    const auto meters = static_cast<int>(state.range(0));
    kal::files::CsvColumns columns;
    for (int k = 0; k < meters; ++k)
        columns.units << QStringLiteral("В");
    std::optional<kal::calc::Formula> formula;
    if (meters > 1) {
        formula = kal::calc::Formula::parse(QStringLiteral("P=v1*v2"), meters);
        columns.calculated = formula->name();
    }
    const kal::files::CsvRows rows(QDateTime::currentDateTime(), columns);
    std::vector<double> values{1.23456, -0.5, 12.5, 3.0e-3};
    QByteArray buffer;
    buffer.reserve(1 << 21);
    double days = 0;
    for (auto _ : state) {
        days += 0.1 / 86'400;
        values[0] += 1e-6;
        if (meters == 1) {
            rows.append(buffer, {days, values[0]}, SampleMark::None);
        } else {
            const double calculated = formula->evaluate(values.data(), meters);
            rows.appendTick(buffer, days, values.data(), calculated, SampleMark::None);
        }
        if (buffer.size() > (1 << 20))
            buffer.clear();
    }
}

void BM_PublishSample(benchmark::State &state)
{
    const bool withBroker = state.range(0) != 0;
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    QProcess broker;
    if (withBroker) {
        const QString program =
            QStandardPaths::findExecutable(QStringLiteral("mosquitto"), {QStringLiteral("/usr/sbin")});
        if (program.isEmpty()) {
            state.SkipWithError("mosquitto is not installed");
            return;
        }
        broker.start(program, {QStringLiteral("-p"), QString::number(port)});
        broker.waitForStarted();
        // Listening before the publisher's first connect, which would otherwise wait for its retry.
        for (int tries = 0; tries < 50; ++tries) {
            QTcpSocket socket;
            socket.connectToHost(QHostAddress::LocalHost, port);
            if (socket.waitForConnected(100))
                break;
            QThread::msleep(100);
        }
    }
    kal::mqtt::Publisher publisher({QStringLiteral("127.0.0.1"), port});
    // Connected (or refused) before the timing starts.
    QThread::msleep(500);
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime start = now.toOffsetFromUtc(now.offsetFromUtc()); // as the recorders keep it
    double elapsed = 0;
    for (auto _ : state) {
        elapsed += 0.1;
        publisher.publishSample(
            QStringLiteral("bench"),
            {1.23456, QStringLiteral("V"), QStringLiteral("dc_voltage"), QStringLiteral("Постоянное напряжение, В:")},
            start, elapsed);
    }
    broker.kill();
    broker.waitForFinished();
}

void BM_TickWithTableView(benchmark::State &state)
{
    tick(state, true);
}

} // namespace

// Each figure the median of five runs of TicksPerRun ticks.
static void tickRuns(benchmark::internal::Benchmark *b)
{
    b->Iterations(TicksPerRun)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_Tick)->Arg(1'000)->Arg(1'000'000)->Apply(tickRuns);
BENCHMARK(BM_TickAlarmsArmed)->Arg(1'000)->Arg(1'000'000)->Apply(tickRuns);
BENCHMARK(BM_RecorderRow)->Arg(1)->Arg(4)->Apply(tickRuns);
BENCHMARK(BM_PublishSample)->Arg(0)->Arg(1)->Apply(tickRuns);
BENCHMARK(BM_TickJournal)->Arg(1'000)->Arg(1'000'000)->Apply(tickRuns);
BENCHMARK(BM_JournalAppend)->Apply(tickRuns)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_TickWithTableView)->Arg(1'000)->Arg(1'000'000)->Arg(10'000'000)->Apply(tickRuns);
