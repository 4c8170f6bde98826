// The simulated meter: its reply lines, its command frames, and the program itself on a
// pseudo-terminal, spoken to through the serial link as the main window does.
#include "command_decoder.h"
#include "meter_sim.h"
#include "ports/serial_link.h"
#include "ports_tests.h"
#include "reply_format.h"
#include "support/meter_sim_process.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using kal::ports::SerialLink;
using namespace kal::metersim;
using kal::test::MeterSimProcess;

namespace {

constexpr int WaitMs = 10000;

// The link to the simulator, as the main window holds it, with everything it received.
struct Link {
    explicit Link(const QString &device)
    {
        qputenv("KALINTOR_COM1", device.toLocal8Bit());
        QObject::connect(&driver, &SerialLink::dataReceived, &driver,
                         [this](const QByteArray &chunk) { received += chunk; });
        driver.open();
    }
    ~Link() { qunsetenv("KALINTOR_COM1"); }
    void send(const QByteArray &frame)
    {
        for (const char byte : frame)
            driver.writeByte(static_cast<quint8>(byte));
    }
    /// Complete lines received since `from`, each with its CR LF.
    QList<QByteArray> linesSince(qsizetype from) const
    {
        QList<QByteArray> lines;
        const qsizetype start = received.indexOf("\r\n", from);
        if (start < 0)
            return lines;
        for (qsizetype at = start + 2, end; (end = received.indexOf("\r\n", at)) >= 0; at = end + 2)
            lines.append(received.mid(at, end + 2 - at));
        return lines;
    }
    SerialLink driver;
    QByteArray received;
};

bool isReplyLine(const QByteArray &line, char unit, bool alternating)
{
    static const QRegularExpression direct(QStringLiteral("^[+\\- ][0-9.]{7}[VAOLNZ]\r\n$"));
    static const QRegularExpression ac(QStringLiteral("^A[0-9.]{7}[VA]\r\n$"));
    const QString text = QString::fromLatin1(line);
    return line.size() == LineLength && line.at(FieldWidth) == unit
           && (alternating ? ac : direct).match(text).hasMatch();
}

} // namespace

class MeterSimTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void replyLines_data();
    void replyLines();
    void commandFrames_data();
    void commandFrames();
    void modeCommandSwitchesTheUnit_data();
    void modeCommandSwitchesTheUnit();
    void restartSilencesUntilReactivated();
    void restartedProcessComesBack();
    void controlCommands();
    void vanishesAndComesBackAtItsLink();
    void mixAtLineSpeedArrivesWhole();
};

void MeterSimTest::initTestCase()
{
    QVERIFY2(QFileInfo(MeterSimProcess::program()).isExecutable(), "KALINTOR_METER_SIM not set");
}

void MeterSimTest::replyLines_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<char>("unit");
    QTest::addColumn<bool>("alternating");
    QTest::addColumn<int>("sign");
    QTest::addColumn<QByteArray>("expected");

    const int plus = int(SignStyle::Plus), blank = int(SignStyle::Blank);
    QTest::newRow("DC volts") << 1.23456 << 'V' << false << plus << QByteArray("+1.23456V\r\n");
    QTest::newRow("negative current") << -0.5 << 'A' << false << plus << QByteArray("-0.50000A\r\n");
    QTest::newRow("AC volts") << 0.12345 << 'V' << true << plus << QByteArray("A0.12345V\r\n");
    QTest::newRow("AC amperes, larger") << 12.5 << 'A' << true << plus << QByteArray("A12.5000A\r\n");
    QTest::newRow("kilo-ohms, blank sign") << 12.3456 << 'O' << false << blank << QByteArray(" 12.3456O\r\n");
    QTest::newRow("rounding costs a place") << 9.999996 << 'V' << false << plus << QByteArray("+10.0000V\r\n");
    QTest::newRow("no room for a point") << 1234567.0 << 'Z' << false << blank << QByteArray(" 1234567Z\r\n");
    QTest::newRow("too large: clamped") << 1e12 << 'Z' << false << plus << QByteArray("+9999999Z\r\n");
}

void MeterSimTest::replyLines()
{
    QFETCH(double, value);
    QFETCH(char, unit);
    QFETCH(bool, alternating);
    QFETCH(int, sign);
    QFETCH(QByteArray, expected);
    QCOMPARE(replyLine(value, unit, alternating, static_cast<SignStyle>(sign)), expected);
    QCOMPARE(overloadLine().right(4), QByteArray("OL\r\n"));
    QCOMPARE(overloadLine().size(), LineLength);
}

void MeterSimTest::commandFrames_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<int>>("kinds");     // MeterCommand::Kind of each command
    QTest::addColumn<QList<int>>("functions"); // its function, for Kind::Function

    const int function = int(MeterCommand::Kind::Function), restart = int(MeterCommand::Kind::Restart),
              unknown = int(MeterCommand::Kind::Unknown);
    QTest::newRow("= U") << QByteArray("5\r") << QList<int>{function} << QList<int>{int(MeterFunction::DcVoltage)};
    QTest::newRow("F") << QByteArray("C\r") << QList<int>{function} << QList<int>{int(MeterFunction::Frequency)};
    QTest::newRow("restart") << QByteArray("47\r") << QList<int>{restart} << QList<int>{0};
    QTest::newRow("two frames") << QByteArray("9\rB\r") << QList<int>{function, function}
                                << QList<int>{int(MeterFunction::Resistance), int(MeterFunction::Capacitance)};
    QTest::newRow("no CR yet") << QByteArray("5") << QList<int>{} << QList<int>{};
    QTest::newRow("unknown byte") << QByteArray("x\r") << QList<int>{unknown} << QList<int>{0};
    QTest::newRow("empty frame") << QByteArray("\r") << QList<int>{unknown} << QList<int>{0};
}

void MeterSimTest::commandFrames()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QList<int>, kinds);
    QFETCH(QList<int>, functions);
    CommandDecoder decoder;
    // Byte by byte: a frame may arrive in pieces.
    std::vector<MeterCommand> commands;
    for (const char byte : bytes) {
        for (const MeterCommand &command : decoder.feed(QByteArray(1, byte)))
            commands.push_back(command);
    }
    QCOMPARE(int(commands.size()), kinds.size());
    for (qsizetype i = 0; i < kinds.size(); ++i) {
        QCOMPARE(int(commands[i].kind), kinds[i]);
        if (commands[i].kind == MeterCommand::Kind::Function)
            QCOMPARE(int(commands[i].function), functions[i]);
    }
}

void MeterSimTest::modeCommandSwitchesTheUnit_data()
{
    QTest::addColumn<char>("command");
    QTest::addColumn<char>("unit");
    QTest::addColumn<bool>("alternating");
    QTest::newRow("= I") << '6' << 'A' << false;
    QTest::newRow("~U") << '7' << 'V' << true;
    QTest::newRow("~I") << '8' << 'A' << true;
    QTest::newRow("R") << '9' << 'O' << false;
    QTest::newRow("L") << 'A' << 'L' << false;
    QTest::newRow("C") << 'B' << 'N' << false;
    QTest::newRow("F") << 'C' << 'Z' << false;
    QTest::newRow("= U after F") << '5' << 'V' << false;
}

void MeterSimTest::modeCommandSwitchesTheUnit()
{
    QFETCH(char, command);
    QFETCH(char, unit);
    QFETCH(bool, alternating);
    MeterSimProcess sim;
    QVERIFY(sim.start({QStringLiteral("--rate"), QStringLiteral("50")}));
    Link link(sim.devicePath());
    QVERIFY(link.driver.isOpen());
    if (command == '5') {
        link.send("C\r");
        QTRY_VERIFY_WITH_TIMEOUT(link.received.contains("Z\r\n"), WaitMs);
    }
    QTRY_VERIFY_WITH_TIMEOUT(!link.linesSince(0).isEmpty(), WaitMs);
    const QList<QByteArray> before = link.linesSince(0);
    QVERIFY(isReplyLine(before.back(), command == '5' ? 'Z' : 'V', false));

    const qsizetype sentAt = link.received.size();
    link.send(QByteArray(1, command) + '\r');
    QTRY_VERIFY_WITH_TIMEOUT(sim.receivedBytes().endsWith(QByteArray(1, command) + '\r'), WaitMs);
    // Lines already on their way keep the old unit; from some line on, all have the new one.
    QTRY_VERIFY_WITH_TIMEOUT(
        link.linesSince(sentAt).size() >= 2 && isReplyLine(link.linesSince(sentAt).back(), unit, alternating), WaitMs);
    const QList<QByteArray> after = link.linesSince(sentAt);
    const auto first = std::find_if(after.begin(), after.end(),
                                    [&](const QByteArray &line) { return isReplyLine(line, unit, alternating); });
    QVERIFY(
        std::all_of(first, after.end(), [&](const QByteArray &line) { return isReplyLine(line, unit, alternating); }));
    QVERIFY(sim.quit());
}

void MeterSimTest::restartSilencesUntilReactivated()
{
    SimOptions options;
    options.rate = 100;
    options.reactivateMs = 300;
    MeterSim sim(options);
    QVERIFY(sim.start());
    Link link(sim.slavePath());
    QVERIFY(link.driver.isOpen());
    QTRY_VERIFY_WITH_TIMEOUT(link.linesSince(0).size() >= 2, WaitMs);

    qint64 linesAtReactivation = -1;
    connect(&sim, &MeterSim::reactivated, &sim, [&] { linesAtReactivation = sim.counters().lines(); });
    link.send("47\r");
    QTRY_VERIFY_WITH_TIMEOUT(sim.isSilent(), WaitMs);
    const qint64 linesAtRestart = sim.counters().lines();
    link.send("C\r"); // a restarted meter takes no commands

    QTRY_VERIFY_WITH_TIMEOUT(linesAtReactivation >= 0, WaitMs);
    QCOMPARE(linesAtReactivation, linesAtRestart);
    QCOMPARE(sim.function(), MeterFunction::DcVoltage);
    QTRY_VERIFY_WITH_TIMEOUT(sim.counters().lines() > linesAtRestart + 2, WaitMs);
    const qsizetype from = link.received.size();
    QTRY_VERIFY_WITH_TIMEOUT(link.linesSince(from).size() >= 1, WaitMs);
    QVERIFY(isReplyLine(link.linesSince(from).back(), 'V', false));
}

void MeterSimTest::restartedProcessComesBack()
{
    MeterSimProcess sim;
    QVERIFY(sim.start(
        {QStringLiteral("--rate"), QStringLiteral("50"), QStringLiteral("--reactivate-ms"), QStringLiteral("500")}));
    Link link(sim.devicePath());
    QTRY_VERIFY_WITH_TIMEOUT(!link.linesSince(0).isEmpty(), WaitMs);
    link.send("47\r");
    QTRY_COMPARE_WITH_TIMEOUT(sim.receivedBytes(), QByteArray("47\r"), WaitMs);
    const qsizetype from = link.received.size();
    QTRY_VERIFY_WITH_TIMEOUT(link.linesSince(from).size() >= 2, WaitMs);
    QVERIFY(sim.quit());
}

void MeterSimTest::controlCommands()
{
    MeterSimProcess sim;
    QVERIFY(sim.start({QStringLiteral("--rate"), QStringLiteral("20"), QStringLiteral("--seed"), QStringLiteral("5")}));
    Link link(sim.devicePath());
    QTRY_VERIFY_WITH_TIMEOUT(!link.linesSince(0).isEmpty(), WaitMs);

    QVERIFY(sim.send(QStringLiteral("overload")));
    QVERIFY(sim.send(QStringLiteral("malformed")));
    QTRY_VERIFY_WITH_TIMEOUT(link.received.contains(overloadLine() + malformedLine('V')), WaitMs);

    QVERIFY(sim.send(QStringLiteral("silent")));
    QVERIFY(sim.send(QStringLiteral("burst 5")));
    QVERIFY(sim.send(QStringLiteral("random 7")));
    QVERIFY(sim.send(QStringLiteral("quit")));
    QVERIFY(sim.process().waitForFinished(WaitMs));
    QCOMPARE(sim.process().exitCode(), 0);
    const auto counters = sim.counters();
    QCOMPARE(counters.value(QStringLiteral("overload-lines")), 1);
    QCOMPARE(counters.value(QStringLiteral("malformed-lines")), 1);
    QCOMPARE(counters.value(QStringLiteral("bursts")), 1);
    QCOMPARE(counters.value(QStringLiteral("random-bytes")), 7);
    QCOMPARE(counters.value(QStringLiteral("lines")), counters.value(QStringLiteral("valid-lines")) + 2);
    QVERIFY(counters.value(QStringLiteral("valid-lines")) >= 6);
}

void MeterSimTest::vanishesAndComesBackAtItsLink()
{
    QTemporaryDir dir;
    const QString linkPath = dir.filePath(QStringLiteral("meter"));
    MeterSimProcess sim;
    QVERIFY(sim.start({QStringLiteral("--rate"), QStringLiteral("50"), QStringLiteral("--link"), linkPath}));
    QCOMPARE(QFileInfo(linkPath).symLinkTarget(), sim.devicePath());
    Link link(linkPath);
    QSignalSpy reconnected(&link.driver, &SerialLink::reconnected);
    QTRY_VERIFY_WITH_TIMEOUT(!link.linesSince(0).isEmpty(), WaitMs);

    QVERIFY(sim.send(QStringLiteral("close")));
    QTRY_VERIFY_WITH_TIMEOUT(link.driver.isReconnecting(), WaitMs);
    QVERIFY(sim.send(QStringLiteral("reopen")));
    QVERIFY(sim.waitForNewDevice());
    QCOMPARE(QFileInfo(linkPath).symLinkTarget(), sim.devicePath());
    QVERIFY(reconnected.wait(WaitMs));
    const qsizetype from = link.received.size();
    QTRY_VERIFY_WITH_TIMEOUT(link.linesSince(from).size() >= 2, WaitMs);
    link.send("9\r");
    QTRY_VERIFY_WITH_TIMEOUT(link.received.right(30).contains("O\r\n"), WaitMs);
    QVERIFY(sim.quit());
}

void MeterSimTest::mixAtLineSpeedArrivesWhole()
{
    MeterSimProcess sim;
    QVERIFY(
        sim.start({QStringLiteral("--mix"), QStringLiteral("--line-speed"), QStringLiteral("--count"),
                   QStringLiteral("150"), QStringLiteral("--seed"), QStringLiteral("11"), QStringLiteral("--silent")}));
    Link link(sim.devicePath());
    QVERIFY(link.driver.isOpen());
    QVERIFY(sim.send(QStringLiteral("resume")));
    QVERIFY(sim.waitForSendingFinished(60000));
    const auto counters = sim.counters();
    QCOMPARE(counters.value(QStringLiteral("lines")), 150);
    QCOMPARE(counters.value(QStringLiteral("dropped-bytes")), 0);
    QVERIFY(counters.value(QStringLiteral("overload-lines")) > 0);
    QVERIFY(counters.value(QStringLiteral("malformed-lines")) > 0);
    QVERIFY(counters.value(QStringLiteral("bursts")) > 0);
    const qint64 expected = 150 * LineLength + counters.value(QStringLiteral("random-bytes"));
    QTRY_COMPARE_WITH_TIMEOUT(qint64(link.received.size()), expected, WaitMs);
    QVERIFY(sim.quit());
}

int runMeterSimTests(int argc, char **argv)
{
    MeterSimTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "meter_sim_test.moc"
