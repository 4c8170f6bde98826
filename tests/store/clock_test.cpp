// Elapsed days from clock readings; the manual clock the window tests drive.
#include "store_tests.h"

#include "store/clock.h"

#include <QTest>

using namespace kal::store;

class ClockTest : public QObject {
    Q_OBJECT
private slots:
    void elapsedDays_data()
    {
        QTest::addColumn<qint64>("startNs");
        QTest::addColumn<qint64>("nowNs");
        QTest::addColumn<double>("days");
        const qint64 day = 86'400'000'000'000;
        QTest::newRow("none") << qint64(5) << qint64(5) << 0.0;
        QTest::newRow("one day") << qint64(0) << day << 1.0;
        QTest::newRow("six hours from a late origin") << qint64(1) << qint64(1) + day / 4 << 0.25;
        QTest::newRow("backwards") << day << qint64(0) << -1.0;
    }
    void elapsedDays()
    {
        QFETCH(qint64, startNs);
        QFETCH(qint64, nowNs);
        QFETCH(double, days);
        QCOMPARE(kal::store::elapsedDays(startNs, nowNs), days);
    }

    void manualClockMovesOnlyWhenTold()
    {
        ManualClock clock(1000);
        QCOMPARE(clock.nowNanoseconds(), qint64(1000));
        clock.advanceMilliseconds(1500);
        QCOMPARE(clock.nowNanoseconds(), qint64(1'500'001'000));
        clock.advance(-1000);
        clock.set(clock.nowNanoseconds() + 7);
        QCOMPARE(clock.nowNanoseconds(), qint64(1'500'000'007));
    }

    void steadyClockNeverGoesBack()
    {
        const SteadyClock clock;
        const qint64 first = clock.nowNanoseconds();
        QVERIFY(clock.nowNanoseconds() >= first);
    }
};

int runClockTests(int argc, char **argv)
{
    ClockTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "clock_test.moc"
