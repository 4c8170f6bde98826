// An hour of meter traffic in about a minute: the real window at full line speed (9600 bit/s)
// through the simulator's seeded mix of readings of every function, overload marks, malformed
// lines, random bytes and bursts, recording every 100 ms all along. Afterwards a meter of our
// own sends one known reading, which the window must show and record.
//
// KALINTOR_SOAK_LINES sets the length (36000 lines is one hour at 10 lines a second),
// KALINTOR_SOAK_SEED the simulator's seed.
#include "meter/live_reading.h"
#include "meter/reader_thread.h"
#include "meter/reply_parser.h"
#include "ports/serial_link.h"
#include "store/clock.h"
#include "support/meter_sim_process.h"
#include "support/pty_pair.h"
#include "support/window_controls.h"
#include "text/reading_texts.h"
#include "text/texts.h"
#include "widgets/controls.h"
#include "window/main_window.h"
#include "window/scripted_dialogs.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace kal;

namespace {

constexpr qint64 DefaultLines = 5000;
constexpr quint32 DefaultSeed = 4711;
constexpr int IntervalMs = 100;
constexpr int WarmUpTicks = 50;
/// Line bytes a second at 9600 bit/s, and the mix's mean bytes a line, noise included.
constexpr double LineBytesPerSecond = 960;
constexpr double BytesPerLine = 11.5;
/// What a sample may take: 16 bytes in the store, 16 a chart point and about 8 for the
/// table's row in its (hidden) vertical header, the last two in vectors that grow by doubling.
constexpr qint64 BytesPerSample = 16 + 2 * (16 + 12);
/// Room for allocator slack and caches that settle late.
constexpr qint64 SlackBytes = 4 * 1024 * 1024;
const QByteArray KnownLine("+1.23456V\r\n");
const QString KnownText = QStringLiteral("+1,23456");
constexpr double KnownValue = 1.23456;

qint64 environmentNumber(const char *name, qint64 fallback)
{
    bool ok = false;
    const qint64 value = qEnvironmentVariable(name).toLongLong(&ok);
    return ok && value > 0 ? value : fallback;
}

/// Resident memory of this process in bytes, from /proc/self/status; -1 when unreadable.
qint64 residentBytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        if (!line.startsWith("VmRSS:"))
            continue;
        const QList<QByteArray> words = line.simplified().split(' ');
        return words.size() >= 2 ? words[1].toLongLong() * 1024 : -1;
    }
    return -1;
}

QSet<QString> knownHeadings()
{
    QSet<QString> headings{QStringLiteral("Текущее напряжение")};
    for (const char unit : {'V', 'A', 'O', 'Z', 'N'}) {
        for (const bool alternating : {false, true})
            headings.insert(text::headingText(*meter::quantityOfReply(unit, alternating)));
    }
    return headings;
}

/// Watches the header as the operator does: every new text of the reading, checked as it appears.
/// A reading shown must be a field that converts and must be the current value; the heading
/// must be one the program knows.
class HeaderWatch : public QObject {
public:
    explicit HeaderWatch(window::MainWindow &form) : form_(form), shown_(test::control<QLabel>(form, "Label4")->text())
    {
        connect(&poll_, &QTimer::timeout, this, &HeaderWatch::look);
        poll_.start(5);
    }

    qint64 readings = 0;
    qint64 overloads = 0;
    QStringList faults;

    void look()
    {
        const QString heading = test::control<QLabel>(form_, "Label8")->text();
        if (!headings_.contains(heading))
            fault(QStringLiteral("heading '%1'").arg(heading));
        const QString text = test::control<QLabel>(form_, "Label4")->text();
        if (text == shown_)
            return;
        shown_ = text;
        if (text == QStringLiteral("ПЕРЕГРУЗКА")) {
            ++overloads;
            return;
        }
        const std::optional<double> value = meter::convertField(text);
        if (!value)
            fault(QStringLiteral("reading '%1'").arg(text));
        else if (*value != form_.liveReading().currentValue())
            fault(QStringLiteral("reading '%1' beside current value %2")
                      .arg(text)
                      .arg(form_.liveReading().currentValue()));
        else
            ++readings;
    }

private:
    void fault(const QString &what)
    {
        if (faults.size() < 20)
            faults << what;
    }

    window::MainWindow &form_;
    QString shown_;
    const QSet<QString> headings_ = knownHeadings();
    QTimer poll_;
};

/// Checks each tick as it happens: one new sample, the current value, a later time.
class TickWatch : public QObject {
public:
    explicit TickWatch(window::MainWindow &form) : form_(form)
    {
        // Connected after the window's own handler, so each check sees the tick's sample.
        connect(test::control<QTimer>(form, "Timer1"), &QTimer::timeout, this, &TickWatch::look);
    }

    qint64 ticks = 0;
    QStringList faults;

    void look()
    {
        ++ticks;
        const store::SampleStore &store = form_.samples();
        if (store.count() != ticks) {
            fault(QStringLiteral("tick %1 left %2 samples").arg(ticks).arg(store.count()));
            return;
        }
        const store::Sample &last = store.at(store.count());
        if (last.value != form_.liveReading().currentValue())
            fault(QStringLiteral("tick %1 stored %2, current value %3")
                      .arg(ticks)
                      .arg(last.value)
                      .arg(form_.liveReading().currentValue()));
        if (store.count() > 1 && !(last.time > store.at(store.count() - 1).time))
            fault(QStringLiteral("tick %1 did not move the time on").arg(ticks));
        if (test::control<QLabel>(form_, "Label16")->text() != QString::number(store.count()))
            fault(
                QStringLiteral("tick %1 counted '%2'").arg(ticks).arg(test::control<QLabel>(form_, "Label16")->text()));
    }

private:
    void fault(const QString &what)
    {
        if (faults.size() < 20)
            faults << what;
    }

    window::MainWindow &form_;
};

qint64 soakLines()
{
    return environmentNumber("KALINTOR_SOAK_LINES", DefaultLines);
}

/// How long the mix may take to go out: twice its line time, and half a minute more.
int runTimeoutMs(qint64 lines)
{
    return static_cast<int>(static_cast<double>(lines) * BytesPerLine / LineBytesPerSecond * 2000) + 30000;
}

} // namespace

class SoakTest : public QObject {
    Q_OBJECT
public:
    // A long run outlasts QtTest's five-minute watchdog: give it the time its length needs.
    SoakTest()
    {
        if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT"))
            qputenv("QTEST_FUNCTION_TIMEOUT", QByteArray::number(runTimeoutMs(soakLines()) + 120000));
    }

private slots:
    void lineSpeedMixWhileRecording();
};

void SoakTest::lineSpeedMixWhileRecording()
{
    const qint64 lines = soakLines();
    const auto seed = static_cast<quint32>(environmentNumber("KALINTOR_SOAK_SEED", DefaultSeed));
    qInfo("soak: %lld lines, seed %u, about %.0f s of line time", lines, seed,
          static_cast<double>(lines) * BytesPerLine / LineBytesPerSecond);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString device = dir.filePath(QStringLiteral("com1"));
    test::MeterSimProcess sim;
    QVERIFY2(sim.start({QStringLiteral("--mix"), QStringLiteral("--line-speed"), QStringLiteral("--count"),
                        QString::number(lines), QStringLiteral("--seed"), QString::number(seed),
                        QStringLiteral("--link"), device}),
             qPrintable(sim.errorOutput()));
    qputenv("KALINTOR_COM1", QFile::encodeName(device));

    test::ScriptedDialogs dialogs;
    store::SteadyClock clock;
    window::MainWindow form(dialogs, clock);
    form.show();
    QVERIFY(form.serialLink().isOpen());
    HeaderWatch header(form);
    TickWatch tick(form);

    test::control<QLineEdit>(form, "Edit3")->setText(QString::number(IntervalMs));
    QCOMPARE(form.samplingInterval(), IntervalMs);
    QElapsedTimer elapsed;
    elapsed.start();
    test::control<QPushButton>(form, "BitBtn6")->click();
    QVERIFY(form.isRecording());

    QTRY_VERIFY_WITH_TIMEOUT(tick.ticks >= WarmUpTicks, WarmUpTicks * IntervalMs * 10);
    const qint64 warmTicks = tick.ticks;
    const qint64 rssWarm = residentBytes();
    QVERIFY(rssWarm > 0);

    QTRY_VERIFY_WITH_TIMEOUT(sim.errorOutput().contains(QStringLiteral("finished\n")), runTimeoutMs(lines));
    const qint64 mixMs = elapsed.elapsed();
    const QMap<QString, qint64> sent = sim.counters();
    QCOMPARE(sent.value(QStringLiteral("lines")), lines);
    // Nothing was lost on the line: the window kept reading at full speed.
    QCOMPARE(sent.value(QStringLiteral("dropped-bytes")), 0);
    const qint64 readingsInMix = header.readings;
    const qint64 overloadsInMix = header.overloads;
    QVERIFY(sim.quit());

    // The meter's device goes and a meter of ours comes back on the same name.
    QSignalSpy reconnected(&form.serialLink(), &ports::SerialLink::reconnected);
    test::PtyPair meter;
    QVERIFY(meter.open(device));
    QVERIFY(reconnected.wait(10000));
    QVERIFY(meter.writeToMaster(KnownLine.repeated(6)));
    QTRY_COMPARE(test::control<QLabel>(form, "Label4")->text(), KnownText);
    QCOMPARE(form.liveReading().currentValue(), KnownValue);
    QCOMPARE(test::control<QLabel>(form, "Label8")->text(), QStringLiteral("Постоянное напряжение, В:"));
    QTRY_COMPARE(test::control<widgets::CircleShape>(form, "Shape1")->brushColor(), QColor(0, 128, 0));
    QTRY_VERIFY(form.samples().count() > 0 && form.samples().at(form.samples().count()).value == KnownValue);

    test::control<QPushButton>(form, "BitBtn6")->click();
    QVERIFY(!form.isRecording());
    const qint64 rssEnd = residentBytes();
    header.look();

    const store::SampleStore &store = form.samples();
    const qint64 samples = store.count();
    const qint64 growth = rssEnd - rssWarm;
    const qint64 bound = (samples - warmTicks) * BytesPerSample + SlackBytes;
    qInfo("soak: sent %lld lines in %.1f s: %lld valid (%lld bursts), %lld overload, %lld malformed, "
          "%lld random bytes, %lld dropped",
          sent.value(QStringLiteral("lines")), static_cast<double>(mixMs) / 1000,
          sent.value(QStringLiteral("valid-lines")), sent.value(QStringLiteral("bursts")),
          sent.value(QStringLiteral("overload-lines")), sent.value(QStringLiteral("malformed-lines")),
          sent.value(QStringLiteral("random-bytes")), sent.value(QStringLiteral("dropped-bytes")));
    qInfo("soak: shown %lld readings and %lld overloads in %llu parse steps; recorded %lld samples", readingsInMix,
          overloadsInMix, static_cast<unsigned long long>(form.liveReading().readerThread()->stepsRun()), samples);
    qInfo("soak: resident memory %.2f MB after %lld ticks, %.2f MB at the end: %+lld bytes (bound %lld)",
          static_cast<double>(rssWarm) / 1048576, warmTicks, static_cast<double>(rssEnd) / 1048576, growth, bound);

    QVERIFY2(tick.faults.isEmpty(), qPrintable(tick.faults.join(QLatin1Char('\n'))));
    QVERIFY2(header.faults.isEmpty(), qPrintable(header.faults.join(QLatin1Char('\n'))));
    QCOMPARE(samples, tick.ticks);
    QCOMPARE(test::control<QLabel>(form, "Label16")->text(), QString::number(samples));
    QCOMPARE(test::control<QLabel>(form, "Label14")->text(), text::elapsedTimeText(store.at(store.count()).time));
    for (quint32 i = 2; i <= store.count(); ++i)
        QVERIFY2(store.at(i).time > store.at(i - 1).time, qPrintable(QString::number(i)));
    QVERIFY(readingsInMix > 0);
    QVERIFY(overloadsInMix > 0);
#ifndef __SANITIZE_ADDRESS__
    QVERIFY2(growth < bound, qPrintable(QStringLiteral("grew %1 bytes").arg(growth)));
#else
    // AddressSanitizer keeps freed blocks in quarantine, so resident memory says nothing here;
    // its leak check at exit speaks for this build instead.
    qInfo("soak: memory bound not judged under AddressSanitizer");
#endif
}

QTEST_MAIN(SoakTest)
#include "soak_test.moc"
