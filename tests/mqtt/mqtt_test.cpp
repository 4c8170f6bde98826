// The broker's address as typed, the JSON of a value, topic levels, and a real mosquitto broker on
// 127.0.0.1 read back with mosquitto_sub: samples arrive, the reading is retained and spaced, and a
// broker that is not there costs one message.
#include "mqtt/mqtt_publisher.h"
#include "support/free_port.h"
#include "text/user_error.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QtTest>

#include <cmath>
#include <limits>

using namespace kal;

class MqttTest : public QObject {
    Q_OBJECT
private slots:
    void brokerAddresses_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port"); // 0: refused
        QTest::newRow("host") << QStringLiteral("broker.lab") << QStringLiteral("broker.lab") << 1883;
        QTest::newRow("host and port") << QStringLiteral(" 10.0.0.7:8883 ") << QStringLiteral("10.0.0.7") << 8883;
        QTest::newRow("no host") << QStringLiteral(":1883") << QString() << 0;
        QTest::newRow("port 0") << QStringLiteral("h:0") << QString() << 0;
        QTest::newRow("port too big") << QStringLiteral("h:65536") << QString() << 0;
        QTest::newRow("port no number") << QStringLiteral("h:abc") << QString() << 0;
        QTest::newRow("a blank inside") << QStringLiteral("a b") << QString() << 0;
    }

    void brokerAddresses()
    {
        QFETCH(QString, text);
        QFETCH(QString, host);
        QFETCH(int, port);
        if (port == 0) {
            QVERIFY_THROWS_EXCEPTION(UserError, mqtt::parseBrokerAddress(text));
            return;
        }
        const mqtt::BrokerAddress broker = mqtt::parseBrokerAddress(text);
        QCOMPARE(broker.host, host);
        QCOMPARE(int(broker.port), port);
    }

    void payloadAndTopicLevels()
    {
        const QDateTime time(QDate(2026, 12, 13), QTime(14, 5, 9, 250), Qt::OffsetFromUTC, 3 * 3600);
        const double elapsed = 1.5;
        measure::Reading millivolts;
        millivolts.quantity = measure::Quantity::Voltage;
        millivolts.flags = measure::Flag::Dc;
        millivolts.unit = measure::Unit::Volt;
        millivolts.exponent = -3;
        const QJsonObject sample =
            QJsonDocument::fromJson(mqtt::payload(mqtt::valueOf(-0.125, millivolts), time, &elapsed)).object();
        QCOMPARE(sample.value(QStringLiteral("value")).toDouble(), -0.125);
        QCOMPARE(sample.value(QStringLiteral("unit")).toString(), QStringLiteral("mV"));
        QCOMPARE(sample.value(QStringLiteral("quantity")).toString(), QStringLiteral("dc_voltage"));
        QCOMPARE(sample.value(QStringLiteral("heading")).toString(), QStringLiteral("Постоянное напряжение, мВ:"));
        QCOMPARE(sample.value(QStringLiteral("time")).toString(), QStringLiteral("2026-12-13T14:05:09.250+03:00"));
        QCOMPARE(sample.value(QStringLiteral("elapsed_s")).toDouble(), 1.5);
        const QJsonObject overload =
            QJsonDocument::fromJson(
                mqtt::payload({std::numeric_limits<double>::infinity(), QStringLiteral("V"), {}, {}}, time))
                .object();
        QVERIFY(overload.value(QStringLiteral("value")).isNull());
        QVERIFY(!overload.contains(QStringLiteral("elapsed_s")));
        QCOMPARE(mqtt::topicLevel(QStringLiteral("ток/a+b#c")), QStringLiteral("ток_a_b_c"));
        QCOMPARE(mqtt::topicLevel(QString()), QStringLiteral("_"));
    }

    // Samples go out; the reading is retained, so a dashboard that connects later has it at once.
    void aRealBrokerGetsSamplesAndTheRetainedReading()
    {
        const QString broker =
            QStandardPaths::findExecutable(QStringLiteral("mosquitto"), {QStringLiteral("/usr/sbin")});
        const QString subscriber = QStandardPaths::findExecutable(QStringLiteral("mosquitto_sub"));
        if (broker.isEmpty() || subscriber.isEmpty())
            QSKIP("mosquitto is not installed (scripts/install-deps brings it)");
        const quint16 port = test::freePort();
        QProcess server;
        server.setProcessChannelMode(QProcess::MergedChannels);
        server.start(broker, {QStringLiteral("-p"), QString::number(port), QStringLiteral("-v")});
        QVERIFY(server.waitForStarted());
        QByteArray log;
        QTRY_VERIFY_WITH_TIMEOUT((log += server.readAll()).contains("running"), 10000);

        mqtt::Publisher publisher({QStringLiteral("127.0.0.1"), port});
        QSignalSpy unreachable(&publisher, &mqtt::Publisher::unreachable);
        QProcess samples;
        samples.start(subscriber, {QStringLiteral("-p"), QString::number(port), QStringLiteral("-t"),
                                   QStringLiteral("kalintor/+/sample"), QStringLiteral("-v")});
        QTRY_VERIFY_WITH_TIMEOUT((log += server.readAll()).count("New client connected") >= 2, 10000);
        const double elapsed = 0.5;
        QByteArray received;
        // Published until the first arrives: the publisher connects in the background.
        QTRY_VERIFY_WITH_TIMEOUT((publisher.publishSample(QStringLiteral("U/1"), {1.25, QStringLiteral("V"), {}, {}},
                                                          QDateTime::currentDateTime(), elapsed),
                                  (received += samples.readAllStandardOutput()).contains("kalintor/U_1/sample {")),
                                 10000);
        QVERIFY(received.contains("\"value\":1.25"));
        QVERIFY(received.contains("\"elapsed_s\":0.5"));

        // Two readings within a tenth of a second: the second is skipped.
        publisher.publishReading(QStringLiteral("U"), {2.5, QStringLiteral("V"), {}, {}}, 1'000'000'000);
        publisher.publishReading(QStringLiteral("U"), {3.5, QStringLiteral("V"), {}, {}}, 1'050'000'000);
        QProcess retained;
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                retained.start(subscriber, {QStringLiteral("-p"), QString::number(port), QStringLiteral("-t"),
                                            QStringLiteral("kalintor/U/reading"), QStringLiteral("-C"),
                                            QStringLiteral("1"), QStringLiteral("-W"), QStringLiteral("1")});
                return retained.waitForFinished(5000) && retained.readAllStandardOutput().contains("\"value\":2.5");
            }(),
            10000);
        QCOMPARE(unreachable.count(), 0);
        samples.kill();
        samples.waitForFinished();
        server.kill();
        server.waitForFinished();
    }

    void aBrokerThatIsNotThereCostsOneMessage()
    {
        mqtt::Publisher publisher({QStringLiteral("127.0.0.1"), test::freePort()});
        QSignalSpy unreachable(&publisher, &mqtt::Publisher::unreachable);
        QTRY_COMPARE_WITH_TIMEOUT(unreachable.count(), 1, 10000);
        QVERIFY(unreachable.front().front().toString().startsWith(QStringLiteral("Брокер MQTT 127.0.0.1:")));
        publisher.publishSample(QStringLiteral("U"), {1, {}, {}, {}}, QDateTime::currentDateTime(),
                                0); // dropped, not held
        QTest::qWait(2500);         // longer than a retry: it is not told again
        QCOMPARE(unreachable.count(), 1);
    }
};

QTEST_MAIN(MqttTest)
#include "mqtt_test.moc"
