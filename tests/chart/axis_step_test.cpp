// The left-axis step: the division rule and its 1-2-5 coarsening, without a window.

#include "chart/axis_step.h"

#include <QTest>
#include <limits>

using namespace kal::chart;

class AxisStepTest : public QObject {
    Q_OBJECT
private slots:
    void leftIncrement_data()
    {
        QTest::addColumn<bool>("autoY");
        QTest::addColumn<double>("max");
        QTest::addColumn<double>("min");
        QTest::addColumn<int>("divisions");
        QTest::addColumn<double>("step");
        const double inf = std::numeric_limits<double>::infinity();
        QTest::newRow("automatic") << true << 10.0 << 0.0 << 20 << 0.0;
        QTest::newRow("twenty divisions") << false << 10.0 << 0.0 << 20 << 0.5;
        QTest::newRow("one division") << false << 10.0 << 0.0 << 1 << 10.0;
        QTest::newRow("negative values") << false << -1.0 << -4.0 << 3 << 1.0;
        QTest::newRow("empty range") << false << 5.0 << 5.0 << 20 << 0.0;
        QTest::newRow("inverted range") << false << 0.0 << 10.0 << 20 << 0.0;
        QTest::newRow("no divisions") << false << 10.0 << 0.0 << 0 << 0.0;
        QTest::newRow("infinite range") << false << inf << 0.0 << 20 << 0.0;
        QTest::newRow("nan range") << false << std::numeric_limits<double>::quiet_NaN() << 0.0 << 20 << 0.0;
    }
    void leftIncrement()
    {
        QFETCH(bool, autoY);
        QFETCH(double, max);
        QFETCH(double, min);
        QFETCH(int, divisions);
        QFETCH(double, step);
        QCOMPARE(kal::chart::leftIncrement(autoY, max, min, divisions), step);
    }

    void coarsenedStep_data()
    {
        QTest::addColumn<double>("step");
        QTest::addColumn<double>("range");
        QTest::addColumn<int>("axisPixels");
        QTest::addColumn<int>("labelPixels");
        QTest::addColumn<double>("coarsened");
        QTest::newRow("fits: unchanged") << 0.5 << 10.0 << 400 << 15 << 0.5;
        QTest::newRow("fits exactly: unchanged") << 0.5 << 10.0 << 315 << 15 << 0.5;
        QTest::newRow("one pixel short: 1") << 0.5 << 10.0 << 314 << 15 << 1.0;
        QTest::newRow("two steps up: 2") << 0.5 << 10.0 << 100 << 15 << 2.0;
        QTest::newRow("odd step joins the sequence") << 0.37 << 10.0 << 100 << 15 << 2.0;
        QTest::newRow("from 2 to 5") << 2.0 << 100.0 << 400 << 15 << 5.0;
        QTest::newRow("small values") << 0.0003 << 0.01 << 100 << 15 << 0.002;
        QTest::newRow("tiny step, long climb") << 1e-300 << 1.0 << 100 << 10 << 0.2;
        QTest::newRow("axis shorter than a label") << 1.0 << 10.0 << 10 << 15 << 20.0;
        QTest::newRow("zero step is automatic") << 0.0 << 10.0 << 100 << 15 << 0.0;
        QTest::newRow("empty range") << 0.5 << 0.0 << 100 << 15 << 0.5;
        QTest::newRow("axis not laid out") << 0.5 << 10.0 << 0 << 15 << 0.5;
    }
    void coarsenedStep()
    {
        QFETCH(double, step);
        QFETCH(double, range);
        QFETCH(int, axisPixels);
        QFETCH(int, labelPixels);
        QFETCH(double, coarsened);
        QCOMPARE(kal::chart::coarsenedStep(step, range, axisPixels, labelPixels), coarsened);
    }
};

QTEST_GUILESS_MAIN(AxisStepTest)

#include "axis_step_test.moc"
