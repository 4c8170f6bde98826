// The CPU time one meter costs the program while it streams, all threads of the process counted:
// our own meter reading the simulator on a pseudo-terminal, and a libsigrok meter on the demo
// driver, each for a fixed wall time with the event loop running. Both send about 10 readings a
// second, so the figures compare the two ways of reading rather than the amount read.
#include "run_events.h"
#include "sources/meter_choice.h"
#include "support/meter_sim_process.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>

namespace {

using kal::sources::MeterSource;

constexpr int StreamingMs = 5000;
constexpr int FirstReadingTimeoutMs = 10000;

double processCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// False when no reading came in time.
bool waitForFirstReading(MeterSource &meter)
{
    QEventLoop loop;
    QObject::connect(&meter, &MeterSource::readingArrived, &loop, [&loop] { loop.exit(0); });
    QTimer::singleShot(FirstReadingTimeoutMs, &loop, [&loop] { loop.exit(1); });
    return loop.exec() == 0;
}

// `driver` empty: our own meter. The simulator runs in a process of its own, so that what it
// costs to send is not counted; the demo driver makes its readings on the meter's own thread,
// as a real meter's driver decodes them there.
void BM_MeterCpu(benchmark::State &state, const QString &driver)
{
    kal::test::MeterSimProcess simulator;
    if (driver.isEmpty() && !simulator.start({QStringLiteral("--rate"), QStringLiteral("10")})) {
        state.SkipWithError("the meter simulator did not start");
        return;
    }
    const auto meter = kal::sources::makeMeterSource(kal::sources::meterChoice(kal::sources::meterChoices(), driver));
    if (!meter->open(simulator.devicePath(), {}) || !waitForFirstReading(*meter)) {
        state.SkipWithError("the meter sent no reading");
        return;
    }
    int readings = 0;
    QObject::connect(meter.get(), &MeterSource::readingArrived, meter.get(), [&readings] { ++readings; });
    for (auto _ : state) {
        readings = 0;
        const double cpuStart = processCpuSeconds();
        const auto wallStart = std::chrono::steady_clock::now();
        kal::bench::runEventsFor(StreamingMs);
        const double cpu = processCpuSeconds() - cpuStart;
        const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - wallStart;
        state.counters["cpu_ms_per_s"] = 1000.0 * cpu / wall.count();
        state.counters["readings_per_s"] = readings / wall.count();
    }
}

// One pass of a fixed wall time is one measurement; --benchmark_repetitions gives more.
void streamingPass(benchmark::internal::Benchmark *pass)
{
    pass->Iterations(1)->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(BM_MeterCpu, own, QString())->Apply(streamingPass);
BENCHMARK_CAPTURE(BM_MeterCpu, sigrok_demo, kal::sources::DemoDriver)->Apply(streamingPass);

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("KALINTOR_METER_SIM"))
        qputenv("KALINTOR_METER_SIM", KALINTOR_METER_SIM_PROGRAM);
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
