// Recording without a window: the runner records from the simulated meter into csv, mmt and xls,
// for a count or a duration, ends early on SIGINT or SIGTERM, and exits with the documented codes.
// The program itself records from a libsigrok meter, refuses a driver it lacks and lists its drivers.
#include "cli/command_line.h"
#include "cli/headless_exit.h"
#include "files/measurement_file.h"
#include "sigrok/drivers.h"
#include "support/free_port.h"
#include "support/meter_sim_process.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSet>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <csignal>

using kal::test::MeterSimProcess;

namespace {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct CsvRow {
    double elapsed;
    double value;
    QString unit;
    QString alarm;
};

QList<CsvRow> csvRows(const QByteArray &bytes)
{
    QList<CsvRow> rows;
    const QList<QByteArray> lines = bytes.split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> fields = lines[i].trimmed().split(',');
        if (fields.size() == 5)
            rows.append({fields[0].toDouble(), fields[1].toDouble(), QString::fromUtf8(fields[2]),
                         QString::fromUtf8(fields[4])});
    }
    return rows;
}

// The text cells of a spreadsheet: LABEL records (0x0204) between BOF and EOF.
int labelCount(const QByteArray &xls)
{
    int labels = 0;
    for (qsizetype at = 0; at + 4 <= xls.size();) {
        const auto type = qFromLittleEndian<quint16>(xls.constData() + at);
        const auto size = qFromLittleEndian<quint16>(xls.constData() + at + 2);
        labels += type == 0x0204 ? 1 : 0;
        at += 4 + size;
    }
    return labels;
}

// The newest progress count printed, -1 when none yet.
int lastProgressCount(const QString &errorText)
{
    static const QRegularExpression progress(QStringLiteral("Замеров: (\\d+),"));
    int last = -1;
    for (auto it = progress.globalMatch(errorText); it.hasNext();)
        last = it.next().captured(1).toInt();
    return last;
}

} // namespace

class HeadlessTest : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> dir_;
    std::unique_ptr<MeterSimProcess> meter_;
    QProcess runner_;
    QString errorText_;

    QString file(const QString &name) const { return dir_->filePath(name); }

    void startProcess(const QString &program, const QStringList &arguments)
    {
        errorText_.clear();
        runner_.start(program, arguments);
        QVERIFY(runner_.waitForStarted());
    }

    void startRunner(const QString &device, int intervalMs, const QString &kind, qint64 n, const QString &output)
    {
        startProcess(QStringLiteral(KALINTOR_HEADLESS_RUNNER),
                     {device, QString::number(intervalMs), kind, QString::number(n), output});
    }

    // The program as the operator starts it, command line and all.
    void startProgram(const QStringList &arguments) { startProcess(QStringLiteral(KALINTOR_PROGRAM), arguments); }

    QString errorText()
    {
        errorText_ += QString::fromLocal8Bit(runner_.readAllStandardError());
        return errorText_;
    }

    int finishedExitCode()
    {
        if (!runner_.waitForFinished(60000))
            return -1;
        errorText();
        return runner_.exitStatus() == QProcess::NormalExit ? runner_.exitCode() : -2;
    }

private slots:
    void init()
    {
        dir_ = std::make_unique<QTemporaryDir>();
        meter_ = std::make_unique<MeterSimProcess>();
        QVERIFY2(meter_->start({QStringLiteral("--rate"), QStringLiteral("20")}), "the meter simulator did not start");
    }

    void cleanup()
    {
        if (runner_.state() != QProcess::NotRunning) {
            runner_.kill();
            runner_.waitForFinished();
        }
        meter_.reset();
    }

    void speaksTheLanguageOfTheEnvironment_data()
    {
        QTest::addColumn<QByteArray>("language");
        QTest::addColumn<QString>("usage");
        QTest::addColumn<QString>("progress");
        QTest::addColumn<QString>("fault");
        QTest::newRow("ru") << QByteArray("ru") << QStringLiteral("Использование: kalintor")
                            << QStringLiteral("Записано замеров: 3") << QStringLiteral("лишний аргумент");
        QTest::newRow("en") << QByteArray("en") << QStringLiteral("Usage: kalintor")
                            << QStringLiteral("Samples recorded: 3") << QStringLiteral("extra argument");
        QTest::newRow("de") << QByteArray("de") << QStringLiteral("Aufruf: kalintor")
                            << QStringLiteral("Aufgezeichnete Messwerte: 3") << QStringLiteral("überzähliges Argument");
    }

    // --help, a refused command line and a recording without a window speak KALINTOR_LANG's language;
    // the CSV file is the same in every language.
    void speaksTheLanguageOfTheEnvironment()
    {
        QFETCH(QByteArray, language);
        QFETCH(QString, usage);
        QFETCH(QString, progress);
        QFETCH(QString, fault);
        static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
        auto run = [&](const QStringList &arguments, QString *out, QString *err) {
            QProcess program;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("KALINTOR_LANG"), QString::fromLatin1(language));
            program.setProcessEnvironment(environment);
            program.start(QStringLiteral(KALINTOR_PROGRAM), arguments);
            if (!program.waitForFinished(60000))
                return -1;
            *out = QString::fromUtf8(program.readAllStandardOutput());
            *err = QString::fromUtf8(program.readAllStandardError());
            return program.exitCode();
        };
        QString out, err;
        QCOMPARE(run({QStringLiteral("--help")}, &out, &err), 0);
        QVERIFY2(out.startsWith(usage), qPrintable(out));
        QCOMPARE(run({QStringLiteral("a.mmt"), QStringLiteral("b.mmt")}, &out, &err), 1);
        QVERIFY2(err.contains(fault), qPrintable(err));
        const QString csv = file(QStringLiteral("run.csv"));
        QCOMPARE(run({QStringLiteral("--record"), QStringLiteral("--port"), meter_->devicePath(),
                      QStringLiteral("--interval"), QStringLiteral("100"), QStringLiteral("--count"),
                      QStringLiteral("3"), QStringLiteral("--output"), csv},
                     &out, &err),
                 0);
        QVERIFY2(err.contains(progress), qPrintable(err));
        if (language != "ru") {
            QVERIFY2(!cyrillic.match(err).hasMatch(), qPrintable(err));
        }
        QVERIFY(readAll(csv).startsWith("elapsed_s,value,unit,time,alarm\r\n"));
    }

    void countIntoEachFormat_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("csv") << QStringLiteral("run.csv");
        QTest::newRow("mmt") << QStringLiteral("run.mmt");
        QTest::newRow("xls") << QStringLiteral("run.xls");
    }

    void countIntoEachFormat()
    {
        QFETCH(QString, name);
        constexpr int Count = 8;
        startRunner(meter_->devicePath(), 100, QStringLiteral("count"), Count, file(name));
        QCOMPARE(finishedExitCode(), 0);
        QCOMPARE(QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden), QStringList{name});
        const QByteArray bytes = readAll(file(name));
        if (name.endsWith(QLatin1String(".csv"))) {
            QVERIFY(bytes.startsWith("elapsed_s,value,unit,time,alarm\r\n"));
            const QList<CsvRow> rows = csvRows(bytes);
            QCOMPARE(rows.size(), Count);
            for (qsizetype i = 0; i < rows.size(); ++i) {
                QVERIFY(rows[i].value != 0);                 // a reading the meter sent, never a placeholder
                QCOMPARE(rows[i].unit, QStringLiteral("V")); // the unit of the meter's heading, in SI symbols
                QVERIFY(i == 0 || rows[i].elapsed > rows[i - 1].elapsed);
            }
        } else if (name.endsWith(QLatin1String(".mmt"))) {
            QCOMPARE(bytes.size(), Count * kal::files::RecordSize);
            double previous = -1;
            for (int i = 0; i < Count; ++i) {
                const auto s =
                    kal::files::decodeRecord(reinterpret_cast<const unsigned char *>(bytes.constData()) + i * 16);
                QVERIFY(s.time > previous);
                QVERIFY(s.value != 0);
                previous = s.time;
            }
        } else {
            QCOMPARE(labelCount(bytes), 2 * Count);
        }
    }

    void duration()
    {
        const QString out = file(QStringLiteral("run.csv"));
        startRunner(meter_->devicePath(), 200, QStringLiteral("duration"), 2, out);
        QCOMPARE(finishedExitCode(), 0);
        const QList<CsvRow> rows = csvRows(readAll(out));
        QVERIFY2(rows.size() >= 1 && rows.size() <= 10, qPrintable(QString::number(rows.size())));
        QVERIFY(rows.back().elapsed <= 2.1); // never a tick past the duration's own
    }

    void signalEndsTheRunWithEverySample_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::addColumn<QString>("name");
        QTest::newRow("SIGINT, csv") << int(SIGINT) << QStringLiteral("run.csv");
        QTest::newRow("SIGTERM, mmt") << int(SIGTERM) << QStringLiteral("run.mmt");
        QTest::newRow("SIGINT, xls") << int(SIGINT) << QStringLiteral("run.xls");
    }

    void signalEndsTheRunWithEverySample()
    {
        QFETCH(int, signalNumber);
        QFETCH(QString, name);
        const QString out = file(name);
        const qint64 plenty = name.endsWith(QLatin1String(".xls")) ? 60'000 : 1'000'000;
        startRunner(meter_->devicePath(), 100, QStringLiteral("count"), plenty, out);
        QTRY_VERIFY_WITH_TIMEOUT(lastProgressCount(errorText()) >= 3, 30000);
        if (!name.endsWith(QLatin1String(".xls"))) {
            // Written as it comes: the file beside the target already holds the samples so far.
            const QStringList beside = QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden);
            QCOMPARE(beside.size(), 1);
            QVERIFY(beside.front().endsWith(QLatin1String(".tmp")));
            QVERIFY(readAll(file(beside.front())).size() >= 3 * kal::files::RecordSize);
        }
        const int shown = lastProgressCount(errorText());
        QCOMPARE(::kill(static_cast<pid_t>(runner_.processId()), signalNumber), 0);
        QCOMPARE(finishedExitCode(), 0);
        QCOMPARE(QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden), QStringList{name});
        const QByteArray bytes = readAll(out);
        const int written = name.endsWith(QLatin1String(".csv"))   ? static_cast<int>(csvRows(bytes).size())
                            : name.endsWith(QLatin1String(".mmt")) ? static_cast<int>(bytes.size() / 16)
                                                                   : labelCount(bytes) / 2;
        QVERIFY2(written >= shown, qPrintable(QStringLiteral("%1 < %2").arg(written).arg(shown)));
        QVERIFY(errorText().contains(QStringLiteral("Записано замеров: %1").arg(written)));
    }

    void reconnectsWhenTheDeviceComesBack()
    {
        // The link's own name for the device stays; the device behind it vanishes and returns.
        const QString link = file(QStringLiteral("meter-link"));
        meter_ = std::make_unique<MeterSimProcess>();
        QVERIFY(meter_->start({QStringLiteral("--rate"), QStringLiteral("20"), QStringLiteral("--link"), link}));
        const QString out = file(QStringLiteral("run.csv"));
        startRunner(link, 100, QStringLiteral("count"), 40, out);
        QTRY_VERIFY_WITH_TIMEOUT(lastProgressCount(errorText()) >= 3, 30000);
        QVERIFY(meter_->send(QStringLiteral("reopen")));
        QVERIFY(meter_->waitForNewDevice());
        QCOMPARE(finishedExitCode(), 0);
        const QList<CsvRow> rows = csvRows(readAll(out));
        QCOMPARE(rows.size(), 40);
        // Readings again at the end: without the reconnection the last value would just repeat.
        QSet<double> lastValues;
        for (qsizetype i = rows.size() - 5; i < rows.size(); ++i)
            lastValues.insert(rows[i].value);
        QVERIFY(lastValues.size() > 1);
    }

    void recordsFromADriverThatFindsItsOwnDevice()
    {
        constexpr int Count = 8;
        const QString out = file(QStringLiteral("demo.csv"));
        startProgram({QStringLiteral("--record"), QStringLiteral("--meter"), QStringLiteral("demo"),
                      QStringLiteral("--interval"), QStringLiteral("100"), QStringLiteral("--count"),
                      QString::number(Count), QStringLiteral("--output"), out});
        QCOMPARE(finishedExitCode(), 0);
        QCOMPARE(QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("demo.csv")});
        const QList<CsvRow> rows = csvRows(readAll(out));
        QCOMPARE(rows.size(), Count);
        QSet<double> values;
        for (qsizetype i = 0; i < rows.size(); ++i) {
            QCOMPARE(rows[i].unit, QStringLiteral("V"));
            QVERIFY(i == 0 || rows[i].elapsed > rows[i - 1].elapsed);
            values.insert(rows[i].value);
        }
        QVERIFY2(values.size() > 1, "the demo's readings never changed");
        QVERIFY(errorText().contains(QStringLiteral("Записано замеров: %1").arg(Count)));
    }

    // «--output -»: each row reaches a reader the moment it is taken, long before the run ends.
    void streamsRowsToStandardOutput()
    {
        constexpr int Count = 30;
        startProgram({QStringLiteral("--record"), QStringLiteral("--meter"), QStringLiteral("demo"),
                      QStringLiteral("--interval"), QStringLiteral("100"), QStringLiteral("--count"),
                      QString::number(Count), QStringLiteral("--output"), QStringLiteral("-")});
        QByteArray streamed;
        QTRY_VERIFY_WITH_TIMEOUT((streamed += runner_.readAllStandardOutput()).count('\n') >= 2, 20000);
        QCOMPARE(runner_.state(), QProcess::Running);
        QCOMPARE(finishedExitCode(), 0);
        streamed += runner_.readAllStandardOutput();
        QVERIFY(streamed.startsWith("elapsed_s,value,unit,time,alarm\r\n"));
        QCOMPARE(csvRows(streamed).size(), Count);
        QVERIFY2(errorText().contains(QStringLiteral("Записано замеров: %1 в стандартный вывод.").arg(Count)),
                 qPrintable(errorText()));
        QVERIFY(QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }

    // Our own meter and the demonstration meter on one tick: one row each tick with both values, the
    // calculated column their product, and one run of samples for both.
    void severalMetersShareOneTick()
    {
        constexpr int Count = 12;
        const QString out = file(QStringLiteral("two.csv"));
        startProgram({QStringLiteral("--record"), QStringLiteral("--port"), meter_->devicePath(),
                      QStringLiteral("--interval"), QStringLiteral("100"), QStringLiteral("--meter"),
                      QStringLiteral("demo"), QStringLiteral("--count"), QString::number(Count),
                      QStringLiteral("--calc"), QStringLiteral("P = v1 * v2"), QStringLiteral("--output"), out});
        QCOMPARE(finishedExitCode(), 0);
        const QList<QByteArray> lines = readAll(out).split('\n');
        QCOMPARE(lines.front(), QByteArray("elapsed_s,value_1,unit_1,value_2,unit_2,P,time\r"));
        QCOMPARE(lines.size(), Count + 2); // the header, the rows, and the empty rest after the last CRLF
        QSet<double> demoValues;
        for (int i = 1; i <= Count; ++i) {
            const QList<QByteArray> fields = lines[i].trimmed().split(',');
            QCOMPARE(fields.size(), 7);
            const double v1 = fields[1].toDouble();
            const double v2 = fields[3].toDouble();
            QCOMPARE(fields[2], QByteArray("V"));
            QCOMPARE(fields[4], QByteArray("V"));
            QCOMPARE(fields[5].toDouble(), v1 * v2);
            QVERIFY2(std::abs(v1) < 3, fields[1].constData()); // the simulator's volts, not the demo's
            demoValues.insert(v2);
        }
        QVERIFY2(demoValues.size() > 1, "the demonstration meter's column never changed");
        QVERIFY2(errorText().contains(QStringLiteral("Записано замеров: %1").arg(Count)), qPrintable(errorText()));
    }

    void severalMetersEndOnSigintAndOneComesBack_data()
    {
        QTest::addColumn<bool>("secondOwnMeter");
        QTest::newRow("two meters: ours and the demonstration meter") << false;
        QTest::newRow("three meters: ours twice and the demonstration meter") << true;
    }

    // The first meter vanishes mid-run and returns; the others go on; SIGINT ends the run with every
    // row written, each with every meter's value, and the first meter read again at the end.
    void severalMetersEndOnSigintAndOneComesBack()
    {
        QFETCH(bool, secondOwnMeter);
        const QString link = file(QStringLiteral("meter-link"));
        meter_ = std::make_unique<MeterSimProcess>();
        QVERIFY(meter_->start({QStringLiteral("--rate"), QStringLiteral("20"), QStringLiteral("--link"), link}));
        MeterSimProcess second;
        // Other options stand between the meters: a --meter right beside a --port would read that port.
        const QString out = file(QStringLiteral("several.csv"));
        QStringList arguments{QStringLiteral("--record"), QStringLiteral("--port"), link, QStringLiteral("--count"),
                              QStringLiteral("100000")};
        if (secondOwnMeter) {
            QVERIFY(second.start(
                {QStringLiteral("--rate"), QStringLiteral("20"), QStringLiteral("--seed"), QStringLiteral("7")}));
            arguments << QStringLiteral("--port") << second.devicePath();
        }
        arguments << QStringLiteral("--interval") << QStringLiteral("100") << QStringLiteral("--meter")
                  << QStringLiteral("demo") << QStringLiteral("--output") << out;
        const int meters = secondOwnMeter ? 3 : 2;
        startProgram(arguments);
        QTRY_VERIFY_WITH_TIMEOUT(lastProgressCount(errorText()) >= 5, 30000);
        QVERIFY(meter_->send(QStringLiteral("reopen")));
        QVERIFY(meter_->waitForNewDevice());
        const int atReturn = lastProgressCount(errorText());
        QTRY_VERIFY_WITH_TIMEOUT(lastProgressCount(errorText()) >= atReturn + 20, 30000);
        QCOMPARE(::kill(static_cast<pid_t>(runner_.processId()), SIGINT), 0);
        QCOMPARE(finishedExitCode(), 0);

        const QList<QByteArray> lines = readAll(out).split('\n');
        QByteArray header("elapsed_s");
        for (int k = 1; k <= meters; ++k)
            header += ",value_" + QByteArray::number(k) + ",unit_" + QByteArray::number(k);
        QCOMPARE(lines.front(), header + ",time\r");
        const int rows = int(lines.size()) - 2; // the header, and the empty rest after the last CRLF
        QVERIFY2(errorText().contains(QStringLiteral("Записано замеров: %1").arg(rows)), qPrintable(errorText()));
        double lastElapsed = -1;
        QSet<double> firstMeterAtTheEnd;
        for (int i = 1; i <= rows; ++i) {
            const QList<QByteArray> fields = lines[i].trimmed().split(',');
            QCOMPARE(fields.size(), 2 * meters + 2);
            QVERIFY(fields[0].toDouble() > lastElapsed);
            lastElapsed = fields[0].toDouble();
            for (int k = 0; k < meters; ++k)
                QCOMPARE(fields[2 + 2 * k], QByteArray("V"));
            if (i > rows - 5)
                firstMeterAtTheEnd.insert(fields[1].toDouble());
        }
        // Without the reconnection the first meter's last value would only repeat.
        QVERIFY2(firstMeterAtTheEnd.size() > 1, "the first meter was not read again");
    }

    void severalMetersAndFormulasRefusedBeforeTheStart_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("complaint");
        const QStringList two{"--record", "--port", "<sim>", "--count", "3", "--meter", "demo"};
        QTest::newRow("two meters into .mmt")
            << two + QStringList{"--output", "a.mmt"} << QStringLiteral("Несколько приборов записываются только в CSV");
        QTest::newRow("a formula into .xls")
            << QStringList{"--record", "--meter", "demo", "--count", "3", "--calc", "P=v1*2", "--output", "a.xls"}
            << QStringLiteral("Вычисляемый столбец (--calc) записывается только в CSV");
        QTest::newRow("a meter that is not there")
            << two + QStringList{"--calc", "P=v1*v3", "--output", "a.csv"} << QStringLiteral("прибора «v3»");
        QTest::newRow("a name that calls something")
            << two + QStringList{"--calc", "P=system(v1)", "--output", "a.csv"} << QStringLiteral("не разобрана");
        QTest::newRow("one driver twice")
            << QStringList{"--record", "--meter", "demo", "--meter", "demo", "--count", "3", "--output", "a.csv"}
            << QStringLiteral("Драйвер «demo» читает один прибор за раз");
        QTest::newRow("limits with two meters")
            << two + QStringList{"--high", "1", "--output", "a.csv"}
            << QStringLiteral("Пределы и старт по условию действуют при одном приборе");
    }

    void severalMetersAndFormulasRefusedBeforeTheStart()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, complaint);
        arguments.replaceInStrings(QStringLiteral("<sim>"), meter_->devicePath());
        for (QString &argument : arguments)
            if (argument.startsWith(QLatin1String("a.")))
                argument = file(argument);
        startProgram(arguments);
        QCOMPARE(finishedExitCode(), 1);
        QVERIFY2(errorText().contains(complaint), qPrintable(errorText()));
        QVERIFY(QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }

    // A broker that is not there holds nothing up: every sample is written, and it is told once.
    void aMissingBrokerCostsOneMessage()
    {
        const QString out = file(QStringLiteral("broker.csv"));
        startProgram({QStringLiteral("--record"), QStringLiteral("--meter"), QStringLiteral("demo"),
                      QStringLiteral("--interval"), QStringLiteral("100"), QStringLiteral("--count"),
                      QStringLiteral("30"), QStringLiteral("--mqtt"), QStringLiteral("127.0.0.1:1"),
                      QStringLiteral("--output"), out});
        QCOMPARE(finishedExitCode(), 0);
        QCOMPARE(csvRows(readAll(out)).size(), 30);
        QCOMPARE(errorText().count(QStringLiteral("Брокер MQTT 127.0.0.1:1 недоступен")), 1);
    }

    // --stats: each meter's figures as JSON once the run ends, by its count or by a signal; checked
    // against the values the CSV holds.
    void statsAtTheEnd_data()
    {
        QTest::addColumn<QStringList>("meters"); // "SIM" stands for the simulator's device
        QTest::addColumn<bool>("interrupt");
        QTest::newRow("one meter, to its count") << QStringList{"--meter", "demo"} << false;
        QTest::newRow("one meter, SIGINT") << QStringList{"--meter", "demo"} << true;
        QTest::newRow("two meters") << QStringList{"--port", "SIM", "--meter", "demo"} << false;
    }

    void statsAtTheEnd()
    {
        QFETCH(QStringList, meters);
        QFETCH(bool, interrupt);
        meters.replaceInStrings(QStringLiteral("SIM"), meter_->devicePath());
        const QString out = file(QStringLiteral("run.csv"));
        const QString stats = file(QStringLiteral("run.json"));
        // A --meter right after a --port would read that port through it: other options lie between.
        startProgram(QStringList{QStringLiteral("--record")} + meters.mid(0, 2)
                     + QStringList{QStringLiteral("--interval"), QStringLiteral("100"), QStringLiteral("--count"),
                                   interrupt ? QStringLiteral("100000") : QStringLiteral("40"),
                                   QStringLiteral("--output"), out, QStringLiteral("--stats"), stats}
                     + meters.mid(2));
        if (interrupt) {
            QTRY_VERIFY_WITH_TIMEOUT(lastProgressCount(errorText()) >= 5, 30000);
            QCOMPARE(::kill(static_cast<pid_t>(runner_.processId()), SIGINT), 0);
        }
        QCOMPARE(finishedExitCode(), 0);
        const QList<QByteArray> lines = readAll(out).trimmed().split('\n');
        const qsizetype rows = lines.size() - 1;
        QVERIFY(interrupt ? rows >= 5 : rows == 40);
        const QJsonArray figures =
            QJsonDocument::fromJson(readAll(stats)).object().value(QStringLiteral("meters")).toArray();
        QCOMPARE(figures.size(), meters.count(QStringLiteral("--meter")) + meters.count(QStringLiteral("--port")));
        for (qsizetype k = 0; k < figures.size(); ++k) {
            const QJsonObject meter = figures[k].toObject();
            QCOMPARE(meter.value(QStringLiteral("meter")).toInt(), k + 1);
            QCOMPARE(meter.value(QStringLiteral("unit")).toString(), QStringLiteral("V"));
            double sum = 0;
            for (qsizetype i = 1; i <= rows; ++i)
                sum += lines[i].split(',')[1 + 2 * k].toDouble();
            const QJsonObject moments = meter.value(QStringLiteral("moments")).toObject();
            QCOMPARE(moments.value(QStringLiteral("used")).toInteger(), rows);
            QVERIFY(moments.value(QStringLiteral("mean")).isDouble());
            QVERIFY(std::abs(moments.value(QStringLiteral("mean")).toDouble() - sum / double(rows))
                    <= 1e-9 * std::abs(sum / double(rows)) + 1e-12);
            qint64 binned = 0;
            for (const QJsonValue count :
                 meter.value(QStringLiteral("histogram")).toObject().value(QStringLiteral("counts")).toArray())
                binned += count.toInteger();
            QCOMPARE(binned, rows);
            // The Allan deviation takes the longest run without a step of more than 1.5 intervals: a tick
            // that came that late on a busy machine counts as a sample missing.
            qint64 run = 0;
            qint64 longest = 0;
            for (qsizetype i = 1; i <= rows; ++i) {
                const double step =
                    i > 1 ? lines[i].split(',')[0].toDouble() - lines[i - 1].split(',')[0].toDouble() : 0;
                const bool steady = step > 0 && step <= 0.15;
                run = steady ? run + 1 : 1;
                longest = std::max(longest, run);
            }
            const QJsonObject allan = meter.value(QStringLiteral("allan")).toObject();
            QCOMPARE(allan.value(QStringLiteral("run")).toObject().value(QStringLiteral("count")).toInteger(), longest);
            QCOMPARE(allan.value(QStringLiteral("tau0")).toDouble(), 0.1);
            for (const char *table : {"recorded", "withoutDrift"}) {
                const QJsonArray points =
                    allan.value(QLatin1String(table)).toObject().value(QStringLiteral("rows")).toArray();
                QCOMPARE(points.size(), qsizetype(std::floor(std::log2(double(longest) / 4))) + 1);
                QVERIFY(points[0].toObject().value(QStringLiteral("sigma")).isDouble());
            }
            // The limits judge the first meter; none were set.
            QVERIFY(meter.value(QStringLiteral("limits")).toObject().contains(QStringLiteral("message")));
        }
    }

    // An alarm that ends the run writes the figures too; with every reading above the high limit (for a
    // second before it counts), the limits' figures say that none lay within them.
    void statsAfterAnAlarmStop()
    {
        const QString out = file(QStringLiteral("alarm.csv"));
        const QString stats = file(QStringLiteral("alarm.json"));
        startProgram({QStringLiteral("--record"), QStringLiteral("--meter"), QStringLiteral("demo"),
                      QStringLiteral("--interval"), QStringLiteral("100"), QStringLiteral("--count"),
                      QStringLiteral("100"), QStringLiteral("--high"), QStringLiteral("-1000"), QStringLiteral("--for"),
                      QStringLiteral("1"), QStringLiteral("--stop-on-alarm"), QStringLiteral("--output"), out,
                      QStringLiteral("--stats"), stats});
        QCOMPARE(finishedExitCode(), 4);
        const qint64 rows = csvRows(readAll(out)).size();
        QVERIFY2(rows >= 5 && rows < 100, qPrintable(QString::number(rows))); // a second's samples before the alarm
        const QJsonObject meter =
            QJsonDocument::fromJson(readAll(stats)).object().value(QStringLiteral("meters")).toArray()[0].toObject();
        QCOMPARE(meter.value(QStringLiteral("moments")).toObject().value(QStringLiteral("used")).toInteger(), rows);
        const QJsonObject limits = meter.value(QStringLiteral("limits")).toObject();
        QCOMPARE(limits.value(QStringLiteral("high")).toDouble(), -1000.0);
        QCOMPARE(limits.value(QStringLiteral("above")).toObject().value(QStringLiteral("samples")).toInteger(), rows);
        QCOMPARE(limits.value(QStringLiteral("within")).toObject().value(QStringLiteral("samples")).toInteger(), 0);
        QCOMPARE(limits.value(QStringLiteral("message")).toString(),
                 QStringLiteral("No sample lies within the limits."));
    }

    // The demo's readings lie far above a high limit of -1000 V: the alarm holds from the first reading.
    void anAlarmEndsTheRunWithCodeFour()
    {
        const QString out = file(QStringLiteral("alarm.csv"));
        startProgram({QStringLiteral("--record"), QStringLiteral("--meter"), QStringLiteral("demo"),
                      QStringLiteral("--interval"), QStringLiteral("100"), QStringLiteral("--count"),
                      QStringLiteral("100"), QStringLiteral("--high"), QStringLiteral("-1000"),
                      QStringLiteral("--stop-on-alarm"), QStringLiteral("--output"), out});
        QCOMPARE(finishedExitCode(), 4);
        QVERIFY2(errorText().contains(QStringLiteral("Тревога: Выше предела (high).")), qPrintable(errorText()));
        QVERIFY(readAll(out).startsWith("elapsed_s,value,unit,time,alarm\r\n"));
        QVERIFY(csvRows(readAll(out)).size() < 100);
    }

    // Waiting for the alarm, the samples of before it are kept; «--for 1» dates the alarm a second
    // after the readings went past the limit, so some are kept before the trigger's row.
    void aStartOnAlarmKeepsTheSecondsBefore()
    {
        constexpr int Count = 25;
        const QString out = file(QStringLiteral("trigger.csv"));
        startProgram({QStringLiteral("--record"), QStringLiteral("--meter"), QStringLiteral("demo"),
                      QStringLiteral("--interval"), QStringLiteral("100"), QStringLiteral("--count"),
                      QString::number(Count), QStringLiteral("--high"), QStringLiteral("-1000"),
                      QStringLiteral("--for"), QStringLiteral("1"), QStringLiteral("--start-on-alarm"),
                      QStringLiteral("--pre-trigger"), QStringLiteral("5"), QStringLiteral("--output"), out});
        QCOMPARE(finishedExitCode(), 0);
        const QList<CsvRow> rows = csvRows(readAll(out));
        QCOMPARE(rows.size(), Count);
        QCOMPARE(rows.front().elapsed, 0.0);
        qsizetype trigger = -1;
        for (qsizetype i = 0; i < rows.size(); ++i) {
            QVERIFY(i == 0 || rows[i].elapsed > rows[i - 1].elapsed);
            if (rows[i].alarm == QLatin1String("trigger"))
                trigger = i;
        }
        QVERIFY2(trigger >= 5, qPrintable(QString::number(trigger)));
        for (qsizetype i = 0; i < trigger; ++i)
            QVERIFY(rows[i].alarm.isEmpty());
        QVERIFY(rows.back().alarm == QLatin1String("high"));
        // A second after the first reading past the limit, which comes up to an interval before the
        // first kept sample.
        QVERIFY2(rows[trigger].elapsed >= 0.8, qPrintable(QString::number(rows[trigger].elapsed)));
    }

    // Another tool asks the recording for its value over SCPI while it runs.
    void theLiveFeedAnswersWhileRecording()
    {
        const quint16 port = kal::test::freePort();
        QVERIFY(port != 0);
        startProgram({QStringLiteral("--record"), QStringLiteral("--meter"), QStringLiteral("demo"),
                      QStringLiteral("--interval"), QStringLiteral("100"), QStringLiteral("--duration"),
                      QStringLiteral("30"), QStringLiteral("--scpi-port"), QString::number(port),
                      QStringLiteral("--output"), file(QStringLiteral("fed.csv"))});
        QTcpSocket client;
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                client.connectToHost(QHostAddress::LocalHost, port);
                return client.waitForConnected(500);
            }(),
            20000);
        const auto ask = [&client](const QByteArray &line) {
            client.write(line + '\n');
            QByteArray answer;
            while (!answer.endsWith('\n') && client.waitForReadyRead(5000))
                answer += client.readAll();
            return answer.trimmed();
        };
        QCOMPARE(ask("*IDN?"), QByteArray("KALINTOR,demo,0," KALINTOR_VERSION));
        bool number = false;
        QTRY_VERIFY_WITH_TIMEOUT((ask("READ?").toDouble(&number), number && ask("CONF?") == "\"VOLT:DC\""), 10000);
        runner_.kill();
        runner_.waitForFinished();
    }

    void unknownMeterNamesTheList_data()
    {
        QTest::addColumn<QStringList>("arguments");
        const QString meter = QStringLiteral("--meter=no-such-meter");
        QTest::newRow("recording") << QStringList{QStringLiteral("--record"), meter,
                                                  QStringLiteral("--count"),  QStringLiteral("1"),
                                                  QStringLiteral("--output"), QStringLiteral("<dir>/a.csv")};
        QTest::newRow("recording, the second meter")
            << QStringList{QStringLiteral("--record"),   QStringLiteral("--meter"),     QStringLiteral("demo"),
                           QStringLiteral("--count"),    QStringLiteral("1"),           meter,
                           QStringLiteral("--port"),     QStringLiteral("<dir>/meter"), QStringLiteral("--output"),
                           QStringLiteral("<dir>/a.csv")};
        QTest::newRow("window") << QStringList{meter};
    }

    void unknownMeterNamesTheList()
    {
        QFETCH(QStringList, arguments);
        arguments.replaceInStrings(QStringLiteral("<dir>"), dir_->path());
        startProgram(arguments);
        QCOMPARE(finishedExitCode(), kal::cli::BadArgumentsExitCode);
        QVERIFY2(errorText().contains(QStringLiteral("no-such-meter")), qPrintable(errorText()));
        QVERIFY2(errorText().contains(QStringLiteral("kalintor --list-meters")), qPrintable(errorText()));
        QVERIFY(QDir(dir_->path()).isEmpty());
    }

    void listsDriversWithTheirLongNames()
    {
        startProgram({QStringLiteral("--list-meters")});
        QCOMPARE(finishedExitCode(), 0);
        QCOMPARE(errorText(), QString());
        const QStringList lines = QString::fromUtf8(runner_.readAllStandardOutput()).split(QLatin1Char('\n'));
        const QVector<kal::sigrok::DriverInfo> drivers = kal::sigrok::multimeterDrivers();
        for (const QString &name : {QStringLiteral("demo"), QStringLiteral("voltcraft-vc820-ser")}) {
            const auto driver = std::find_if(drivers.cbegin(), drivers.cend(),
                                             [&name](const kal::sigrok::DriverInfo &d) { return d.name == name; });
            QVERIFY2(driver != drivers.cend(), qPrintable(name));
            QVERIFY(!driver->longName.isEmpty());
            const auto namesIt = [&driver](const QString &line) {
                return line.section(QLatin1Char(' '), 0, 0) == driver->name && line.endsWith(driver->longName);
            };
            QVERIFY2(std::any_of(lines.cbegin(), lines.cend(), namesIt), qPrintable(name));
        }
        // The UNI-T family is read without libsigrok, and listed beside its drivers.
        const auto namesUnit = [](const QString &line) {
            return line.section(QLatin1Char(' '), 0, 0) == QLatin1String("uni-t-ut61eplus")
                   && line.endsWith(QLatin1String("UNI-T UT61E+ (USB)"));
        };
        QVERIFY2(std::any_of(lines.cbegin(), lines.cend(), namesUnit), qPrintable(lines.join(QLatin1Char('|'))));
    }

    void exitCodes_data()
    {
        QTest::addColumn<QString>("device");
        QTest::addColumn<int>("intervalMs");
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QString>("output");
        QTest::addColumn<int>("exitCode");
        const QString sim = QStringLiteral("<sim>");
        QTest::newRow("interval below 100") << sim << 99 << qint64{5} << QStringLiteral("a.csv") << 1;
        QTest::newRow("interval above 60000") << sim << 60001 << qint64{5} << QStringLiteral("a.csv") << 1;
        QTest::newRow("no count") << sim << 100 << qint64{0} << QStringLiteral("a.csv") << 1;
        QTest::newRow("unknown extension") << sim << 100 << qint64{5} << QStringLiteral("a.txt") << 1;
        QTest::newRow("xls over 65536 rows") << sim << 100 << qint64{65537} << QStringLiteral("a.xls") << 1;
        QTest::newRow("no such port") << QStringLiteral("/dev/no-such-meter") << 100 << qint64{5}
                                      << QStringLiteral("a.csv") << 2;
        QTest::newRow("missing folder") << sim << 100 << qint64{5} << QStringLiteral("missing/a.csv") << 3;
        QTest::newRow("output is a folder") << sim << 100 << qint64{5} << QStringLiteral("folder.mmt") << 3;
    }

    void exitCodes()
    {
        QFETCH(QString, device);
        QFETCH(int, intervalMs);
        QFETCH(qint64, count);
        QFETCH(QString, output);
        QFETCH(int, exitCode);
        QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("folder.mmt")));
        const QStringList before = QDir(dir_->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        startRunner(device == QLatin1String("<sim>") ? meter_->devicePath() : device, intervalMs,
                    QStringLiteral("count"), count, file(output));
        QCOMPARE(finishedExitCode(), exitCode);
        QVERIFY(!errorText().trimmed().isEmpty()); // says why
        QCOMPARE(QDir(dir_->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
        QVERIFY(QDir(file(QStringLiteral("folder.mmt"))).isEmpty());
    }
};

QTEST_GUILESS_MAIN(HeadlessTest)

#include "headless_test.moc"
