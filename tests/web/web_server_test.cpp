// The page's server on real sockets: what it serves, what it refuses and how, its limits, and that
// a recording beside it goes on through every bad request.
#include "files/csv_writer.h"
#include "files/measurement_file.h"
#include "support/http_client.h"
#include "store/clock.h"
#include "store/min_max_pyramid.h"
#include "web/live_recording.h"
#include "web/web_server.h"
#include "web_tests.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWebSocket>

#include <cmath>

using kal::test::get;
using kal::test::HttpAnswer;
using kal::test::RawConnection;
using kal::web::WebAddress;

namespace {

constexpr int TickMs = 20;

// A recording beside the server: a sample every tick, the longest pause between two kept.
struct TickingRecording {
    kal::store::SteadyClock clock;
    kal::store::SampleStore samples{2'000'000};
    kal::store::SampleMarks marks;
    kal::web::LiveRecording live{clock};
    QTimer ticker;
    QElapsedTimer sinceTick;
    qint64 longestPauseMs = 0;

    TickingRecording()
    {
        live.setMeters({QStringLiteral("demo")});
        live.keep(0, &samples, &marks, QStringLiteral("mV"));
        live.noteStarted(QDateTime::currentDateTime(), 0);
        ticker.setInterval(TickMs);
        QObject::connect(&ticker, &QTimer::timeout, &ticker, [this] { tick(); });
        ticker.start();
        sinceTick.start();
    }

    /// `count` samples more at once, as a long recording has them.
    void fill(std::uint32_t count)
    {
        for (std::uint32_t i = 0; i < count; ++i)
            samples.append({static_cast<double>(samples.count()) * TickMs / kal::store::MillisecondsPerDay, i * 1e-3});
    }

    void tick()
    {
        longestPauseMs = std::max(longestPauseMs, sinceTick.restart());
        const double days = static_cast<double>(samples.count()) * TickMs / kal::store::MillisecondsPerDay;
        samples.append({days, std::sin(samples.count() * 0.1)});
        marks.mark(samples.count(), kal::store::SampleMark::None);
        live.noteSample(kal::store::SampleMark::None);
    }

    void read(const QByteArray &digits, double value)
    {
        kal::measure::Reading reading;
        reading.quantity = kal::measure::Quantity::Voltage;
        reading.unit = kal::measure::Unit::Volt;
        reading.exponent = -3;
        reading.flags = kal::measure::Dc | kal::measure::Auto;
        reading.digits = digits;
        reading.value = value;
        live.noteReading(0, reading, clock.nowNanoseconds());
    }
};

} // namespace

class WebServerTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        recording_ = std::make_unique<TickingRecording>();
        server_ = std::make_unique<kal::web::WebServer>(recording_->live);
        QCOMPARE(server_->listen(WebAddress{}), QString());
        QVERIFY(server_->port() != 0);
        QCOMPARE(server_->pageAddress(), QStringLiteral("http://127.0.0.1:%1/").arg(server_->port()));
    }
    void cleanup()
    {
        server_.reset();
        recording_.reset();
    }

    void servesThePageAndItsFiles_data()
    {
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QByteArray>("type");
        QTest::newRow("page") << QByteArray("/") << QByteArray("text/html; charset=utf-8");
        QTest::newRow("script") << QByteArray("/page.js") << QByteArray("text/javascript; charset=utf-8");
        QTest::newRow("style") << QByteArray("/page.css") << QByteArray("text/css; charset=utf-8");
        QTest::newRow("chart") << QByteArray("/uplot.iife.min.js") << QByteArray("text/javascript; charset=utf-8");
    }
    void servesThePageAndItsFiles()
    {
        QFETCH(QByteArray, path);
        QFETCH(QByteArray, type);
        const HttpAnswer answer = get(server_->port(), path);
        QCOMPARE(answer.status, 200);
        QCOMPARE(answer.header("Content-Type"), type);
        QVERIFY(answer.header("Content-Security-Policy").contains("script-src 'self'"));
        QCOMPARE(answer.header("X-Content-Type-Options"), QByteArray("nosniff"));
        QVERIFY(!answer.body.isEmpty());
        QCOMPARE(answer.header("Content-Length").toLongLong(), answer.body.size());
        // Nothing is loaded from another host.
        QVERIFY(!answer.body.contains("http://") || path == "/uplot.iife.min.js");
        QVERIFY(!answer.body.contains("https://") || path == "/uplot.iife.min.js");
    }

    void badRequests_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<int>("status");
        const QByteArray host = "Host: 127.0.0.1\r\n";
        QTest::newRow("POST") << "POST /api/state HTTP/1.1\r\n" + host + "Content-Length: 2\r\n\r\n{}" << 405;
        QTest::newRow("PUT") << "PUT / HTTP/1.1\r\n" + host + "Content-Length: 0\r\n\r\n" << 405;
        QTest::newRow("DELETE") << "DELETE /download/recording.csv HTTP/1.1\r\n" + host + "\r\n" << 405;
        QTest::newRow("up and out") << "GET /../../etc/passwd HTTP/1.1\r\n" + host + "\r\n" << 404;
        QTest::newRow("up and out, encoded") << "GET /%2e%2e/%2e%2e/etc/passwd HTTP/1.1\r\n" + host + "\r\n" << 404;
        QTest::newRow("encoded slash") << "GET /..%2f..%2fetc%2fpasswd HTTP/1.1\r\n" + host + "\r\n" << 404;
        QTest::newRow("through a page file") << "GET /page.js/../../../etc/passwd HTTP/1.1\r\n" + host + "\r\n" << 404;
        QTest::newRow("a resource's own name") << "GET /:/web/page.js HTTP/1.1\r\n" + host + "\r\n" << 404;
        QTest::newRow("a file of the computer") << "GET /etc/passwd HTTP/1.1\r\n" + host + "\r\n" << 404;
        QTest::newRow("100 KiB header") << "GET / HTTP/1.1\r\n" + host + "X-Filler: " + QByteArray(100 * 1024, 'a')
                                               + "\r\n\r\n"
                                        << 431;
        QTest::newRow("another site's name")
            << QByteArray("GET /api/state HTTP/1.1\r\nHost: rebound.example:80\r\n\r\n") << 403;
        QTest::newRow("series out of range") << "GET /api/series?points=0 HTTP/1.1\r\n" + host + "\r\n" << 400;
        QTest::newRow("series not a number") << "GET /api/series?from=soon HTTP/1.1\r\n" + host + "\r\n" << 400;
        QTest::newRow("no such meter") << "GET /download/recording.csv?meter=7 HTTP/1.1\r\n" + host + "\r\n" << 404;
        QTest::newRow("live feed without upgrade") << "GET /live HTTP/1.1\r\n" + host + "\r\n" << 426;
    }
    void badRequests()
    {
        QFETCH(QByteArray, request);
        QFETCH(int, status);
        const qint64 samplesBefore = recording_->live.sampleCount();
        QCOMPARE(kal::test::exchange(server_->port(), request).status, status);
        QTRY_VERIFY(recording_->live.sampleCount() > samplesBefore + 3);
        // The recording went on while the request was refused: no pause of many ticks.
        QVERIFY2(recording_->longestPauseMs < 50 * TickMs, qPrintable(QString::number(recording_->longestPauseMs)));
        QCOMPARE(get(server_->port(), "/api/state").status, 200);
    }

    void beyondThisComputerTheKeyIsNeeded_data()
    {
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<QByteArray>("headers");
        QTest::addColumn<int>("status");
        QTest::newRow("no key") << QByteArray("/api/state") << QByteArray() << 403;
        QTest::newRow("wrong key") << QByteArray("/api/state?key=0123456789abcdef0123456789abcdef") << QByteArray()
                                   << 403;
        QTest::newRow("key cut short") << QByteArray("/api/state?key=s3cr") << QByteArray() << 403;
        QTest::newRow("right key") << QByteArray("/api/state?key=s3cret-key") << QByteArray() << 200;
        QTest::newRow("key as cookie") << QByteArray("/api/state")
                                       << QByteArray("Cookie: a=b; kalintor_key=s3cret-key\r\n") << 200;
        QTest::newRow("wrong cookie") << QByteArray("/api/state") << QByteArray("Cookie: kalintor_key=guess\r\n")
                                      << 403;
    }
    void beyondThisComputerTheKeyIsNeeded()
    {
        QFETCH(QByteArray, target);
        QFETCH(QByteArray, headers);
        QFETCH(int, status);
        QCOMPARE(server_->listen(WebAddress{QHostAddress::AnyIPv4, 0}, QStringLiteral("s3cret-key")), QString());
        QVERIFY(server_->pageAddress().endsWith(QStringLiteral("/?key=s3cret-key")));
        const qint64 samplesBefore = recording_->live.sampleCount();
        QCOMPARE(get(server_->port(), target, headers).status, status);
        QTRY_VERIFY(recording_->live.sampleCount() > samplesBefore + 3);
    }

    void thePageWithItsKeyGivesTheCookie()
    {
        QCOMPARE(server_->listen(WebAddress{QHostAddress::AnyIPv4, 0}), QString());
        QCOMPARE(server_->key().size(), 32);
        const HttpAnswer page = get(server_->port(), "/?key=" + server_->key().toLatin1());
        QCOMPARE(page.status, 200);
        QVERIFY(page.header("Set-Cookie").startsWith("kalintor_key=" + server_->key().toLatin1() + ';'));
        QVERIFY(page.header("Set-Cookie").contains("HttpOnly"));
    }

    void refusesConnectionsBeyondTheLimit()
    {
        constexpr int Tried = 100;
        std::vector<std::unique_ptr<RawConnection>> connections;
        for (int i = 0; i < Tried; ++i)
            connections.push_back(std::make_unique<RawConnection>(server_->port()));
        const auto refused = [&] {
            return std::count_if(connections.begin(), connections.end(),
                                 [](const auto &c) { return kal::test::parseAnswer(c->received()).status == 503; });
        };
        const int limit = kal::web::ConnectionLimits{}.maxConnections;
        QTRY_COMPARE(refused(), Tried - limit);
        QCOMPARE(server_->openConnections(), limit);
        connections.clear();
        QTRY_COMPARE(server_->openConnections(), 0);
        QCOMPARE(get(server_->port(), "/api/state").status, 200);
        QVERIFY(recording_->longestPauseMs < 50 * TickMs);
    }

    void closesIdleConnections()
    {
        kal::web::ServerLimits limits;
        limits.connections.idleMs = 200;
        kal::web::WebServer quick(recording_->live, limits);
        QCOMPARE(quick.listen(WebAddress{}), QString());
        // A page's WebSocket is kept by its pings, not timed as a request.
        QWebSocket page;
        page.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/live").arg(quick.port())));
        QTRY_COMPARE(quick.liveClientCount(), 1);
        RawConnection silent(quick.port());
        QTRY_COMPARE(quick.openConnections(), 1);
        RawConnection halfway(quick.port());
        halfway.socket().write("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n");
        QTRY_VERIFY(silent.isClosed());
        QTRY_VERIFY(halfway.isClosed());
        QCOMPARE(quick.openConnections(), 1);
        QCOMPARE(quick.liveClientCount(), 1);
        QCOMPARE(page.state(), QAbstractSocket::ConnectedState);
        page.close();
        QTRY_COMPARE(quick.openConnections(), 0);
    }

    void theStateInTheBrowsersLanguage_data()
    {
        QTest::addColumn<QByteArray>("acceptLanguage");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("unit");
        QTest::newRow("ru") << QByteArray("ru-RU") << QStringLiteral("-12,345") << QStringLiteral("мВ");
        QTest::newRow("de") << QByteArray("de") << QStringLiteral("-12,345") << QStringLiteral("mV");
        QTest::newRow("en") << QByteArray("en-GB") << QStringLiteral("-12.345") << QStringLiteral("mV");
        QTest::newRow("fr: English") << QByteArray("fr") << QStringLiteral("-12.345") << QStringLiteral("mV");
    }
    void theStateInTheBrowsersLanguage()
    {
        QFETCH(QByteArray, acceptLanguage);
        QFETCH(QString, value);
        QFETCH(QString, unit);
        recording_->read("-12.345", -12.345);
        QTRY_VERIFY(recording_->live.sampleCount() > 0);
        const HttpAnswer answer = get(server_->port(), "/api/state", "Accept-Language: " + acceptLanguage + "\r\n");
        QCOMPARE(answer.status, 200);
        QCOMPARE(answer.header("Cache-Control"), QByteArray("no-store"));
        const QJsonObject state = answer.json();
        const QJsonObject reading = state.value("meters").toArray().at(0).toObject().value("reading").toObject();
        QCOMPARE(reading.value("value").toString(), value);
        QCOMPARE(reading.value("digits").toString(), QStringLiteral("-12.345"));
        QCOMPARE(reading.value("unit").toString(), unit);
        QCOMPARE(reading.value("siUnit").toString(), QStringLiteral("mV"));
        QCOMPARE(reading.value("quantityId").toString(), QStringLiteral("dc_voltage"));
        QVERIFY(!reading.value("flags").toString().isEmpty());
        const QJsonObject shown = state.value("recording").toObject();
        QCOMPARE(shown.value("phase").toString(), QStringLiteral("recording"));
        QVERIFY(shown.value("samples").toInteger() > 0);
        QVERIFY(shown.value("alarm").isNull());
    }

    void theChartFromTheSummary()
    {
        recording_->ticker.stop();
        for (int i = 0; i < 5000; ++i)
            recording_->tick();
        const auto &samples = recording_->samples;
        const double to = samples.at(samples.count()).time * kal::store::SecondsPerDay;
        const double from = to / 4;
        const HttpAnswer answer =
            get(server_->port(), "/api/series?points=100&from=" + QByteArray::number(from, 'g', 17)
                                     + "&to=" + QByteArray::number(to, 'g', 17));
        QCOMPARE(answer.status, 200);
        const QJsonObject meter = answer.json().value("meters").toArray().at(0).toObject();
        const QJsonArray times = meter.value("time").toArray();
        QCOMPARE(times.size(), 100);
        // Each slice's extremes and the span's figures, against a plain scan of the samples.
        const double width = (to - from) / 100;
        double low = INFINITY, high = -INFINITY, sum = 0;
        int count = 0;
        for (std::uint32_t i = 1; i <= samples.count(); ++i) {
            const double t = samples.at(i).time * kal::store::SecondsPerDay;
            if (t < from || t > to)
                continue;
            const double place = (t - from) / width;
            // A sample on a slice's edge may fall either side of it by rounding.
            if (std::abs(place - std::round(place)) < 1e-6)
                continue;
            const int slice = std::min(99, static_cast<int>(place));
            QVERIFY(meter.value("min").toArray().at(slice).toDouble() <= samples.at(i).value);
            QVERIFY(meter.value("max").toArray().at(slice).toDouble() >= samples.at(i).value);
            low = std::min(low, samples.at(i).value);
            high = std::max(high, samples.at(i).value);
            sum += samples.at(i).value;
            ++count;
        }
        const QJsonObject stats = meter.value("stats").toObject();
        // The figures count the edges too: within one sample of the scan that left them out.
        QVERIFY(std::abs(stats.value("count").toInt() - count) <= 2);
        QVERIFY(stats.value("min").toDouble() <= low);
        QVERIFY(stats.value("max").toDouble() >= high);
        QVERIFY(std::abs(stats.value("mean").toDouble() - sum / count) < 1e-3);

        const QJsonObject whole = get(server_->port(), "/api/series?points=50").json();
        QCOMPARE(whole.value("to").toDouble(), to);
        QCOMPARE(whole.value("meters").toArray().at(0).toObject().value("stats").toObject().value("count").toInt(),
                 static_cast<int>(samples.count()));
    }

    void downloadsTheProgramsOwnBytes_data() { downloadFormats(); }
    void downloadsTheProgramsOwnBytes()
    {
        QFETCH(bool, csv);
        recording_->ticker.stop();
        for (int i = 0; i < 2000; ++i)
            recording_->tick();
        recording_->marks.mark(1500, kal::store::SampleMark::High);
        const HttpAnswer answer = get(server_->port(), csv ? "/download/recording.csv" : "/download/recording.mmt");
        QCOMPARE(answer.status, 200);
        QVERIFY(answer.whole);
        QVERIFY(answer.header("Content-Disposition").startsWith("attachment; filename=\"kalintor-"));
        QTemporaryDir folder;
        const QString saved = folder.filePath(csv ? "saved.csv" : "saved.mmt");
        if (csv)
            kal::files::saveCsvFile(saved, recording_->samples, recording_->live.startTime(), QStringLiteral("mV"),
                                    &recording_->marks);
        else
            kal::files::saveMeasurementFile(saved, recording_->samples);
        QFile file(saved);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(answer.body, file.readAll());
    }

    // A download of a long recording is made while the recording goes on, a piece at a time: no pause
    // of many ticks, and it holds the samples there were when it was asked for.
    void aLongDownloadLeavesTheRecordingGoing_data() { downloadFormats(); }
    void aLongDownloadLeavesTheRecordingGoing()
    {
        QFETCH(bool, csv);
        recording_->fill(1'000'000);
        const std::uint32_t asked = recording_->samples.count();
        recording_->longestPauseMs = 0;
        const HttpAnswer answer = get(server_->port(), csv ? "/download/recording.csv" : "/download/recording.mmt");
        QCOMPARE(answer.status, 200);
        QVERIFY(answer.whole);
        QVERIFY2(recording_->longestPauseMs < 50 * TickMs, qPrintable(QString::number(recording_->longestPauseMs)));
        QVERIFY(recording_->samples.count() > asked);

        // Those stored when the request came, which was after `asked`: the recording ticks on.
        const qsizetype rows = csv ? answer.body.count('\n') - 1 : answer.body.size() / kal::files::RecordSize;
        QVERIFY(rows >= asked && rows < recording_->samples.count());
        QByteArray made;
        if (csv) {
            kal::files::CsvExport all(recording_->samples, recording_->live.startTime(), QStringLiteral("mV"),
                                      &recording_->marks);
            while (all.appendNext(made, 1 << 20)) {
            }
            QVERIFY(made.startsWith(answer.body));
            QCOMPARE(made.at(answer.body.size() - 1), '\n');
        } else {
            kal::files::appendRecords(made, recording_->samples, 1, static_cast<quint32>(rows));
            QCOMPARE(answer.body, made);
        }
    }

    // A download its client does not take waits a few pieces at a time, not made whole: when its
    // samples are cleared (a file loaded into the window) or another recording begins under it, it is
    // cut short, and the client can tell.
    void aDownloadOfSamplesGoneIsCutShort_data()
    {
        QTest::addColumn<bool>("cleared");
        QTest::addColumn<bool>("begun");
        QTest::newRow("samples cleared") << true << false;
        QTest::newRow("another recording") << false << true;
    }
    void aDownloadOfSamplesGoneIsCutShort()
    {
        QFETCH(bool, cleared);
        QFETCH(bool, begun);
        recording_->fill(1'000'000);
        QTcpSocket slow;
        slow.setReadBufferSize(4096);
        slow.connectToHost(QHostAddress::LocalHost, server_->port());
        QVERIFY(slow.waitForConnected(5000));
        slow.write(kal::test::getRequest(server_->port(), "/download/recording.csv"));
        QTRY_VERIFY(slow.bytesAvailable() > 0);
        QTest::qWait(300);

        if (cleared) {
            recording_->samples.clear();
            recording_->fill(1'000'000);
        }
        if (begun)
            recording_->live.noteStarted(QDateTime::currentDateTime(), 0);
        slow.setReadBufferSize(0);
        QByteArray received;
        connect(&slow, &QTcpSocket::readyRead, &slow, [&] { received += slow.readAll(); });
        received += slow.readAll();
        QTRY_COMPARE_WITH_TIMEOUT(slow.state(), QAbstractSocket::UnconnectedState, 20'000);
        received += slow.readAll();
        const HttpAnswer answer = kal::test::parseAnswer(received);
        QCOMPARE(answer.status, 200);
        QVERIFY(!answer.whole);
        // What it got before the cut is the recording it asked for, rows whole up to the last piece.
        QVERIFY(answer.body.startsWith(kal::files::csvHeaderRow()));
        QVERIFY(answer.body.count('\n') < 1'000'000);
        QTRY_COMPARE(server_->openConnections(), 0);
    }

    void refusesAnAddressItCannotHave_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QString>("says");
        QTest::newRow("port in use") << "127.0.0.1" << true << "уже занят";
        QTest::newRow("not this computer's") << "203.0.113.7" << false << "не принадлежит этому компьютеру";
    }
    void refusesAnAddressItCannotHave()
    {
        QFETCH(QString, address);
        QFETCH(bool, taken);
        QFETCH(QString, says);
        QTcpServer holder;
        QVERIFY(holder.listen(QHostAddress::LocalHost));
        kal::web::WebServer second(recording_->live);
        const quint16 port = taken ? holder.serverPort() : server_->port();
        const QString error = second.listen(WebAddress{QHostAddress(address), port});
        QVERIFY2(error.contains(says), qPrintable(error));
        QVERIFY(error.contains(QString::number(port)) || error.contains(address));
        QVERIFY(!second.isListening());
        // The first still serves, and the recording goes on.
        QCOMPARE(get(server_->port(), "/api/state").status, 200);
    }

private:
    static void downloadFormats()
    {
        QTest::addColumn<bool>("csv");
        QTest::newRow("CSV") << true;
        QTest::newRow("measurement file") << false;
    }

    std::unique_ptr<TickingRecording> recording_;
    std::unique_ptr<kal::web::WebServer> server_;
};

int runWebServerTests(int argc, char **argv)
{
    WebServerTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "web_server_test.moc"
