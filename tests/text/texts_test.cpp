// Time and value texts: rounding, boundaries, spans past 24 hours, signs and non-finite values.
#include "text_tests.h"

#include "text/texts.h"

#include <QTest>
#include <limits>

using namespace kal::text;

namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

double span(double hours, double minutes, double seconds, double ms)
{
    return (((hours * 60 + minutes) * 60 + seconds) * 1000 + ms) / 86'400'000.0;
}

} // namespace

class TextsTest : public QObject {
    Q_OBJECT
private slots:
    void timeFormat_data()
    {
        QTest::addColumn<double>("days");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0.0 << "0:00:00:000";
        QTest::newRow("one ms") << span(0, 0, 0, 1) << "0:00:00:001";
        QTest::newRow("0.4 ms rounds down") << span(0, 0, 0, 0.4) << "0:00:00:000";
        QTest::newRow("0.6 ms rounds up") << span(0, 0, 0, 0.6) << "0:00:00:001";
        QTest::newRow("rounding carries into seconds") << span(0, 0, 0, 999.6) << "0:00:01:000";
        QTest::newRow("rounding carries into hours") << span(0, 59, 59, 999.7) << "1:00:00:000";
        QTest::newRow("all fields") << span(1, 2, 3, 4) << "1:02:03:004";
        QTest::newRow("two-digit hours") << span(10, 0, 0, 0) << "10:00:00:000";
        QTest::newRow("one day") << 1.0 << "24:00:00:000";
        QTest::newRow("25 hours") << span(25, 0, 0, 0) << "25:00:00:000";
        QTest::newRow("100 days") << 100.0 << "2400:00:00:000";
        QTest::newRow("negative") << -span(0, 0, 1, 500) << "-0:00:01:500";
        QTest::newRow("negative rounding to zero") << -span(0, 0, 0, 0.4) << "0:00:00:000";
        QTest::newRow("negative zero") << -0.0 << "0:00:00:000";
        QTest::newRow("huge but countable") << 1e11 << "2400000000000:00:00:000";
        QTest::newRow("too long to count") << 1.1e11 << "INF";
        QTest::newRow("too long, negative") << -1e300 << "-INF";
        QTest::newRow("largest double") << std::numeric_limits<double>::max() << "INF";
        QTest::newRow("infinity") << Inf << "INF";
        QTest::newRow("minus infinity") << -Inf << "-INF";
        QTest::newRow("nan") << NaN << "NAN";
    }
    void timeFormat()
    {
        QFETCH(double, days);
        QFETCH(QString, text);
        QCOMPARE(elapsedTimeText(days), text);
    }

    void axisTimeText_data()
    {
        QTest::addColumn<double>("days");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0.0 << "0:00:00";
        QTest::newRow("fraction of a second dropped") << span(0, 0, 1, 600) << "0:00:01";
        QTest::newRow("rounded to ms first") << span(0, 0, 0, 999.6) << "0:00:01";
        QTest::newRow("all fields") << span(3, 4, 5, 0) << "3:04:05";
        QTest::newRow("25 hours") << span(25, 0, 0, 0) << "25:00:00";
        QTest::newRow("negative") << -span(0, 0, 1, 0) << "-0:00:01";
        QTest::newRow("nan") << NaN << "NAN";
        QTest::newRow("infinity") << Inf << "INF";
    }
    void axisTimeText()
    {
        QFETCH(double, days);
        QFETCH(QString, text);
        QCOMPARE(kal::text::axisTimeText(days), text);
    }

    void generalValueText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0.0 << "0";
        QTest::newRow("negative zero") << -0.0 << "0";
        QTest::newRow("reading") << 1.23456 << "1,23456";
        QTest::newRow("negative") << -2.5 << "-2,5";
        QTest::newRow("integer") << 100.0 << "100";
        QTest::newRow("no thousands separator") << 12345678.9 << "12345678,9";
        QTest::newRow("small fixed") << 0.0123 << "0,0123";
        QTest::newRow("lower bound is fixed") << 1e-4 << "0,0001";
        QTest::newRow("rounds up to the lower bound") << 0.00009999999999999999 << "0,0001";
        QTest::newRow("just below the lower bound") << 0.00009999 << "9,999E-5";
        QTest::newRow("scientific small") << 0.000015 << "1,5E-5";
        QTest::newRow("scientific one digit") << 1e-5 << "1E-5";
        QTest::newRow("scientific negative") << -2.5e-7 << "-2,5E-7";
        QTest::newRow("fifteen digits fixed") << 123456789012345.0 << "123456789012345";
        QTest::newRow("largest fixed") << 999999999999999.0 << "999999999999999";
        QTest::newRow("rounds up to 1E15") << 999999999999999.9 << "1E15";
        QTest::newRow("upper bound is scientific") << 1e15 << "1E15";
        QTest::newRow("scientific large") << 1e20 << "1E20";
        QTest::newRow("15 significant digits") << 1.0 / 3 << "0,333333333333333";
        QTest::newRow("rounded last digit") << 2.0 / 3 << "0,666666666666667";
        QTest::newRow("binary noise dropped") << 0.1 + 0.2 << "0,3";
        QTest::newRow("scaled reading") << 0.0123 * 1000 << "12,3";
        QTest::newRow("largest double") << std::numeric_limits<double>::max() << "1,79769313486232E308";
        QTest::newRow("smallest denormal") << std::numeric_limits<double>::denorm_min() << "4,94065645841247E-324";
        QTest::newRow("nan") << NaN << "NAN";
        QTest::newRow("infinity") << Inf << "INF";
        QTest::newRow("minus infinity") << -Inf << "-INF";
    }
    void generalValueText()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(kal::text::generalValueText(value), text);
    }

    void fixedValueText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("text");
        QTest::newRow("padded") << 1.23456 << 6 << "1,234560";
        QTest::newRow("rounded") << 123.456 << 2 << "123,46";
        QTest::newRow("zero") << 0.0 << 6 << "0,000000";
        QTest::newRow("negative zero") << -0.0 << 6 << "0,000000";
        QTest::newRow("negative rounding to zero") << -1e-9 << 6 << "0,000000";
        QTest::newRow("negative") << -2.5 << 3 << "-2,500";
        QTest::newRow("no decimals, tie away from zero") << 2.5 << 0 << "3";
        QTest::newRow("exact tie away from zero") << 0.0078125 << 6 << "0,007813";
        QTest::newRow("negative exact tie") << -0.0078125 << 6 << "-0,007813";
        QTest::newRow("below half of the last digit") << 0.0000004 << 6 << "0,000000";
        QTest::newRow("above half of the last digit") << 0.0000006 << 6 << "0,000001";
        QTest::newRow("carry into the integer") << 9.9999996 << 6 << "10,000000";
        QTest::newRow("no thousands separator") << 1234567.5 << 1 << "1234567,5";
        QTest::newRow("18 integer digits") << 1e17 << 2 << "100000000000000000,00";
        QTest::newRow("18 significant digits of 0.1") << 0.1 << 18 << "0,100000000000000006";
        QTest::newRow("18 significant digits") << 1.0 / 3 << 18 << "0,333333333333333315";
        QTest::newRow("18 digits, then zeros") << 12345.678 << 18 << "12345,677999999999900000";
        QTest::newRow("more decimals than 18 are 18") << 0.5 << 25 << "0,500000000000000000";
        QTest::newRow("negative decimals are none") << 1.5 << -1 << "2";
        QTest::newRow("19 integer digits fall back") << 1e18 << 6 << "1E18";
        QTest::newRow("negative fallback") << -2.5e20 << 6 << "-2,5E20";
        QTest::newRow("nan") << NaN << 6 << "NAN";
        QTest::newRow("infinity") << Inf << 6 << "INF";
        QTest::newRow("minus infinity") << -Inf << 6 << "-INF";
    }
    void fixedValueText()
    {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(QString, text);
        QCOMPARE(kal::text::fixedValueText(value, decimals), text);
    }

    void axisValueText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0.0 << "0";
        QTest::newRow("integer") << 100.0 << "100";
        QTest::newRow("thousands grouped") << 1234.5 << "1\u00A0234,5";
        QTest::newRow("negative grouped") << -1234567.125 << "-1\u00A0234\u00A0567,125";
        QTest::newRow("six decimals at most") << 0.1234567 << "0,123457";
        QTest::newRow("binary noise dropped") << 0.1 + 0.2 << "0,3";
        QTest::newRow("rounds to a whole thousand") << 999.9999999 << "1\u00A0000";
        QTest::newRow("tiny negative is zero") << -1e-7 << "0";
        QTest::newRow("18 digits grouped") << 1e17 << "100\u00A0000\u00A0000\u00A0000\u00A0000\u00A0000";
        QTest::newRow("too large falls back") << 1e20 << "1E20";
    }
    void axisValueText()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(kal::text::axisValueText(value), text);
    }
};

int runTextsTests(int argc, char **argv)
{
    TextsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "texts_test.moc"
