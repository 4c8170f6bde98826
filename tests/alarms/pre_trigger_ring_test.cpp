// The ring of samples kept before the start: its size, the last samples in order with their times
// re-based to the oldest, the trigger's elapsed time, and a capacity that never changes.
#include "alarm_tests.h"

#include "alarms/pre_trigger_ring.h"
#include "store/clock.h"

#include <QTest>

using namespace kal::alarms;
using kal::store::elapsedDays;
using kal::store::ManualClock;

namespace {

constexpr std::int64_t NsPerMs = 1'000'000;

} // namespace

class PreTriggerRingTest : public QObject {
    Q_OBJECT
private slots:
    void capacityCoversTheSpan_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<int>("intervalMs");
        QTest::addColumn<int>("capacity");
        QTest::newRow("2 s at 100 ms") << 2.0 << 100 << 21;
        QTest::newRow("2 s at 1 s") << 2.0 << 1000 << 3;
        QTest::newRow("part of an interval") << 1.5 << 1000 << 2;
        QTest::newRow("nothing before") << 0.0 << 100 << 1;
        QTest::newRow("a minute at 60 s") << 60.0 << 60000 << 2;
    }
    void capacityCoversTheSpan()
    {
        QFETCH(double, seconds);
        QFETCH(int, intervalMs);
        QFETCH(int, capacity);
        const PreTriggerRing ring(seconds, intervalMs);
        QCOMPARE(ring.capacity(), std::size_t(capacity));
        QCOMPARE(ring.size(), std::size_t(0));
    }

    void keepsTheLastSamplesInOrder_data()
    {
        QTest::addColumn<int>("taken");
        QTest::newRow("none") << 0;
        QTest::newRow("fewer than room") << 7;
        QTest::newRow("exactly full") << 21;
        QTest::newRow("wrapped once") << 30;
        QTest::newRow("wrapped many times") << 1000;
    }
    void keepsTheLastSamplesInOrder()
    {
        QFETCH(int, taken);
        constexpr int IntervalMs = 100;
        PreTriggerRing ring(2, IntervalMs);
        const std::size_t capacity = ring.capacity();
        ManualClock clock(123'456'789);
        for (int i = 0; i < taken; ++i) {
            ring.keep(i, clock.nowNanoseconds());
            clock.advanceMilliseconds(IntervalMs);
        }
        QCOMPARE(ring.capacity(), capacity);
        const int kept = std::min<int>(taken, static_cast<int>(capacity));
        QCOMPARE(ring.size(), std::size_t(kept));
        const std::vector<kal::store::Sample> samples = ring.samples();
        QCOMPARE(samples.size(), std::size_t(kept));
        for (int i = 0; i < kept; ++i) {
            QCOMPARE(samples[i].value, double(taken - kept + i));
            QCOMPARE(samples[i].time, elapsedDays(0, std::int64_t{i} * IntervalMs * NsPerMs));
        }
    }

    void triggerElapsedCountsFromTheOldestKept()
    {
        PreTriggerRing ring(2, 100);
        ManualClock clock(1'000 * NsPerMs);
        const std::int64_t firstNs = clock.nowNanoseconds();
        for (int i = 0; i < 50; ++i) {
            ring.keep(0.5, clock.nowNanoseconds());
            clock.advanceMilliseconds(100);
        }
        // 50 taken, the last 21 kept: the oldest is the 30th, 2,9 s after the first.
        const std::int64_t triggerNs = clock.nowNanoseconds() - 50 * NsPerMs;
        const std::int64_t originNs = ring.originNs(triggerNs);
        QCOMPARE(originNs, firstNs + 2'900 * NsPerMs);
        QCOMPARE(elapsedDays(originNs, triggerNs), elapsedDays(0, 2'050 * NsPerMs));
    }

    void emptyRingStartsAtTheTrigger()
    {
        const PreTriggerRing ring(5, 1000);
        QCOMPARE(ring.originNs(42 * NsPerMs), 42 * NsPerMs);
        QVERIFY(ring.samples().empty());
    }

    void memoryPerSecond_data()
    {
        QTest::addColumn<int>("intervalMs");
        QTest::addColumn<double>("bytesPerSecond");
        QTest::newRow("100 ms") << 100 << 160.0;
        QTest::newRow("1 s") << 1000 << 16.0;
    }
    void memoryPerSecond()
    {
        QFETCH(int, intervalMs);
        QFETCH(double, bytesPerSecond);
        QCOMPARE(preTriggerBytesPerSecond(intervalMs), bytesPerSecond);
    }
};

int runPreTriggerRingTests(int argc, char **argv)
{
    PreTriggerRingTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "pre_trigger_ring_test.moc"
