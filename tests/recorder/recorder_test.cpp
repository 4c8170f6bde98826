// A recording through the recorder, on the test clock and without a window: one and several
// meters; a start at once, at a time and on an alarm with the samples kept before it; each sink and
// outlet sees each sample once and in order, sinks before outlets; outlets follow the meters read.
#include "recorder/recorder.h"
#include "recorder_tests.h"

#include "support/announcing_meter.h"
#include "support/free_port.h"
#include "text/user_error.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QTest>

using namespace kal;
using recorder::Recorder;

Q_DECLARE_METATYPE(kal::alarms::StartMode)

namespace {

constexpr std::int64_t Second = 1'000'000'000;
// Longer than any test runs: the sample timer never ticks by itself, the test takes each sample.
constexpr int LongIntervalMs = 10'000;

// What a sink or an outlet was told, in one shared log, so that the order between them shows.
struct Log {
    QStringList lines;
};

class LoggingSink : public recorder::SampleSink {
public:
    LoggingSink(Log &log, QString name) : log_(log), name_(std::move(name)) {}
    void recordingStarted(const session::RecordingSession &, bool waited) override
    {
        log_.lines << name_ + (waited ? QStringLiteral(" started after waiting") : QStringLiteral(" started"));
    }
    void take(const store::Sample &, store::SampleMark mark, const session::RecordingSession &session) override
    {
        QStringList values;
        for (double v : session.values())
            values << QString::number(v);
        log_.lines << name_ + QLatin1Char(' ') + values.join(QLatin1Char('/'))
                          + (mark == store::SampleMark::Trigger ? QStringLiteral(" T") : QString());
    }
    void recordingStopped(session::State, session::StopCause) override { log_.lines << name_ + QStringLiteral(" stopped"); }

private:
    Log &log_;
    QString name_;
};

class LoggingOutlet : public recorder::Outlet {
public:
    explicit LoggingOutlet(Log &log) : sink_(log, QStringLiteral("outlet")), log_(log) {}
    void follow(const Recorder &recorder) override
    {
        QStringList models;
        for (std::size_t k = 0; k < recorder.meterCount(); ++k)
            models << recorder.model(k);
        log_.lines << QStringLiteral("outlet follows ") + models.join(QLatin1Char(','));
    }
    void recordingStarted(const session::RecordingSession &s, bool waited) override { sink_.recordingStarted(s, waited); }
    void take(const store::Sample &sample, store::SampleMark mark, const session::RecordingSession &s) override
    {
        sink_.take(sample, mark, s);
    }
    void recordingStopped(session::State from, session::StopCause cause) override
    {
        sink_.recordingStopped(from, cause);
    }

private:
    LoggingSink sink_;
    Log &log_;
};

void readVolts(test::AnnouncingMeter &meter, double value)
{
    meter.read(measure::Unit::Volt, 0, value);
}

} // namespace

class RecorderTest : public QObject {
    Q_OBJECT
private slots:
    void everySampleReachesEverySinkAndOutletInOrder_data()
    {
        QTest::addColumn<alarms::StartMode>("mode");
        QTest::addColumn<QStringList>("told");
        using M = alarms::StartMode;
        QTest::newRow("at once") << M::Immediately
                                 << QStringList{"sink started", "outlet started", "sink 0.1", "outlet 0.1", "sink 0.2",
                                                "outlet 0.2", "sink stopped", "outlet stopped"};
        // The sample kept from before the start comes first, and the one that crossed the limit is marked.
        QTest::newRow("on an alarm, 20 s kept")
            << M::OnAlarm
            << QStringList{"sink started after waiting", "outlet started after waiting", "sink 0.1", "outlet 0.1",
                           "sink 2 T", "outlet 2 T", "sink 0.2", "outlet 0.2", "sink stopped", "outlet stopped"};
    }

    void everySampleReachesEverySinkAndOutletInOrder()
    {
        QFETCH(alarms::StartMode, mode);
        store::ManualClock clock;
        test::AnnouncingMeter meter;
        Recorder recorder(clock);
        Log log;
        LoggingSink sink(log, QStringLiteral("sink"));
        recorder.addSink(&sink);
        recorder.addOutlet(std::make_unique<LoggingOutlet>(log));
        recorder.setMeters({{&meter, QStringLiteral("demo"), {}}});
        QCOMPARE(log.lines, (QStringList{"outlet follows ", "outlet follows demo"}));
        log.lines.clear();

        recorder.session().setInterval(LongIntervalMs);
        alarms::AlarmLimits limits;
        limits.high = 1.5;
        recorder.session().setLimits(limits);
        readVolts(meter, 0.1);
        const bool waits = mode != alarms::StartMode::Immediately;
        recorder.session().start({{mode, {}}, waits ? 20.0 : 0.0});
        clock.set(10 * Second);
        recorder.session().takeSample();
        if (waits) {
            clock.set(15 * Second);
            readVolts(meter, 2.0);
            QTRY_COMPARE(recorder.session().state(), session::State::Recording);
        }
        clock.set(20 * Second);
        readVolts(meter, 0.2);
        recorder.session().takeSample();
        recorder.session().stop();
        QTEST(log.lines, "told");
    }

    // Several meters share a tick: each sample carries every meter's value, and each reading is told
    // with the number of the meter that gave it.
    void severalMetersShareTheTick()
    {
        store::ManualClock clock;
        test::AnnouncingMeter first, second;
        Recorder recorder(clock);
        Log log;
        LoggingSink sink(log, QStringLiteral("sink"));
        recorder.addSink(&sink);
        QList<std::size_t> readFrom;
        connect(&recorder, &Recorder::readingArrived, this,
                [&](std::size_t k, const measure::Reading &, qint64 ns) {
                    readFrom << k;
                    QCOMPARE(ns, clock.nowNanoseconds());
                });
        recorder.setMeters({{&first, QStringLiteral("a"), {}}, {&second, QStringLiteral("b"), {}}});
        recorder.session().setInterval(LongIntervalMs);
        readVolts(first, 1);
        readVolts(second, 2);
        recorder.session().start({});
        recorder.session().takeSample();
        readVolts(second, 3);
        recorder.session().takeSample();
        QCOMPARE(log.lines, (QStringList{"sink started", "sink 1/2", "sink 1/3"}));
        QCOMPARE(readFrom, (QList<std::size_t>{0, 1, 1}));

        // The meters read before are left alone once others are read.
        recorder.setMeters({{&second, QStringLiteral("b"), {}}});
        readVolts(first, 4);
        QCOMPARE(readFrom.size(), 3);
    }

    void aRemovedOutletHearsNoMore()
    {
        store::ManualClock clock;
        test::AnnouncingMeter meter;
        Recorder recorder(clock);
        Log log;
        auto outlet = std::make_unique<LoggingOutlet>(log);
        const recorder::Outlet *added = outlet.get();
        recorder.addOutlet(std::move(outlet));
        recorder.setMeters({{&meter, QStringLiteral("demo"), {}}});
        recorder.removeOutlet(added);
        log.lines.clear();
        readVolts(meter, 1);
        recorder.session().start({});
        recorder.session().takeSample();
        QCOMPARE(log.lines, QStringList());
    }

    // The SCPI feed answers for the first meter the recorder reads, and follows a change of meter.
    void theScpiFeedFollowsTheFirstMeter()
    {
        const quint16 port = test::freePort();
        QVERIFY(port != 0);
        store::ManualClock clock;
        test::AnnouncingMeter first, second;
        Recorder recorder(clock);
        recorder.setMeters({{&first, QStringLiteral("first"), {}}});
        QCOMPARE(recorder.listenScpi({}, port), QString());
        QTcpSocket client;
        client.connectToHost(QHostAddress::LocalHost, port);
        QVERIFY(client.waitForConnected(5000));
        const auto ask = [&client](const QByteArray &command) {
            client.write(command + '\n');
            QByteArray answer;
            if (!QTest::qWaitFor([&] { return (answer += client.readAll()).endsWith('\n'); }, 5000))
                return QByteArray("no answer");
            return answer.trimmed();
        };
        QVERIFY(ask("*IDN?").contains(",first,"));
        recorder.setMeters({{&second, QStringLiteral("second"), {}}});
        QVERIFY(ask("*IDN?").contains(",second,"));
        QCOMPARE(recorder.listenScpi({}, 0), QString());
    }

    // A broker whose address does not read is refused before anything is sent.
    void aBadBrokerAddressIsRefused()
    {
        store::ManualClock clock;
        Recorder recorder(clock);
        QVERIFY_THROWS_EXCEPTION(UserError, recorder.useBroker(QStringLiteral("host:0"), [](std::size_t) {
            return QString();
        }));
        recorder.useBroker({}, {}); // none: nothing to refuse
    }
};

int runRecorderTests(int argc, char **argv)
{
    RecorderTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "recorder_test.moc"
