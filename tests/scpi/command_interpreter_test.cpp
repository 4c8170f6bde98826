#include "scpi_tests.h"

#include "scpi/command_interpreter.h"
#include "text/reading_texts.h"
#include "scpi/function_words.h"

#include <QLocale>
#include <QTest>

#include <cmath>
#include <limits>
#include <optional>

using namespace kal::scpi;

namespace {

const QByteArray NoError = R"(0,"No error")";
const QByteArray Undefined = R"(-113,"Undefined header")";
const QByteArray Overflow = R"(-350,"Queue overflow")";

MeterState directVolts(double value)
{
    return {value, false, kal::measure::Quantity::Voltage, kal::measure::Flag::Dc, QStringLiteral("UT61E")};
}

// The errors SYSTem:ERRor? hands out until it has none left, that last answer included.
QByteArrayList drainErrors(CommandInterpreter &interpreter)
{
    QByteArrayList errors;
    while (errors.size() <= CommandInterpreter::ErrorQueueSize) {
        errors.append(interpreter.execute("SYST:ERR?", {}).value_or("(no answer)"));
        if (errors.back() == NoError)
            break;
    }
    return errors;
}

// The digits of a number's text that carry its value: not its sign, point, exponent or leading zeros.
int significantDigits(const QByteArray &text)
{
    const qsizetype exponent = text.indexOf('e');
    QByteArray digits = text.left(exponent < 0 ? text.size() : exponent);
    digits.replace("-", "").replace(".", "");
    while (digits.startsWith('0'))
        digits.remove(0, 1);
    return int(digits.size());
}

} // namespace

class CommandInterpreterTest : public QObject {
    Q_OBJECT

private slots:
    void queries_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QByteArray>("answer");
        const QByteArray identity = "KALINTOR,UT61E,0," KALINTOR_VERSION;
        const QByteArray value = "-0.567";
        const QByteArray function = R"("VOLT:DC")";
        QTest::newRow("*IDN?") << QByteArray("*IDN?") << identity;
        QTest::newRow("*idn?") << QByteArray("*idn?") << identity;
        QTest::newRow("READ?") << QByteArray("READ?") << value;
        QTest::newRow("read?") << QByteArray("read?") << value;
        QTest::newRow(":READ?") << QByteArray(":READ?") << value;
        QTest::newRow("MEAS?") << QByteArray("MEAS?") << value;
        QTest::newRow("MEASURE?") << QByteArray("MEASURE?") << value;
        QTest::newRow("Measure?") << QByteArray("Measure?") << value;
        QTest::newRow("meas?") << QByteArray("meas?") << value;
        QTest::newRow("FETC?") << QByteArray("FETC?") << value;
        QTest::newRow("FETCH?") << QByteArray("FETCH?") << value;
        QTest::newRow("fetch?") << QByteArray("fetch?") << value;
        QTest::newRow("blanks around") << QByteArray(" \tREAD? \t") << value;
        QTest::newRow("CONF?") << QByteArray("CONF?") << function;
        QTest::newRow("CONFIGURE?") << QByteArray("CONFIGURE?") << function;
        QTest::newRow("conf?") << QByteArray("conf?") << function;
        QTest::newRow("SYST:ERR?") << QByteArray("SYST:ERR?") << NoError;
        QTest::newRow("SYSTEM:ERROR?") << QByteArray("SYSTEM:ERROR?") << NoError;
        QTest::newRow("syst:error?") << QByteArray("syst:error?") << NoError;
        QTest::newRow("SYST:ERR:NEXT?") << QByteArray("SYST:ERR:NEXT?") << NoError;
        QTest::newRow(":system:err:next?") << QByteArray(":system:err:next?") << NoError;
        QTest::newRow("two queries") << QByteArray("*IDN?;READ?") << identity + ';' + value;
        QTest::newRow("empty command between") << QByteArray("READ?;;CONF?") << value + ';' + function;
        QTest::newRow("*CLS between") << QByteArray("READ?; *CLS ;MEAS?") << value + ';' + value;
    }

    void queries()
    {
        QFETCH(QByteArray, line);
        QFETCH(QByteArray, answer);
        CommandInterpreter interpreter;
        QCOMPARE(interpreter.execute(line, directVolts(-0.567)), std::optional<QByteArray>(answer));
        QCOMPARE(drainErrors(interpreter), QByteArrayList{NoError});
    }

    void undefinedHeaders_data()
    {
        QTest::addColumn<QByteArray>("line");
        for (const char *line : {"MEASU?",
                                 "MEA?",
                                 "FET?",
                                 "READ",
                                 "*IDN",
                                 "*CLS?",
                                 "READ? 5",
                                 "READ 5?",
                                 "READ?X",
                                 "SYST:ERR:NEX?",
                                 "SYST:ERR:NEXT:?",
                                 "SYST::ERR?",
                                 "::READ?",
                                 "READ?:",
                                 "?",
                                 ":",
                                 "SYST?",
                                 "ERR?",
                                 "*RST",
                                 "CONF:VOLT:DC",
                                 "SYST:REM",
                                 "ЧИТАТЬ?"})
            QTest::newRow(line) << QByteArray(line);
        QTest::newRow("binary") << QByteArray("\x00\xff\x01READ?\x7f", 9);
    }

    void undefinedHeaders()
    {
        QFETCH(QByteArray, line);
        CommandInterpreter interpreter;
        QCOMPARE(interpreter.execute(line, directVolts(1.0)), std::nullopt);
        QCOMPARE(drainErrors(interpreter), (QByteArrayList{Undefined, NoError}));
    }

    void nothingAskedNothingAnswered_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("blanks") << QByteArray(" \t ");
        QTest::newRow("semicolons") << QByteArray(";;");
        QTest::newRow("*CLS") << QByteArray("*CLS");
        QTest::newRow("*cls") << QByteArray("*cls");
    }

    void nothingAskedNothingAnswered()
    {
        QFETCH(QByteArray, line);
        CommandInterpreter interpreter;
        QCOMPARE(interpreter.execute(line, directVolts(1.0)), std::nullopt);
        QCOMPARE(drainErrors(interpreter), QByteArrayList{NoError});
    }

    void aFailingCommandLeavesTheOthersOfItsLine()
    {
        CommandInterpreter interpreter;
        QCOMPARE(interpreter.execute("READ?;BOGUS?;FETC?", directVolts(2.5)), std::optional<QByteArray>("2.5;2.5"));
        QCOMPARE(drainErrors(interpreter), (QByteArrayList{Undefined, NoError}));
    }

    void valuesReadBack_data()
    {
        QTest::addColumn<double>("value");
        for (double value : {0.0, 1.5, -0.567, 12.34, 1e-5, 0.1 + 0.2, 1.0 / 3.0, -4.0e8, 6.02214076e23,
                             std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::max()})
            QTest::newRow(qPrintable(QString::number(value, 'g', 17))) << value;
    }

    // Shortest text that reads back to the very value, with a decimal point whatever the locale.
    void valuesReadBack()
    {
        QFETCH(double, value);
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        CommandInterpreter interpreter;
        const QByteArray text = interpreter.execute("READ?", directVolts(value)).value_or("(no answer)");
        QLocale::setDefault(QLocale::c());
        bool ok = false;
        QCOMPARE(text.toDouble(&ok), value);
        QVERIFY2(ok && !text.contains(','), text.constData());
        const int digits = significantDigits(text);
        if (digits > 1)
            QVERIFY(QByteArray::number(value, 'g', digits - 1).toDouble() != value);
    }

    void valuesNoNumberSays_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("overloaded");
        QTest::addColumn<QByteArray>("answer");
        constexpr double infinity = std::numeric_limits<double>::infinity();
        QTest::newRow("overload") << 0.0 << true << QByteArray("9.9E37");
        QTest::newRow("overload keeps no old value") << -12.5 << true << QByteArray("9.9E37");
        QTest::newRow("+infinity") << infinity << false << QByteArray("9.9E37");
        QTest::newRow("-infinity") << -infinity << false << QByteArray("-9.9E37");
        QTest::newRow("not a number") << std::nan("") << false << QByteArray("9.91E37");
    }

    void valuesNoNumberSays()
    {
        QFETCH(double, value);
        QFETCH(bool, overloaded);
        QFETCH(QByteArray, answer);
        MeterState meter = directVolts(value);
        meter.overloaded = overloaded;
        CommandInterpreter interpreter;
        for (const char *query : {"READ?", "MEAS?", "FETC?"})
            QCOMPARE(interpreter.execute(query, meter), std::optional<QByteArray>(answer));
    }

    void functions_data()
    {
        using kal::measure::Flag;
        using kal::measure::Quantity;
        QTest::addColumn<int>("quantity");
        QTest::addColumn<quint32>("flags");
        QTest::addColumn<QByteArray>("words");
        const auto row = [](const char *name, Quantity quantity, quint32 flags, const char *words) {
            QTest::newRow(name) << int(quantity) << flags << QByteArray(words);
        };
        row("DC volts", Quantity::Voltage, Flag::Dc, "VOLT:DC");
        row("DC volts, held", Quantity::Voltage, Flag::Dc | Flag::Hold | Flag::Auto, "VOLT:DC");
        row("AC volts", Quantity::Voltage, Flag::Ac | Flag::Rms, "VOLT:AC");
        row("AC+DC volts", Quantity::Voltage, Flag::Ac | Flag::Dc, "VOLT:ACDC");
        row("volts", Quantity::Voltage, 0, "VOLT");
        row("diode", Quantity::Voltage, Flag::Diode | Flag::Dc, "DIOD");
        row("DC amperes", Quantity::Current, Flag::Dc, "CURR:DC");
        row("AC milliamperes", Quantity::Current, Flag::Ac, "CURR:AC");
        row("AC+DC amperes", Quantity::Current, Flag::Ac | Flag::Dc, "CURR:ACDC");
        row("amperes", Quantity::Current, 0, "CURR");
        row("kiloohms", Quantity::Resistance, 0, "RES");
        row("kilohertz", Quantity::Frequency, 0, "FREQ");
        row("capacitance", Quantity::Capacitance, 0, "CAP");
        row("temperature", Quantity::Temperature, 0, "TEMP");
        row("continuity", Quantity::Continuity, 0, "CONT");
        row("before any reading", Quantity::Unknown, 0, "NONE");
        row("LCR resistance", Quantity::ParallelResistance, 0, "NONE");
        row("duty cycle", Quantity::DutyCycle, 0, "NONE");
    }

    void functions()
    {
        QFETCH(int, quantity);
        QFETCH(quint32, flags);
        QFETCH(QByteArray, words);
        CommandInterpreter interpreter;
        const MeterState meter{1.0, false, static_cast<kal::measure::Quantity>(quantity), flags,
                               QStringLiteral("UT61E")};
        QCOMPARE(interpreter.execute("CONF?", meter), std::optional<QByteArray>('"' + words + '"'));
    }

    void identityKeepsItsFourFields_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QByteArray>("field");
        QTest::newRow("plain") << QStringLiteral("VC820") << QByteArray("VC820");
        QTest::newRow("Russian") << QStringLiteral("Демонстрационный прибор") << QByteArray(16, '?') + ' ' + QByteArray(6, '?');
        QTest::newRow("beyond the basic plane") << QStringLiteral("VC\U0001F50C820") << QByteArray("VC?820");
        QTest::newRow("separators") << QStringLiteral("A,B;C\"D\nE\rF\tG") << QByteArray("A B C D E F G");
        QTest::newRow("none") << QString() << QByteArray();
    }

    void identityKeepsItsFourFields()
    {
        QFETCH(QString, model);
        QFETCH(QByteArray, field);
        CommandInterpreter interpreter;
        const std::optional<QByteArray> answer = interpreter.execute("*IDN?", {0.0, false, {}, 0, model});
        QCOMPARE(answer, std::optional<QByteArray>("KALINTOR," + field + ",0," KALINTOR_VERSION));
        QCOMPARE(answer->count(','), 3);
    }

    // Whatever the meter brings, every answer a client reads is 7-bit ASCII.
    void everyAnswerIsSevenBitAscii_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("model");
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("overloaded");
        const QString russianModel = QStringLiteral("Демонстрационный прибор");
        const QString heading = QStringLiteral("Переменный ток, мкА:");
        const QString unknownHeading = QStringLiteral("Коэффициент заполнения, %:");
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        QTest::newRow("*IDN?, Russian model") << QByteArray("*IDN?") << heading << russianModel << 1.0 << false;
        QTest::newRow("*IDN?, driver name") << QByteArray("*IDN?") << heading << QStringLiteral("demo") << 1.0 << false;
        QTest::newRow("*IDN?, control and Latin-1") << QByteArray("*IDN?") << heading
                                                   << QStringLiteral("Gossen\u00b5\u00e9\x7f\x01") << 1.0 << false;
        QTest::newRow("READ?") << QByteArray("READ?") << heading << russianModel << -1.25e-7 << false;
        QTest::newRow("MEAS?, overload") << QByteArray("MEAS?") << heading << russianModel << 1.0 << true;
        QTest::newRow("FETC?, not a number") << QByteArray("FETC?") << heading << russianModel << nan << false;
        QTest::newRow("FETC?, -inf") << QByteArray("FETC?") << heading << russianModel << -inf << false;
        QTest::newRow("CONF?") << QByteArray("CONF?") << heading << russianModel << 1.0 << false;
        QTest::newRow("CONF?, unknown quantity") << QByteArray("CONF?") << unknownHeading << russianModel << 1.0 << false;
        QTest::newRow("CONF?, no heading") << QByteArray("CONF?") << QString() << russianModel << 1.0 << false;
        QTest::newRow("SYST:ERR?, none") << QByteArray("SYST:ERR?") << heading << russianModel << 1.0 << false;
        QTest::newRow("SYST:ERR?, after a Russian header")
            << QByteArray("ИЗМЕРЬ?;SYST:ERR?") << heading << russianModel << 1.0 << false;
        QTest::newRow("SYST:ERR:NEXT?, after bytes beyond UTF-8")
            << QByteArray("\xff\xfe\x80;SYST:ERR:NEXT?") << heading << russianModel << 1.0 << false;
        QTest::newRow("all on one line") << QByteArray("*IDN?;READ?;CONF?;BOGUS;SYST:ERR?") << heading << russianModel
                                         << 3.5 << false;
    }

    void everyAnswerIsSevenBitAscii()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, heading);
        QFETCH(QString, model);
        QFETCH(double, value);
        QFETCH(bool, overloaded);
        CommandInterpreter interpreter;
        const kal::measure::Reading quantity = kal::text::readingOfHeading(heading).value_or(kal::measure::Reading{});
        const std::optional<QByteArray> answer =
            interpreter.execute(line, {value, overloaded, quantity.quantity, quantity.flags, model});
        QVERIFY(answer);
        QVERIFY(!answer->isEmpty());
        for (const char c : *answer)
            QVERIFY2(static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7f, answer->constData());
    }

    // The queue keeps the oldest errors; one too many turns the newest kept into an overflow.
    void errorQueueKeepsTheOldest_data()
    {
        QTest::addColumn<int>("errors");
        QTest::addColumn<QByteArrayList>("answers");
        const int size = CommandInterpreter::ErrorQueueSize;
        QTest::newRow("one") << 1 << QByteArrayList{Undefined, NoError};
        QTest::newRow("full") << size << QByteArrayList(size, Undefined) + QByteArrayList{NoError};
        QTest::newRow("one more") << size + 1
                                  << QByteArrayList(size - 1, Undefined) + QByteArrayList{Overflow, NoError};
        QTest::newRow("many more") << 5 * size
                                   << QByteArrayList(size - 1, Undefined) + QByteArrayList{Overflow, NoError};
    }

    void errorQueueKeepsTheOldest()
    {
        QFETCH(int, errors);
        QFETCH(QByteArrayList, answers);
        CommandInterpreter interpreter;
        for (int i = 0; i < errors; ++i)
            QCOMPARE(interpreter.execute("NO:SUCH?", {}), std::nullopt);
        QCOMPARE(drainErrors(interpreter), answers);
    }

    void anErrorIsTakenOnceAndNewOnesQueueBehindIt()
    {
        CommandInterpreter interpreter;
        interpreter.execute("BOGUS", {});
        interpreter.execute("BOGUS", {});
        QCOMPARE(interpreter.execute("SYST:ERR?", {}), std::optional<QByteArray>(Undefined));
        for (int i = 0; i < CommandInterpreter::ErrorQueueSize; ++i)
            interpreter.execute("BOGUS", {});
        const QByteArrayList expected =
            QByteArrayList(CommandInterpreter::ErrorQueueSize - 1, Undefined) + QByteArrayList{Overflow, NoError};
        QCOMPARE(drainErrors(interpreter), expected);
    }

    void clearStatusEmptiesTheQueue_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("*CLS") << QByteArray("*CLS");
        QTest::newRow("*cls") << QByteArray("*cls");
        QTest::newRow("after the errors on one line") << QByteArray("BOGUS;*CLS");
    }

    void clearStatusEmptiesTheQueue()
    {
        QFETCH(QByteArray, line);
        CommandInterpreter interpreter;
        for (int i = 0; i < 2 * CommandInterpreter::ErrorQueueSize; ++i)
            interpreter.execute("BOGUS", {});
        QCOMPARE(interpreter.execute(line, {}), std::nullopt);
        QCOMPARE(drainErrors(interpreter), QByteArrayList{NoError});
        interpreter.execute("BOGUS", {});
        QCOMPARE(drainErrors(interpreter), (QByteArrayList{Undefined, NoError}));
    }
};

int runCommandInterpreterTests(int argc, char **argv)
{
    CommandInterpreterTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "command_interpreter_test.moc"
