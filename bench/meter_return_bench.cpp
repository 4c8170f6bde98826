// How soon a meter that comes back is read again: the simulator's device, behind a symbolic link
// of its own (--link), vanishes and comes back, and each round times its return to the link
// open again and to the first reading. The rounds wait different times before the return, so
// that it falls anywhere within the link's retry interval.
#include "run_events.h"
#include "sources/meter_choice.h"
#include "support/meter_sim_process.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

using kal::sources::MeterSource;

constexpr int TimeoutMs = 20000;
constexpr int Rounds = 12;

// Runs the event loop until `done` holds, looking every millisecond; false after TimeoutMs.
template <typename Condition>
bool runUntil(Condition done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > TimeoutMs)
            return false;
        QEventLoop loop;
        QTimer::singleShot(1, Qt::PreciseTimer, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double largest(const std::vector<double> &values)
{
    return *std::max_element(values.begin(), values.end());
}

// One iteration is one round. Its time runs from "reopen" sent to the simulator, so the
// simulator's own reaction (a new pseudo-terminal, the link renamed over the old one) is in it.
void BM_MeterReturn(benchmark::State &state)
{
    QTemporaryDir folder;
    const QString link = folder.filePath(QStringLiteral("ttyMETER"));
    kal::test::MeterSimProcess simulator;
    if (!simulator.start({QStringLiteral("--rate"), QStringLiteral("20"), QStringLiteral("--link"), link})) {
        state.SkipWithError("the meter simulator did not start");
        return;
    }
    const auto meter = kal::sources::makeMeterSource(kal::sources::meterChoice(kal::sources::meterChoices(), {}));
    QElapsedTimer sinceReturn;
    std::optional<double> reconnectedMs;
    std::optional<double> readingMs;
    const auto elapsedMs = [&sinceReturn] { return static_cast<double>(sinceReturn.nsecsElapsed()) * 1e-6; };
    QObject::connect(meter.get(), &MeterSource::reconnected, meter.get(), [&] { reconnectedMs = elapsedMs(); });
    QObject::connect(meter.get(), &MeterSource::readingArrived, meter.get(), [&] {
        if (!readingMs)
            readingMs = elapsedMs();
    });
    sinceReturn.start();
    if (!meter->open(link, {}) || !runUntil([&] { return readingMs.has_value(); })) {
        state.SkipWithError("the meter sent no reading");
        return;
    }
    std::vector<double> toReading;
    std::vector<double> toReconnection;
    int round = 0;
    for (auto _ : state) {
        simulator.send(QStringLiteral("close"));
        if (!runUntil([&] { return meter->isReconnecting(); })) {
            state.SkipWithError("the link did not notice the device vanish");
            return;
        }
        kal::bench::runEventsFor(100 + (round++ * 370) % 1000);
        reconnectedMs.reset();
        readingMs.reset();
        sinceReturn.start();
        simulator.send(QStringLiteral("reopen"));
        if (!runUntil([&] { return readingMs.has_value() && reconnectedMs.has_value(); })) {
            state.SkipWithError(reconnectedMs ? "no reading though the link opened again"
                                              : "the link did not open the device that came back");
            return;
        }
        state.SetIterationTime(*readingMs * 1e-3);
        toReading.push_back(*readingMs);
        toReconnection.push_back(*reconnectedMs);
    }
    state.counters["reading_median_ms"] = median(toReading);
    state.counters["reading_max_ms"] = largest(toReading);
    state.counters["reconnected_median_ms"] = median(toReconnection);
    state.counters["reconnected_max_ms"] = largest(toReconnection);
    meter->shutdown();
}

BENCHMARK(BM_MeterReturn)->Iterations(Rounds)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
