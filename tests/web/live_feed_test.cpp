// The live feed over WebSocket: what a page is sent on opening and as things change, in its
// language; upgrades it refuses; and a page that takes nothing, dropped while the others go on.
#include "support/http_client.h"
#include "store/clock.h"
#include "web/live_recording.h"
#include "web/web_server.h"
#include "web_tests.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>
#include <QWebSocket>

using kal::web::WebAddress;

namespace {

kal::measure::Reading reading(const QByteArray &digits, double value)
{
    kal::measure::Reading r;
    r.quantity = kal::measure::Quantity::Voltage;
    r.unit = kal::measure::Unit::Volt;
    r.flags = kal::measure::Ac;
    r.digits = digits;
    r.value = value;
    return r;
}

QByteArray upgradeRequest(quint16 port, const QByteArray &path, const QByteArray &extra = {})
{
    return kal::test::getRequest(port, path,
                                 "Upgrade: websocket\r\nConnection: Upgrade\r\n"
                                 "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n"
                                     + extra);
}

// A page's feed: every message it was sent, as JSON.
struct Page {
    QWebSocket socket;
    QList<QJsonObject> messages;

    Page(quint16 port, const QString &language)
    {
        QObject::connect(&socket, &QWebSocket::textMessageReceived, &socket,
                         [this](const QString &text) { messages << QJsonDocument::fromJson(text.toUtf8()).object(); });
        socket.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/live?lang=%2").arg(port).arg(language)));
    }
    QJsonObject last() const { return messages.isEmpty() ? QJsonObject() : messages.last(); }
};

} // namespace

class LiveFeedTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        live_ = std::make_unique<kal::web::LiveRecording>(clock_);
        live_->setMeters({QStringLiteral("demo"), QStringLiteral("kalintor-meter")});
        server_ = std::make_unique<kal::web::WebServer>(*live_);
        QCOMPARE(server_->listen(WebAddress{}), QString());
    }
    void cleanup()
    {
        server_.reset();
        live_.reset();
    }

    void sendsWhatChangesInThePagesLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("value");
        QTest::newRow("de") << "de"
                            << "1,2345";
        QTest::newRow("en") << "en"
                            << "1.2345";
        QTest::newRow("ru") << "ru"
                            << "1,2345";
    }
    void sendsWhatChangesInThePagesLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, value);
        Page page(server_->port(), language);
        QTRY_COMPARE(page.messages.size(), 1);
        QCOMPARE(page.last().value("type").toString(), QStringLiteral("state"));
        QCOMPARE(page.last().value("language").toString(), language);
        QCOMPARE(page.last().value("meters").toArray().size(), 2);
        QCOMPARE(server_->liveClientCount(), 1);

        live_->noteReading(1, reading("1.2345", 1.2345), clock_.nowNanoseconds());
        QTRY_COMPARE(page.last().value("type").toString(), QStringLiteral("meter"));
        QCOMPARE(page.last().value("meter").toInt(), 2);
        QCOMPARE(page.last().value("reading").toObject().value("value").toString(), value);

        live_->noteStarted(QDateTime::currentDateTime(), 0);
        live_->noteSample(kal::store::SampleMark::High);
        QTRY_COMPARE(page.last().value("samples").toInt(), 1);
        QCOMPARE(page.last().value("type").toString(), QStringLiteral("recording"));
        QCOMPARE(page.last().value("phase").toString(), QStringLiteral("recording"));
        QCOMPARE(page.last().value("alarm").toString(), QStringLiteral("high"));

        page.socket.close();
        QTRY_COMPARE(server_->liveClientCount(), 0);
        // Its connection no longer counts against the limit.
        QTRY_COMPARE(server_->openConnections(), 0);
    }

    void refusesUpgradesItDoesNotServe_data()
    {
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QByteArray>("extra");
        QTest::addColumn<int>("status");
        QTest::newRow("another site's page")
            << QByteArray("/live") << QByteArray("Origin: http://evil.example\r\n") << 403;
        QTest::newRow("not the feed") << QByteArray("/api/state") << QByteArray() << 403;
        QTest::newRow("a path of nothing") << QByteArray("/etc/passwd") << QByteArray() << 403;
    }
    void refusesUpgradesItDoesNotServe()
    {
        QFETCH(QByteArray, path);
        QFETCH(QByteArray, extra);
        QFETCH(int, status);
        QCOMPARE(kal::test::exchange(server_->port(), upgradeRequest(server_->port(), path, extra)).status, status);
        QCOMPARE(server_->liveClientCount(), 0);
        // The same from the page's own origin is let in.
        kal::test::RawConnection own(server_->port());
        own.socket().write(upgradeRequest(server_->port(), "/live",
                                          "Origin: http://127.0.0.1:" + QByteArray::number(server_->port()) + "\r\n"));
        QTRY_COMPARE(kal::test::parseAnswer(own.received()).status, 101);
        QTRY_COMPARE(server_->liveClientCount(), 1);
    }

    void dropsAPageThatTakesNothing()
    {
        kal::web::ServerLimits limits;
        limits.maxQueuedBytes = 64 * 1024;
        kal::web::WebServer server(*live_, limits);
        QCOMPARE(server.listen(WebAddress{}), QString());
        QSignalSpy dropped(&server, &kal::web::WebServer::liveClientDropped);
        Page reader(server.port(), QStringLiteral("en"));

        // The page that takes nothing: its socket reads no more once a few bytes wait.
        QTcpSocket stuck;
        stuck.setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, 4096);
        stuck.setReadBufferSize(1024);
        stuck.connectToHost(QHostAddress::LocalHost, server.port());
        QVERIFY(stuck.waitForConnected());
        stuck.write(upgradeRequest(server.port(), "/live"));
        QTRY_COMPARE(server.liveClientCount(), 2);

        live_->setMeters({QString(4096, QLatin1Char('m'))});
        int sent = 0;
        for (; sent < 200'000 && dropped.isEmpty(); ++sent) {
            live_->noteReading(0, reading(QByteArray::number(sent), sent), clock_.nowNanoseconds());
            // As often as the reading page needs to keep up: a message is 4 KiB.
            if (sent % 4 == 0)
                QCoreApplication::processEvents();
        }
        QCOMPARE(dropped.size(), 1);
        QCOMPARE(server.liveClientCount(), 1);
        // The page that reads goes on getting every change.
        live_->noteReading(0, reading("42", 42), clock_.nowNanoseconds());
        QTRY_COMPARE(reader.last().value("reading").toObject().value("digits").toString(), QStringLiteral("42"));
    }

private:
    kal::store::SteadyClock clock_;
    std::unique_ptr<kal::web::LiveRecording> live_;
    std::unique_ptr<kal::web::WebServer> server_;
};

int runLiveFeedTests(int argc, char **argv)
{
    LiveFeedTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "live_feed_test.moc"
