// The recording's time order and its min/max summary, each against a plain scan of the same samples.
#include "store_tests.h"

#include "store/background_intake.h"
#include "store/min_max_pyramid.h"
#include "support/sample_scan.h"

#include <QRandomGenerator>
#include <QSet>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

using namespace kal::store;
using namespace kal::test;

namespace {

void compareSummary(const MinMaxPyramid &pyramid, const SampleStore &store, std::uint32_t first, std::uint32_t last)
{
    const Summary got = pyramid.summary(first, last);
    const Scan want = scan(store, first, last);
    QCOMPARE(got.count, want.count);
    if (want.count == 0) {
        QVERIFY(std::isnan(got.mean()));
        return;
    }
    QCOMPARE(got.min, want.min);
    QCOMPARE(got.max, want.max);
    QVERIFY2(nearlyEqual(got.mean() * got.count, want.sum), qPrintable(QStringLiteral("%1 %2").arg(first).arg(last)));
    QVERIFY(nearlyEqual(got.deviation(), std::sqrt(want.squares / want.count)));
}

} // namespace

class MinMaxPyramidTest : public QObject {
    Q_OBJECT
private slots:
    void summaryMatchesAScan_data()
    {
        QTest::addColumn<int>("samples");
        QTest::addColumn<int>("gaps");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::newRow("empty store") << 0 << 0 << 0 << 0;
        QTest::newRow("one sample") << 1 << 0 << 0 << 1;
        QTest::newRow("empty range") << 500 << 0 << 100 << 100;
        QTest::newRow("inside one block") << 1000 << 0 << 70 << 100;
        QTest::newRow("one whole block") << 1000 << 0 << 64 << 128;
        QTest::newRow("across blocks") << 5000 << 0 << 63 << 4097;
        QTest::newRow("the incomplete tail") << 5000 << 0 << 4000 << 5000;
        QTest::newRow("many levels") << 300000 << 0 << 17 << 299999;
        QTest::newRow("non-finite values") << 3000 << 30 << 5 << 2900;
        QTest::newRow("only gaps") << 200 << 100 << 0 << 200;
    }

    void summaryMatchesAScan()
    {
        QFETCH(int, samples);
        QFETCH(int, gaps);
        QFETCH(int, first);
        QFETCH(int, last);
        const auto n = static_cast<std::uint32_t>(samples);
        SampleStore store(std::max(n, 1u));
        fill(store, n, gaps, 7);
        // Sample by sample as a recording grows, and in one pass as after a load.
        MinMaxPyramid grown(store);
        for (std::uint32_t i = 1; i <= n; ++i)
            grown.update(i);
        MinMaxPyramid built(store);
        built.rebuild();
        for (const MinMaxPyramid *pyramid : {&grown, &built}) {
            QCOMPARE(pyramid->size(), n);
            compareSummary(*pyramid, store, static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(last));
            QRandomGenerator random(11);
            for (int k = 0; k < 200 && n > 0; ++k) {
                const std::uint32_t a = random.bounded(n + 1);
                const std::uint32_t b = random.bounded(n + 1);
                compareSummary(*pyramid, store, std::min(a, b), std::max(a, b));
            }
        }
    }

    void clearForgetsEverything()
    {
        SampleStore store(1000);
        fill(store, 1000, 0, 3);
        MinMaxPyramid pyramid(store);
        pyramid.rebuild();
        pyramid.clear();
        QCOMPARE(pyramid.size(), 0u);
        QCOMPARE(pyramid.summary(0, 1000).count, 0u);
        store.clear();
        store.append({0, -3});
        pyramid.update(1);
        QCOMPARE(pyramid.summary(0, 1).max, -3.0);
    }

    void smallRippleOnALargeValueKeepsItsDeviation()
    {
        SampleStore store(100000);
        for (std::uint32_t i = 0; i < 100000; ++i)
            store.append({i / 86400.0, 230 + (i % 2 == 0 ? 1e-4 : -1e-4)});
        MinMaxPyramid pyramid(store);
        pyramid.rebuild();
        QVERIFY(std::fabs(pyramid.summary(0, 100000).deviation() - 1e-4) < 1e-9);
    }

    void columnsMatchAScan_data()
    {
        QTest::addColumn<int>("samples");
        QTest::addColumn<int>("columns");
        QTest::addColumn<double>("lower");
        QTest::addColumn<double>("upper");
        QTest::newRow("many samples per column") << 100000 << 300 << 0.0 << 99999.0;
        QTest::newRow("a zoomed middle") << 100000 << 873 << 1234.5 << 5678.9;
        QTest::newRow("fewer samples than columns") << 50 << 400 << 0.0 << 49.0;
        QTest::newRow("beyond the recording") << 1000 << 100 << 900.0 << 2000.0;
    }

    void columnsMatchAScan()
    {
        QFETCH(int, samples);
        QFETCH(int, columns);
        QFETCH(double, lower);
        QFETCH(double, upper);
        const auto n = static_cast<std::uint32_t>(samples);
        SampleStore store(n);
        QRandomGenerator random(5);
        double t = 0;
        for (std::uint32_t i = 0; i < n; ++i, t += 0.5 + random.generateDouble()) // uneven steps
            store.append({t * 0.5, random.bounded(100) < 3 ? Nan : random.generateDouble()});
        MinMaxPyramid pyramid(store);
        pyramid.rebuild();
        std::vector<Column> got;
        pyramid.columns(lower, upper, columns, got);
        QCOMPARE(got.size(), std::size_t(columns));
        const double width = (upper - lower) / columns;
        for (int c = 0; c < columns; ++c) {
            const double from = lower + c * width;
            const double to = lower + (c + 1) * width;
            std::uint32_t first = 0;
            std::uint32_t last = 0;
            for (std::uint32_t p = 0; p < n; ++p) {
                const double time = store.samples()[p].time;
                first += time < from;
                last += c + 1 == columns ? time <= upper : time < to;
            }
            const Column &column = got[std::size_t(c)];
            QCOMPARE(column.first, first);
            QCOMPARE(column.last, last);
            const Scan want = scan(store, first, last);
            QCOMPARE(column.summary.count, want.count);
            if (want.count > 0) {
                QCOMPARE(column.summary.min, want.min);
                QCOMPARE(column.summary.max, want.max);
            }
        }
    }

    void nearestSample_data()
    {
        QTest::addColumn<double>("time");
        QTest::addColumn<int>("position");
        QTest::newRow("before the first") << -5.0 << 0;
        QTest::newRow("on the first") << 1.0 << 0;
        QTest::newRow("nearer the first") << 1.4 << 0;
        QTest::newRow("halfway takes the earlier") << 1.5 << 0;
        QTest::newRow("nearer the second") << 1.6 << 1;
        QTest::newRow("halfway over a wide step") << 3.0 << 1;
        QTest::newRow("on the last") << 4.0 << 2;
        QTest::newRow("after the last") << 100.0 << 2;
        QTest::newRow("no time") << Nan << 3;
    }

    void nearestSample()
    {
        QFETCH(double, time);
        QFETCH(int, position);
        SampleStore store(3);
        for (const double t : {1.0, 2.0, 4.0})
            store.append({t, t * 10});
        TimeOrder order(store);
        order.rebuild();
        QCOMPARE(order.nearest(time), std::uint32_t(position));
    }

    void nearestInAnEmptyRecording()
    {
        SampleStore store(3);
        TimeOrder order(store);
        order.rebuild();
        QCOMPARE(order.nearest(1.0), 0u);
        QCOMPARE(order.size(), 0u);
    }

    // Times in a loaded file in any order, taken in a part at a time: the positions are those
    // of one stable sort (equal times in store order, no non-finite times), and an update says
    // the earlier positions moved exactly when a new time lies before one already given.
    void timeOrderInPartsMatchesOneSort_data()
    {
        QTest::addColumn<int>("part");
        QTest::addColumn<int>("distinctTimes");
        QTest::newRow("one at a time, many equal times") << 1 << 20;
        QTest::newRow("parts of 7") << 7 << 1000;
        QTest::newRow("parts of 500, some equal") << 500 << 3000;
    }

    void timeOrderInPartsMatchesOneSort()
    {
        QFETCH(int, part);
        QFETCH(int, distinctTimes);
        constexpr std::uint32_t n = 5000;
        SampleStore store(n);
        QRandomGenerator random(9);
        for (std::uint32_t i = 0; i < n; ++i) {
            const bool noTime = random.bounded(50) == 0;
            // Mostly rising with runs that go back, as files joined end to end.
            const double t = noTime ? Nan : (i + random.bounded(distinctTimes)) % distinctTimes;
            store.append({t, double(i)});
        }
        TimeOrder order(store);
        double latestGiven = -Inf;
        for (std::uint32_t upTo = 0; upTo < n;) {
            const std::uint32_t from = upTo;
            upTo = std::min<std::uint32_t>(n, upTo + static_cast<std::uint32_t>(part));
            bool goesBack = false;
            double latest = latestGiven;
            for (std::uint32_t i = from; i < upTo; ++i) {
                const double t = store.samples()[i].time;
                if (std::isfinite(t)) {
                    goesBack = goesBack || t < latestGiven;
                    latest = std::max(latest, t);
                }
            }
            QCOMPARE(order.update(upTo), goesBack);
            latestGiven = latest;
        }
        std::vector<std::uint32_t> sorted;
        for (std::uint32_t i = 0; i < n; ++i) {
            if (std::isfinite(store.samples()[i].time))
                sorted.push_back(i);
        }
        std::stable_sort(sorted.begin(), sorted.end(), [&store](std::uint32_t a, std::uint32_t b) {
            return store.samples()[a].time < store.samples()[b].time;
        });
        QCOMPARE(order.size(), static_cast<std::uint32_t>(sorted.size()));
        for (std::uint32_t p = 0; p < order.size(); ++p)
            QCOMPARE(&order.at(p), &store.samples()[sorted[p]]);
    }

    void loadedTimesOutOfOrderAreSorted()
    {
        SampleStore store(10);
        const Sample loaded[] = {{3, 30}, {Nan, 1}, {1, 10}, {2, 20}, {Inf, 4}, {2, 21}};
        store.appendMany(loaded, std::size(loaded));
        MinMaxPyramid pyramid(store);
        for (std::uint32_t i = 1; i <= store.count(); ++i)
            pyramid.update(i);
        QCOMPARE(pyramid.size(), 4u);
        QVERIFY(!pyramid.order().contiguous());
        const double values[] = {10, 20, 21, 30}; // equal times keep their store order
        for (std::uint32_t p = 0; p < 4; ++p)
            QCOMPARE(pyramid.order().at(p).value, values[p]);
        QCOMPARE(pyramid.summary(1, 4).min, 20.0);
        QCOMPARE(pyramid.order().lowerBound(2), 1u);
        QCOMPARE(pyramid.order().upperBound(2), 3u);
    }

    // A file read block by block while a second thread takes each block in: the caller
    // writes the next slots as the thread reads the last ones. The outcome is what one pass
    // over the whole store gives, position for position and bit for bit.
    void backgroundIntakeMatchesOnePass_data()
    {
        QTest::addColumn<int>("samples");
        QTest::addColumn<int>("block");
        QTest::addColumn<int>("gaps");
        QTest::addColumn<QSet<int>>("goingBack"); // samples whose time lies before the last one
        QTest::addColumn<bool>("ownThread");
        for (const bool ownThread : {true, false}) {
            const char *how = ownThread ? "thread" : "caller";
            QTest::addRow("%s: in order, blocks of whole summary blocks", how)
                << 200000 << 4096 << 0 << QSet<int>{} << ownThread;
            QTest::addRow("%s: in order, odd blocks, gaps", how) << 100003 << 777 << 5 << QSet<int>{} << ownThread;
            QTest::addRow("%s: one sample at a time", how) << 3000 << 1 << 2 << QSet<int>{} << ownThread;
            QTest::addRow("%s: times going back late", how) << 50000 << 1000 << 0 << QSet<int>{49990} << ownThread;
            QTest::addRow("%s: times going back early and late", how)
                << 50000 << 333 << 3 << QSet<int>{10, 20000, 49999} << ownThread;
        }
    }

    void backgroundIntakeMatchesOnePass()
    {
        QFETCH(int, samples);
        QFETCH(int, block);
        QFETCH(int, gaps);
        QFETCH(QSet<int>, goingBack);
        QFETCH(bool, ownThread);
        const auto n = static_cast<std::uint32_t>(samples);
        SampleStore source(n);
        fill(source, n, gaps, 5);
        std::vector<Sample> file(source.samples(), source.samples() + n);
        for (const int i : goingBack)
            file[static_cast<std::size_t>(i)].time = -1.0 - i;

        SampleStore store(n);
        MinMaxPyramid loaded(store);
        {
            BackgroundIntake intake(loaded, ownThread);
            for (std::uint32_t done = 0; done < n;) {
                const auto count = std::min<std::uint32_t>(static_cast<std::uint32_t>(block), n - done);
                store.appendMany(file.data() + done, count);
                done += count;
                intake.takeInUpTo(done);
            }
            intake.finish();
        }
        MinMaxPyramid onePass(store);
        onePass.rebuild();

        QCOMPARE(loaded.size(), onePass.size());
        QCOMPARE(loaded.order().contiguous() != nullptr, goingBack.isEmpty());
        for (std::uint32_t p = 0; p < loaded.size(); ++p)
            QCOMPARE(&loaded.order().at(p), &onePass.order().at(p));
        QRandomGenerator random(3);
        for (int k = 0; k < 300; ++k) {
            const std::uint32_t a = random.bounded(loaded.size() + 1);
            const std::uint32_t b = random.bounded(loaded.size() + 1);
            const Summary got = loaded.summary(std::min(a, b), std::max(a, b));
            const Summary want = onePass.summary(std::min(a, b), std::max(a, b));
            QCOMPARE(got.count, want.count);
            QCOMPARE(got.min, want.min);
            QCOMPARE(got.max, want.max);
            QCOMPARE(got.sum, want.sum);
            QCOMPARE(got.squares, want.squares);
        }
    }

    void aRecordingKeepsTheStoreOrder()
    {
        SampleStore store(1000);
        fill(store, 1000, 10, 1);
        MinMaxPyramid pyramid(store);
        pyramid.rebuild();
        QCOMPARE(pyramid.order().contiguous(), store.samples());
        QCOMPARE(pyramid.order().memoryBytes(), std::size_t{0});
    }
};

int runMinMaxPyramidTests(int argc, char **argv)
{
    MinMaxPyramidTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "min_max_pyramid_test.moc"
