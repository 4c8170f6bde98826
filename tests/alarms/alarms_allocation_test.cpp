// Keeping a sample before the start and judging a reading never allocate, so neither slows the sampling
// tick. This binary replaces the global operator new to count allocations.
#include "alarms/alarm_watch.h"
#include "alarms/pre_trigger_ring.h"

#include <QTest>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> allocations{0};
}

void *operator new(std::size_t size)
{
    ++allocations;
    if (void *p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete(void *p) noexcept
{
    std::free(p);
}

void operator delete(void *p, std::size_t) noexcept
{
    std::free(p);
}

using namespace kal::alarms;

namespace {

constexpr std::int64_t NsPerMs = 1'000'000;

} // namespace

class AlarmsAllocationTest : public QObject {
    Q_OBJECT
private slots:
    void ringKeepsWithoutAllocating()
    {
        PreTriggerRing ring(10, 100);
        const std::size_t capacity = ring.capacity();
        const long before = allocations;
        for (int i = 0; i < 10'000; ++i)
            ring.keep(i, i * 100 * NsPerMs);
        QCOMPARE(allocations - before, 0L);
        QCOMPARE(ring.capacity(), capacity);
        QCOMPARE(ring.size(), capacity);
    }

    void watchJudgesWithoutAllocating_data()
    {
        QTest::addColumn<bool>("armed");
        QTest::newRow("no limits") << false;
        QTest::newRow("limits") << true;
    }
    void watchJudgesWithoutAllocating()
    {
        QFETCH(bool, armed);
        const AlarmLimits limits = armed ? AlarmLimits{0.0, 1.0, 0.25} : AlarmLimits{};
        int changes = 0;
        AlarmWatch watch(limits, 0, [&changes](const AlarmEvent &) { ++changes; });
        const long before = allocations;
        for (int i = 0; i < 10'000; ++i) {
            const std::int64_t ns = i * 100 * NsPerMs;
            watch.reading(i % 40 < 20 ? 0.5 : 2.0, ns);
            watch.tick(ns);
        }
        QCOMPARE(allocations - before, 0L);
        QCOMPARE(changes > 0, armed);
    }
};

QTEST_GUILESS_MAIN(AlarmsAllocationTest)
#include "alarms_allocation_test.moc"
