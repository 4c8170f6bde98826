// The sample store: reserved once, cheap while untouched, refuses when full, never allocates
// while appending. This binary counts allocations (support/counting_new.cpp).
#include "store/sample_store.h"
#include "support/counting_new.h"

#include <QFile>
#include <QTest>
#include <unistd.h>

using namespace kal::store;

namespace {

/// Resident memory of this process in bytes.
qint64 residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.value(1).toLongLong() * sysconf(_SC_PAGESIZE);
}

bool sameSample(const Sample &a, const Sample &b)
{
    return a.time == b.time && a.value == b.value;
}

} // namespace

class SampleStoreTest : public QObject {
    Q_OBJECT
private slots:
    void emptyAtStart()
    {
        SampleStore store(8);
        QCOMPARE(store.capacity(), 8u);
        QCOMPARE(store.nextIndex(), 1u);
        QCOMPARE(store.count(), 0u);
        QVERIFY(!store.isFull());
    }

    void fullCapacityCostsOnlyTheTouchedPages()
    {
        const qint64 before = residentBytes();
        QVERIFY(before > 0);
        SampleStore store;
        QCOMPARE(store.capacity(), 100'000'000u);
        // Fresh slots read as zero, at both ends of the 1.6 GB.
        QVERIFY(sameSample(store.samples()[0], {0, 0}));
        QVERIFY(sameSample(store.samples()[store.capacity() - 1], {0, 0}));
        for (int n = 0; n < 1000; ++n)
            QVERIFY(store.append({n * 1e-5, double(n)}));
        QVERIFY(residentBytes() - before < 4 * 1024 * 1024);
    }

    void appendsInOrderUntilFull()
    {
        SampleStore store(5);
        for (int n = 1; n <= 5; ++n) {
            QVERIFY(store.append({n * 0.1, n * 10.0}));
            QCOMPARE(store.nextIndex(), std::uint32_t(n + 1));
        }
        QVERIFY(store.isFull());
        QVERIFY(!store.append({9, 9}));
        QCOMPARE(store.nextIndex(), 6u);
        QCOMPARE(store.count(), 5u);
        for (std::uint32_t i = 1; i <= 5; ++i)
            QVERIFY(sameSample(store.at(i), {i * 0.1, i * 10.0}));
    }

    void appendManyTakesWhatFits()
    {
        SampleStore store(5);
        const Sample batch[] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}};
        QCOMPARE(store.appendMany(batch, 3), std::size_t(3));
        QCOMPARE(store.appendMany(batch, 4), std::size_t(2));
        QCOMPARE(store.appendMany(batch, 4), std::size_t(0));
        QCOMPARE(store.count(), 5u);
        QVERIFY(sameSample(store.at(3), {3, 3}));
        QVERIFY(sameSample(store.at(5), {2, 2}));
    }

    void clearKeepsTheSlots()
    {
        SampleStore store(4);
        store.append({1, 2});
        store.append({3, 4});
        store.clear();
        QCOMPARE(store.nextIndex(), 1u);
        QCOMPARE(store.count(), 0u);
        QVERIFY(sameSample(store.samples()[1], {3, 4}));
        store.append({5, 6});
        QVERIFY(sameSample(store.at(1), {5, 6}));
        QVERIFY(sameSample(store.samples()[1], {3, 4}));
    }

    void zeroCapacityIsAlwaysFull()
    {
        SampleStore store(0);
        QVERIFY(store.isFull());
        QVERIFY(!store.append({1, 1}));
        QCOMPARE(store.nextIndex(), 1u);
    }

    void appendingAllocatesNothing()
    {
        SampleStore store(200'000);
        const Sample batch[] = {{1, 1}, {2, 2}};
        const long before = kal::test::allocationCount();
        for (int n = 0; n < 100'000; ++n)
            store.append({n * 1e-5, double(n)});
        store.appendMany(batch, 2);
        store.clear();
        store.append({1, 1});
        const long during = kal::test::allocationCount() - before;
        QCOMPARE(during, 0L);
        // The counter itself works: an allocation here is seen.
        auto *probe = new int(1);
        QVERIFY(kal::test::allocationCount() > before);
        delete probe;
    }
};

QTEST_GUILESS_MAIN(SampleStoreTest)
#include "sample_store_test.moc"
