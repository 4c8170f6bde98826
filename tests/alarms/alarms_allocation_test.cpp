// Keeping a sample before the start and judging a reading never allocate, so neither slows the sampling
// tick. This binary counts allocations (support/counting_new.cpp).
#include "alarms/alarm_watch.h"
#include "alarms/pre_trigger_ring.h"
#include "support/counting_new.h"

#include <QTest>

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
        const long before = kal::test::allocationCount();
        for (int i = 0; i < 10'000; ++i)
            ring.keep(i, i * 100 * NsPerMs);
        QCOMPARE(kal::test::allocationCount() - before, 0L);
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
        const long before = kal::test::allocationCount();
        for (int i = 0; i < 10'000; ++i) {
            const std::int64_t ns = i * 100 * NsPerMs;
            watch.reading(i % 40 < 20 ? 0.5 : 2.0, ns);
            watch.tick(ns);
        }
        QCOMPARE(kal::test::allocationCount() - before, 0L);
        QCOMPARE(changes > 0, armed);
    }
};

QTEST_GUILESS_MAIN(AlarmsAllocationTest)
#include "alarms_allocation_test.moc"
