// The recording's page as one of the recorder's outlets: it shows what the meters read and what the
// recording took, from the samples the recorder keeps or, where nobody keeps them, from its own; a
// page that cannot listen leaves the recording as it was.
#include "recorder/recorder.h"
#include "recorder_tests.h"

#include "support/announcing_meter.h"
#include "support/free_port.h"
#include "support/http_client.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTcpServer>
#include <QTest>

using namespace kal;
using recorder::Recorder;

namespace {

constexpr std::int64_t Second = 1'000'000'000;
constexpr int LongIntervalMs = 10'000;

} // namespace

class WebOutletTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        recorder_ = std::make_unique<Recorder>(clock_);
        recorder_->setMeters({{&first_, QStringLiteral("demo"), {}}, {&second_, QStringLiteral("kalintor-meter"), {}}});
        recorder_->session().setInterval(LongIntervalMs);
        port_ = test::freePort();
        QCOMPARE(recorder_->listenWeb(QString::number(port_)), QString());
        QCOMPARE(recorder_->webPageAddress(), QStringLiteral("http://127.0.0.1:%1/").arg(port_));
    }
    void cleanup() { recorder_.reset(); }

    void showsTheReadingsAndTheSamplesTaken()
    {
        first_.read(measure::Unit::Ampere, -3, 1.5);
        second_.read(measure::Unit::Ampere, 0, 0.25);
        const QJsonArray meters = test::get(port_, "/api/state").json().value("meters").toArray();
        QCOMPARE(meters.size(), 2);
        QCOMPARE(meters[0].toObject().value("model").toString(), QStringLiteral("demo"));
        QCOMPARE(meters[0].toObject().value("reading").toObject().value("number").toDouble(), 1.5);
        QCOMPARE(meters[0].toObject().value("reading").toObject().value("siUnit").toString(), QStringLiteral("mA"));
        QCOMPARE(meters[1].toObject().value("reading").toObject().value("number").toDouble(), 0.25);
        QCOMPARE(meters[1].toObject().value("link").toString(), QStringLiteral("up"));

        recorder_->session().start({});
        for (int i = 1; i <= 3; ++i) {
            clock_.set(i * Second);
            first_.read(measure::Unit::Ampere, -3, i);
            recorder_->session().takeSample();
        }
        const QJsonObject recording = test::get(port_, "/api/state").json().value("recording").toObject();
        QCOMPARE(recording.value("phase").toString(), QStringLiteral("recording"));
        QCOMPARE(recording.value("samples").toInt(), 3);
        // Nobody keeps these samples: the page keeps its own, every meter's.
        const QJsonArray series = test::get(port_, "/api/series?points=10").json().value("meters").toArray();
        QCOMPARE(series.size(), 2);
        const QJsonObject firstStats = series[0].toObject().value("stats").toObject();
        QCOMPARE(firstStats.value("count").toInt(), 3);
        QCOMPARE(firstStats.value("max").toDouble(), 3.0);
        QCOMPARE(series[0].toObject().value("unit").toString(), QStringLiteral("mA"));
        QCOMPARE(series[1].toObject().value("stats").toObject().value("mean").toDouble(), 0.25);

        recorder_->session().stop();
        QCOMPARE(test::get(port_, "/api/state").json().value("recording").toObject().value("phase").toString(),
                 QStringLiteral("stopped"));
    }

    void showsTheSamplesTheRecorderKeeps()
    {
        store::SampleStore kept(100);
        store::SampleMarks marks;
        for (int i = 1; i <= 5; ++i)
            kept.append({i / store::SecondsPerDay, 10.0 * i});
        recorder_->keepSamples(0, {&kept, &marks});
        first_.read(measure::Unit::Volt, 0, 1);
        second_.read(measure::Unit::Volt, 0, 1);
        recorder_->session().start({});
        clock_.set(Second);
        recorder_->session().takeSample();
        const QJsonObject stats =
            test::get(port_, "/api/series").json().value("meters").toArray()[0].toObject().value("stats").toObject();
        QCOMPARE(stats.value("count").toInt(), 5);
        QCOMPARE(stats.value("max").toDouble(), 50.0);
        QCOMPARE(test::get(port_, "/download/recording.mmt").body.size(), 5 * 16);
    }

    void aPageThatCannotListenLeavesTheRecordingAlone()
    {
        QTcpServer holder;
        QVERIFY(holder.listen(QHostAddress::LocalHost));
        const QString fault = recorder_->listenWeb(QString::number(holder.serverPort()));
        QVERIFY2(fault.contains(QString::number(holder.serverPort())), qPrintable(fault));
        QCOMPARE(recorder_->webPageAddress(), QString());
        QVERIFY(!recorder_->listenWeb(QStringLiteral("example.org:80")).isEmpty());
        first_.read(measure::Unit::Volt, 0, 1);
        second_.read(measure::Unit::Volt, 0, 2);
        recorder_->session().start({});
        recorder_->session().takeSample();
        QCOMPARE(recorder_->session().values(), (std::vector<double>{1, 2}));
        // Told to stop, the page is off and nothing is said.
        QCOMPARE(recorder_->listenWeb({}), QString());
    }

private:
    store::ManualClock clock_;
    test::AnnouncingMeter first_;
    test::AnnouncingMeter second_;
    std::unique_ptr<Recorder> recorder_;
    quint16 port_ = 0;
};

int runWebOutletTests(int argc, char **argv)
{
    WebOutletTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "web_outlet_test.moc"
