// The calculated column's formula: what it computes, where it has no value, and what it refuses and says.
#include "calc/formula.h"
#include "support/counting_new.h"
#include "support/user_error_of.h"

#include <QList>
#include <QTest>

#include <cmath>
#include <limits>

using kal::calc::Formula;
using kal::test::userErrorOf;

namespace {

constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

double evaluate(const Formula &formula, const QList<double> &values)
{
    return formula.evaluate(values.constData(), static_cast<int>(values.size()));
}

/// "P=" and `levels` parentheses, each opened after a pending sum and product ("v1+v1*(…"), around v1+v1*v1:
/// the most values the formula keeps waiting at once for its depth.
QString deepestStack(int levels)
{
    return QStringLiteral("P=") + QStringLiteral("v1+v1*(").repeated(levels) + QStringLiteral("v1+v1*v1")
           + QStringLiteral(")").repeated(levels);
}

} // namespace

class FormulaTest : public QObject {
    Q_OBJECT
private slots:
    void computes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("expected");
        QTest::newRow("product before sum") << "P=v1+v2*v3" << QList<double>{1, 2, 3} << "P" << 7.0;
        QTest::newRow("parentheses first") << "P=(v1+v2)*v3" << QList<double>{1, 2, 3} << "P" << 9.0;
        QTest::newRow("minus from the left") << "d=v1-v2-v3" << QList<double>{10, 3, 2} << "d" << 5.0;
        QTest::newRow("division from the left") << "q=v1/v2/v3" << QList<double>{24, 4, 2} << "q" << 3.0;
        QTest::newRow("unary minus on both") << "n=-v1*-v2" << QList<double>{3, 4} << "n" << 12.0;
        QTest::newRow("minus after minus") << "m=v1--v2" << QList<double>{5, 3} << "m" << 8.0;
        QTest::newRow("signs in a row") << "s=-+-v1" << QList<double>{2} << "s" << 2.0;
        QTest::newRow("minus before parentheses") << "r=-(v1-v2)" << QList<double>{1, 4} << "r" << 3.0;
        QTest::newRow("unary plus") << "u=+v1" << QList<double>{-6} << "u" << -6.0;
        QTest::newRow("decimal comma") << "k=v1*0,5" << QList<double>{3} << "k" << 1.5;
        QTest::newRow("decimal point") << "k=1.25+v1" << QList<double>{1} << "k" << 2.25;
        QTest::newRow("exponent") << "e=2e3*v1" << QList<double>{1.5} << "e" << 3000.0;
        QTest::newRow("exponent with sign") << "e=2,5E-2+1e+2" << QList<double>{} << "e" << 100.025;
        QTest::newRow("blanks and tabs") << " \tP_1 \t= \t v1 \t* ( v2 + 1 ) \t" << QList<double>{2, 3} << "P_1" << 8.0;
        QTest::newRow("two-digit meter") << "t=v10-v1" << QList<double>{1, 0, 0, 0, 0, 0, 0, 0, 0, 11} << "t" << 10.0;
        QTest::newRow("leading zero in meter") << "z=v01+v002" << QList<double>{1, 2} << "z" << 3.0;
        QTest::newRow("NaN of a meter not used") << "a=v1+1" << QList<double>{1, NaN} << "a" << 2.0;
        QTest::newRow("name of 32") << "abcdefghijklmnopqrstuvwxyz_ABCDE=1" << QList<double>{}
                                    << "abcdefghijklmnopqrstuvwxyz_ABCDE" << 1.0;
        QTest::newRow("name from underscore") << "_9=v1/4" << QList<double>{1} << "_9" << 0.25;
    }
    void computes()
    {
        QFETCH(QString, text);
        QFETCH(QList<double>, values);
        QFETCH(QString, name);
        QFETCH(double, expected);
        const Formula formula = Formula::parse(text, static_cast<int>(values.size()));
        QCOMPARE(formula.name(), name);
        QCOMPARE(evaluate(formula, values), expected);
    }

    void computesAtTheLimits_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("v1");
        QTest::addColumn<double>("expected");
        const QString longest = QStringLiteral("P=0") + QStringLiteral("+1").repeated(510) + QLatin1Char(' ');
        QTest::newRow("longest text") << longest << 0.0 << 510.0;
        // With v1 = 1 each level adds one to the innermost 1+1*1.
        QTest::newRow("deepest nesting") << deepestStack(Formula::MaxDepth) << 1.0 << 2.0 + Formula::MaxDepth;
    }
    void computesAtTheLimits()
    {
        QFETCH(QString, text);
        QFETCH(double, v1);
        QFETCH(double, expected);
        QVERIFY(text.size() <= Formula::MaxLength);
        QCOMPARE(evaluate(Formula::parse(text, 1), {v1}), expected);
    }

    void hasNoValue_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<double>>("values");
        QTest::newRow("division by zero") << "q=v1/v2" << QList<double>{1, 0};
        QTest::newRow("division by minus zero") << "q=v1/-v2" << QList<double>{1, 0};
        QTest::newRow("zero by zero") << "q=v1/(v2-v2)" << QList<double>{0, 5};
        QTest::newRow("product overflows") << "o=v1*v2" << QList<double>{1e308, 10};
        QTest::newRow("sum overflows") << "o=v1+v1" << QList<double>{1.5e308};
        QTest::newRow("constants overflow") << "o=1e308*10" << QList<double>{};
        QTest::newRow("infinity on the way") << "o=1/(v1*v2)" << QList<double>{1e308, 10};
        QTest::newRow("NaN input") << "n=v1+1" << QList<double>{NaN};
        QTest::newRow("NaN input times zero") << "n=v2*0+v1" << QList<double>{1, NaN};
        QTest::newRow("infinite input") << "n=1/v1" << QList<double>{Inf};
    }
    void hasNoValue()
    {
        QFETCH(QString, text);
        QFETCH(QList<double>, values);
        QVERIFY(std::isnan(evaluate(Formula::parse(text, static_cast<int>(values.size())), values)));
    }

    void hasNoValueWithFewerValuesThanMeters()
    {
        const Formula formula = Formula::parse(QStringLiteral("P=v1+v3"), 3);
        const double values[] = {1, 2, 3};
        QCOMPARE(formula.evaluate(values, 3), 4.0);
        QVERIFY(std::isnan(formula.evaluate(values, 2)));
        QVERIFY(std::isnan(formula.evaluate(nullptr, 0)));
    }

    void evaluatesWithoutAllocating()
    {
        const Formula formula = Formula::parse(QStringLiteral("P=(v1 - v2) * v3 / (v4 + 0,5) + -v1"), 4);
        double values[] = {0, 1, 2, 3};
        double sum = 0;
        const long before = kal::test::allocationCount();
        for (int i = 0; i < 1000; ++i) {
            values[0] = i;
            sum += formula.evaluate(values, 4);
        }
        QCOMPARE(kal::test::allocationCount() - before, 0L);
        // Each value is (i - 1) * 2 / 3,5 - i, summed over i = 0 … 999 by the closed sums.
        QCOMPARE(sum, (2 * (999.0 * 1000 / 2 - 1000) / 3.5) - 999.0 * 1000 / 2);
    }

    void refuses_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("meters");
        QTest::addColumn<QString>("quoted");
        QTest::addColumn<QStringList>("points");
        const auto row = [](const char *tag, const QString &text, const QStringList &points, int meters = 2) {
            QTest::newRow(tag) << text << meters << text << points;
        };
        row("empty", "", {"нет «=»"});
        row("no equals sign", "v1*v2", {"нет «=»"});
        row("empty name", " = v1", {"нет имени столбца"});
        row("name with a blank", "my col=v1", {"«my col»", "латинских букв"});
        row("name from a digit", "1P=v1", {"«1P»"});
        row("name with a comma", "a,b=v1", {"«a,b»"});
        row("name with a quote", "a\"b=v1", {"«a\"b»"});
        row("cyrillic name", "Мощность=v1", {"«Мощность»"});
        row("name of 33", QString(33, u'a') + "=v1", {"32"});
        row("nothing after equals", "P=", {"позиции 3", "кончилась"});
        row("trailing operator", "P=v1*", {"позиции 6", "кончилась"});
        row("two equals signs", "P==v1", {"позиции 3", "«=»"});
        row("unclosed parenthesis", "P=(v1+(v2)", {"не закрыта «(» из позиции 3"});
        row("extra closing parenthesis", "P=(v1))", {"позиции 7", "лишняя «)»"});
        row("empty parentheses", "P=()", {"позиции 4", "«)»"});
        row("missing operator inside", "P=(v1 v2)", {"позиции 7", "«)»"});
        row("two numbers", "P=1 2", {"позиции 5", "«2»"});
        row("function", "P=sin(v1)", {"позиции 3", "«s»"});
        row("capital V", "P=V1", {"позиции 3", "«V»"});
        row("unknown letter", "P=x", {"позиции 3", "«x»"});
        row("power sign", "P=v1^2", {"позиции 5", "«^»"});
        row("shell command", "P=$(rm)", {"позиции 3", "«$»"});
        row("character beyond the basic plane", "P=v1\U0001F600", {"позиции 5", "«\U0001F600»"});
        row("comma without digits", "P=1,", {"позиции 4", "«,»"});
        row("number beyond double", "P=1e999", {"«1e999»", "позиции 3"});
        row("v without number", "P=v+1", {"позиции 3", "номера прибора"});
        row("meter v0", "P=v0", {"«v0»", "от 1 до 2"});
        row("meter past the last", "P=v1+v3", {"«v3»", "позиции 6", "от 1 до 2"});
        row("meter number overflowing", "P=v99999999999999999999", {"«v99999999999999999999»"});
        row("meter with no meters", "P=v1", {"«v1»", "от 1 до 0"}, 0);
        row("nesting one too deep", deepestStack(Formula::MaxDepth + 1), {"64"});
        row("thousand open parentheses", "P=" + QString(1000, u'(') + "v1", {"позиции 67", "64"});
        const QString tooLong = "P=0" + QStringLiteral("+1").repeated(510) + "  ";
        QTest::newRow("one character too long") << tooLong << 2 << tooLong.left(20) << QStringList{"1024"};
        const QString muchTooLong = "P=" + QStringLiteral("v1+").repeated(666);
        QTest::newRow("2000 characters") << muchTooLong << 2 << muchTooLong.left(20) << QStringList{"1024"};
        const QString nested = "P=" + QString(1000, u'(') + "v1" + QString(1000, u')');
        QTest::newRow("thousand nested parentheses") << nested << 2 << nested.left(20) << QStringList{"1024"};
    }
    void refuses()
    {
        QFETCH(QString, text);
        QFETCH(int, meters);
        QFETCH(QString, quoted);
        QFETCH(QStringList, points);
        const QString message = userErrorOf([&] { Formula::parse(text, meters); });
        QVERIFY2(message.startsWith(QStringLiteral("Формула «") + quoted), qPrintable(message));
        for (const QString &point : points)
            QVERIFY2(message.contains(point), qPrintable(message));
        // The whole message goes into an error box, so even a huge formula leaves it short.
        QVERIFY2(message.size() < quoted.size() + 200, qPrintable(message));
    }
};

QTEST_GUILESS_MAIN(FormulaTest)
#include "formula_test.moc"
