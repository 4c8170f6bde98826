// A libsigrok multimeter as the window reads it: the simulated meter on a pseudo-terminal, read
// through kal::sources::SigrokMeter, and what the header band would show of it. The test runs
// with the serialport pty shim preloaded, so that libserialport takes the pseudo-terminal for a
// serial port.
#include "sources/sigrok_meter.h"
#include "support/meter_sim_process.h"
#include "text/reading_texts.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <iterator>

using kal::sources::MeterSource;
using kal::sources::SigrokMeter;
using kal::test::MeterSimProcess;

namespace {

constexpr int WaitMs = 20000;

struct Family {
    const char *protocol; ///< the meter-sim --protocol
    const char *driver;
    const char *model;
    const char *lineSettings; ///< 8 data bits: a pseudo-terminal keeps no 7-bit framing or parity
};

const Family Families[] = {
    {"fs9721", "voltcraft-vc820-ser", "Voltcraft VC-820", "2400/8n1"},
    {"metex14", "metex-m3640d", "Metex M-3640D", "1200/8n2"},
    {"es519xx", "uni-t-ut61e-ser", "UNI-T UT61E", "19200/8n1"},
};
enum FamilyIndex { Fs9721, Metex14, Es519xx };

// What the header band shows, as the meter announces it.
struct Shown {
    QString heading;
    QString text;
    QString modes;
    int overloads = 0;
    int reconnections = 0;
};

void follow(const MeterSource &meter, Shown &shown)
{
    QObject::connect(&meter, &MeterSource::quantityChanged, [&shown](const kal::measure::Reading &reading) {
        shown.heading = kal::text::headingText(reading);
    });
    QObject::connect(&meter, &MeterSource::readingArrived, [&shown](const kal::measure::Reading &reading) {
        shown.modes = kal::text::flagsText(reading.flags);
        if (reading.overload)
            ++shown.overloads;
        else
            shown.text = kal::text::shownValueText(reading);
    });
    QObject::connect(&meter, &MeterSource::reconnected, [&shown] { ++shown.reconnections; });
    // The error texts tell why nothing came, where a wait fails.
    QObject::connect(&meter, &MeterSource::failed, [](const QString &text) { qWarning("%s", qPrintable(text)); });
}

bool sendAll(MeterSimProcess &sim, const QStringList &commands)
{
    return std::all_of(commands.begin(), commands.end(), [&](const QString &command) { return sim.send(command); });
}

QStringList simArguments(const Family &family)
{
    return {QStringLiteral("--protocol"), QLatin1String(family.protocol), QStringLiteral("--rate"),
            QStringLiteral("20")};
}

SigrokMeter meterOf(const Family &family)
{
    return SigrokMeter(QLatin1String(family.driver), QLatin1String(family.model), true);
}

// One row a protocol family, in a "family" column.
void familyRows()
{
    QTest::addColumn<int>("family");
    for (int family = 0; family < int(std::size(Families)); ++family)
        QTest::newRow(Families[family].protocol) << family;
}

} // namespace

class SigrokMeterSerialTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void showsWhatTheMeterShows_data();
    void showsWhatTheMeterShows();
    void overloadKeepsTheHeadingAndTheLastValue_data();
    void overloadKeepsTheHeadingAndTheLastValue();
    void noiseOnTheLineIsDropped_data();
    void noiseOnTheLineIsDropped();
    void recordingKeepsItsUnitAcrossARangeChange_data();
    void recordingKeepsItsUnitAcrossARangeChange();
    void vanishedMeterIsReadAgainWhenBack_data();
    void vanishedMeterIsReadAgainWhenBack();
};

void SigrokMeterSerialTest::initTestCase()
{
    QVERIFY2(QFileInfo(MeterSimProcess::program()).isExecutable(), "KALINTOR_METER_SIM not set");
    QVERIFY2(qEnvironmentVariable("LD_PRELOAD").contains(QLatin1String("serialport_pty_shim")),
             "the serialport pty shim is not preloaded");
}

void SigrokMeterSerialTest::showsWhatTheMeterShows_data()
{
    QTest::addColumn<int>("family"); // index into Families
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("modes");

    const QStringList dcVolts{QStringLiteral("show dcv 1.234")};
    const QStringList acVolts{QStringLiteral("show acv 230.1")};
    const QStringList millivolts{QStringLiteral("show dcv -0.567 m")};
    const QStringList kiloOhms{QStringLiteral("show ohm 12.34 k")};
    const QStringList milliamperes{QStringLiteral("show dca 12.5 m")};
    const QStringList hold = dcVolts + QStringList{QStringLiteral("flag hold on")};
    const QStringList relativeManual =
        dcVolts + QStringList{QStringLiteral("flag rel on"), QStringLiteral("flag auto off")};
    const QString dcVoltage = QStringLiteral("Постоянное напряжение, В:");
    const QString acVoltage = QStringLiteral("Переменное напряжение, В:");
    const QString dcMillivolts = QStringLiteral("Постоянное напряжение, мВ:");
    const QString resistance = QStringLiteral("Сопротивление, кОм:");
    const QString dcMilliamperes = QStringLiteral("Постоянный ток, мА:");
    const QString autorange = QStringLiteral("АВТО");
    const QString none;

    auto row = [](int family, const char *name) -> QTestData & {
        return QTest::addRow("%s: %s", Families[family].protocol, name) << family;
    };
    // FS9721: four digits.
    row(Fs9721, "DC volts") << dcVolts << dcVoltage << "1,234" << 1.234 << autorange;
    row(Fs9721, "AC volts") << acVolts << acVoltage << "230,1" << 230.1 << autorange;
    row(Fs9721, "negative millivolts") << millivolts << dcMillivolts << "-0,567" << -0.567 << autorange;
    row(Fs9721, "kilo-ohms") << kiloOhms << resistance << "12,34" << 12.34 << autorange;
    row(Fs9721, "DC milliamperes") << milliamperes << dcMilliamperes << "12,5" << 12.5 << autorange;
    row(Fs9721, "hold") << hold << dcVoltage << "1,234" << 1.234 << "АВТО УДЕРЖ";
    row(Fs9721, "relative, manual range") << relativeManual << dcVoltage << "1,234" << 1.234 << "ОТН";
    // Metex: the packet carries no hold, relative or autorange mark.
    row(Metex14, "DC volts") << dcVolts << dcVoltage << "1,234" << 1.234 << none;
    row(Metex14, "AC volts") << acVolts << acVoltage << "230,1" << 230.1 << none;
    row(Metex14, "negative millivolts") << millivolts << dcMillivolts << "-0,567" << -0.567 << none;
    row(Metex14, "kilo-ohms") << kiloOhms << resistance << "12,34" << 12.34 << none;
    row(Metex14, "DC milliamperes") << milliamperes << dcMilliamperes << "12,5" << 12.5 << none;
    row(Metex14, "hold") << hold << dcVoltage << "1,234" << 1.234 << none;
    // The packet names the prefix, the reading does not: which one a value such as 0.05 V had
    // is told by how the display's digits fill.
    row(Metex14, "small volts") << QStringList{QStringLiteral("show dcv 0.050")} << dcVoltage << "0,050" << 0.05
                                << none;
    row(Metex14, "millivolts, whole hundred")
        << QStringList{QStringLiteral("show dcv 100.0 m")} << dcMillivolts << "100,0" << 100.0 << none;
    // ES51922: five digits in the finest range that holds the value. libsigrok marks every
    // current reading autoranging.
    row(Es519xx, "DC volts") << dcVolts << dcVoltage << "1,2340" << 1.234 << autorange;
    row(Es519xx, "AC volts") << acVolts << acVoltage << "230,1" << 230.1 << autorange;
    row(Es519xx, "negative millivolts") << millivolts << dcMillivolts << "-0,57" << -0.57 << autorange;
    row(Es519xx, "kilo-ohms") << kiloOhms << resistance << "12,340" << 12.34 << autorange;
    row(Es519xx, "DC milliamperes") << milliamperes << dcMilliamperes << "12,500" << 12.5 << autorange;
    row(Es519xx, "hold") << hold << dcVoltage << "1,2340" << 1.234 << "АВТО УДЕРЖ";
    row(Es519xx, "relative, manual range") << relativeManual << dcVoltage << "1,2340" << 1.234 << "ОТН";
}

void SigrokMeterSerialTest::showsWhatTheMeterShows()
{
    QFETCH(int, family);
    QFETCH(QStringList, commands);
    QFETCH(QString, heading);
    QFETCH(QString, text);
    QFETCH(double, value);
    QFETCH(QString, modes);
    MeterSimProcess sim;
    QVERIFY(sim.start(simArguments(Families[family])));
    QVERIFY(sendAll(sim, commands));
    Shown shown;
    SigrokMeter meter = meterOf(Families[family]);
    follow(meter, shown);

    QVERIFY2(meter.open(sim.devicePath(), QLatin1String(Families[family].lineSettings)),
             qPrintable(meter.openFailureText(sim.devicePath())));
    // The meter may send its display as it was before the commands took effect.
    QTRY_COMPARE_WITH_TIMEOUT(shown.text, text, WaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(shown.heading, heading, WaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(shown.modes, modes, WaitMs);
    QCOMPARE(meter.currentValue(), value);
    QCOMPARE(shown.overloads, 0);
    QVERIFY(meter.isOpen());
}

void SigrokMeterSerialTest::overloadKeepsTheHeadingAndTheLastValue_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<QString>("text"); // of 1 MΩ, before the overload
    QTest::newRow("fs9721") << int(Fs9721) << QStringLiteral("1,000");
    QTest::newRow("metex14") << int(Metex14) << QStringLiteral("1,000");
    QTest::newRow("es519xx") << int(Es519xx) << QStringLiteral("1,0000");
}

// A recording samples the last value while the meter is overloaded: it stays in the heading's unit.
void SigrokMeterSerialTest::overloadKeepsTheHeadingAndTheLastValue()
{
    QFETCH(int, family);
    QFETCH(QString, text);
    MeterSimProcess sim;
    QVERIFY(sim.start(simArguments(Families[family])));
    QVERIFY(sim.send(QStringLiteral("show ohm 1.000 M")));
    Shown shown;
    SigrokMeter meter = meterOf(Families[family]);
    follow(meter, shown);
    QVERIFY(meter.open(sim.devicePath(), QLatin1String(Families[family].lineSettings)));
    QTRY_COMPARE_WITH_TIMEOUT(shown.text, text, WaitMs);

    QVERIFY(sim.send(QStringLiteral("overload")));
    QTRY_VERIFY_WITH_TIMEOUT(shown.overloads >= 2, WaitMs); // the meter keeps showing it
    QCOMPARE(shown.heading, QStringLiteral("Сопротивление, МОм:"));
    QCOMPARE(meter.currentValue(), 1.0);

    QVERIFY(sim.send(QStringLiteral("show ohm 12.34 k")));
    QTRY_COMPARE_WITH_TIMEOUT(shown.heading, QStringLiteral("Сопротивление, кОм:"), WaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(meter.currentValue(), 12.34, WaitMs);
}

void SigrokMeterSerialTest::noiseOnTheLineIsDropped_data()
{
    QTest::addColumn<int>("family");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::newRow("fs9721") << int(Fs9721) << QStringLiteral("1,234") << QStringLiteral("2,345");
    QTest::newRow("metex14") << int(Metex14) << QStringLiteral("1,234") << QStringLiteral("2,345");
    QTest::newRow("es519xx") << int(Es519xx) << QStringLiteral("1,2340") << QStringLiteral("2,345"); // the 22 V range
}

// Random bytes between the packets: the driver drops what it cannot read, the meter stays open,
// and the next whole packets are read. The sanitizer build runs this too, for what a bad byte
// might do to memory.
void SigrokMeterSerialTest::noiseOnTheLineIsDropped()
{
    QFETCH(int, family);
    QFETCH(QString, before);
    QFETCH(QString, after);
    MeterSimProcess sim;
    QVERIFY(sim.start(simArguments(Families[family])));
    QVERIFY(sim.send(QStringLiteral("show dcv 1.234")));
    Shown shown;
    SigrokMeter meter = meterOf(Families[family]);
    follow(meter, shown);
    QVERIFY(meter.open(sim.devicePath(), QLatin1String(Families[family].lineSettings)));
    QTRY_COMPARE_WITH_TIMEOUT(shown.text, before, WaitMs);

    for (int i = 0; i < 20; ++i) {
        QVERIFY(sim.send(QStringLiteral("random %1").arg(7 + 31 * i % 200)));
        QTest::qWait(25);
    }
    QVERIFY(sendAll(sim, {QStringLiteral("burst 3"), QStringLiteral("random 5"), QStringLiteral("show dcv 2.345")}));
    QTRY_COMPARE_WITH_TIMEOUT(shown.text, after, WaitMs);
    QVERIFY(meter.isOpen());
    QCOMPARE(shown.heading, QStringLiteral("Постоянное напряжение, В:"));
    QCOMPARE(shown.overloads, 0);
}

void SigrokMeterSerialTest::recordingKeepsItsUnitAcrossARangeChange_data()
{
    familyRows();
}

// An autoranging meter goes from 999 mV to 1 V: the display follows, a recording begun in
// millivolts goes on in millivolts.
void SigrokMeterSerialTest::recordingKeepsItsUnitAcrossARangeChange()
{
    QFETCH(int, family);
    MeterSimProcess sim;
    QVERIFY(sim.start(simArguments(Families[family])));
    QVERIFY(sim.send(QStringLiteral("show dcv 999.0 m")));
    Shown shown;
    SigrokMeter meter = meterOf(Families[family]);
    follow(meter, shown);
    QVERIFY(meter.open(sim.devicePath(), QLatin1String(Families[family].lineSettings)));
    QTRY_COMPARE_WITH_TIMEOUT(shown.heading, QStringLiteral("Постоянное напряжение, мВ:"), WaitMs);
    QCOMPARE(meter.currentValueIn({kal::measure::Unit::Volt, -3}), 999.0);

    QVERIFY(sim.send(QStringLiteral("show dcv 1.234")));
    QTRY_COMPARE_WITH_TIMEOUT(shown.heading, QStringLiteral("Постоянное напряжение, В:"), WaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(meter.currentValue(), 1.234, WaitMs);
    QCOMPARE(meter.currentValueIn({kal::measure::Unit::Volt, -3}), 1234.0);
    QCOMPARE(meter.currentValueIn({kal::measure::Unit::Volt, 0}), 1.234);
    // Another quantity altogether: the value as shown, as our own meter gives it.
    QCOMPARE(meter.currentValueIn({kal::measure::Unit::Ohm, 3}), 1.234);
}

void SigrokMeterSerialTest::vanishedMeterIsReadAgainWhenBack_data()
{
    familyRows();
}

// A pseudo-terminal comes back under a new number, as a USB adapter plugged in again may: the
// operator picks the adapter's stable link (/dev/serial/by-id/…), which the simulator keeps too.
void SigrokMeterSerialTest::vanishedMeterIsReadAgainWhenBack()
{
    QFETCH(int, family);
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    const QString link = directory.filePath(QStringLiteral("meter"));
    MeterSimProcess sim;
    QVERIFY(sim.start(simArguments(Families[family]) + QStringList{QStringLiteral("--link"), link}));
    QVERIFY(sim.send(QStringLiteral("show dcv 1.234")));
    Shown shown;
    SigrokMeter meter = meterOf(Families[family]);
    follow(meter, shown);
    QVERIFY(meter.open(link, QLatin1String(Families[family].lineSettings)));
    QTRY_COMPARE_WITH_TIMEOUT(meter.currentValue(), 1.234, WaitMs);

    QVERIFY(sendAll(sim, {QStringLiteral("show acv 230.1"), QStringLiteral("close")}));
    QTRY_VERIFY_WITH_TIMEOUT(meter.isReconnecting(), WaitMs);
    QCOMPARE(shown.reconnections, 0);

    QVERIFY(sim.send(QStringLiteral("reopen")));
    QVERIFY(sim.waitForNewDevice());
    QTRY_COMPARE_WITH_TIMEOUT(shown.reconnections, 1, WaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(shown.heading, QStringLiteral("Переменное напряжение, В:"), WaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(meter.currentValue(), 230.1, WaitMs);
    QVERIFY(meter.isOpen());
    QVERIFY(!meter.isReconnecting());
}

QTEST_GUILESS_MAIN(SigrokMeterSerialTest)
#include "sigrok_meter_serial_test.moc"
