#include "scpi_tests.h"

#include "scpi/meter_feed.h"
#include "scpi/scpi_server.h"
#include "sources/meter_choice.h"

#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include <memory>

using namespace kal::scpi;
using kal::sources::MeterChoice;

namespace {

constexpr int AnswerTimeoutMs = 20000;

// Debian's PyVISA lives with Debian's python3, which another python3 on the PATH may hide.
QString pythonWithPyvisa()
{
    for (const QString &python :
         {QStandardPaths::findExecutable(QStringLiteral("python3")), QStringLiteral("/usr/bin/python3")}) {
        if (python.isEmpty())
            continue;
        QProcess probe;
        probe.start(python, {QStringLiteral("-c"), QStringLiteral("import pyvisa, pyvisa_py")});
        if (probe.waitForFinished(AnswerTimeoutMs) && probe.exitStatus() == QProcess::NormalExit
            && probe.exitCode() == 0)
            return python;
    }
    return {};
}

} // namespace

class PyvisaClientTest : public QObject {
    Q_OBJECT

private:
    MeterState meter_{0.0, false, kal::measure::Quantity::Voltage, kal::measure::Flag::Ac,
                      QStringLiteral("Демонстрационный прибор")};
    QProcess client_;

    // PyVISA's client, its encoding PyVISA's default, connected to `server`.
    bool startClient(const QString &python, const ScpiServer &server)
    {
        client_.setProcessChannelMode(QProcess::SeparateChannels);
        client_.start(python, {QStringLiteral(KALINTOR_PYVISA_CLIENT), QString::number(server.port())});
        return client_.waitForStarted(AnswerTimeoutMs);
    }

    // The client has ended of itself, every answer read without a fault.
    bool clientEndsCleanly()
    {
        client_.closeWriteChannel();
        if (!client_.waitForFinished(AnswerTimeoutMs) || client_.exitStatus() != QProcess::NormalExit
            || client_.exitCode() != 0) {
            qWarning("%s", client_.readAllStandardError().constData());
            return false;
        }
        return true;
    }

    // What PyVISA read back for `query`; the server answers in this thread meanwhile.
    QString ask(const QByteArray &query)
    {
        QSignalSpy arrived(&client_, &QProcess::readyReadStandardOutput);
        client_.write(query + '\n');
        while (!client_.canReadLine()) {
            if (!arrived.wait(AnswerTimeoutMs))
                return QStringLiteral("(no answer: %1)").arg(QString::fromUtf8(client_.readAllStandardError()));
        }
        return QString::fromUtf8(client_.readLine()).chopped(1);
    }

private slots:
    // A client a failed check left running does not answer for the next test.
    void cleanup()
    {
        client_.kill();
        client_.waitForFinished(AnswerTimeoutMs);
    }

    void pyvisaReadsTheFedValues()
    {
        const QString python = pythonWithPyvisa();
        if (python.isEmpty())
            QSKIP("PyVISA is missing: apt-get install python3-pyvisa python3-pyvisa-py");
        ScpiServer server([this] { return meter_; });
        QVERIFY2(server.listen(0), qPrintable(server.errorText()));
        QVERIFY2(startClient(python, server), qPrintable(client_.errorString()));

        // A model beyond ASCII still reaches a client that decodes ASCII, one '?' a character.
        QCOMPARE(ask("*IDN?"), QStringLiteral("KALINTOR,%1 %2,0," KALINTOR_VERSION).arg(QString(16, u'?'), QString(6, u'?')));
        QCOMPARE(ask("CONF?"), QStringLiteral("\"VOLT:AC\""));
        for (int i = 0; i < 100; ++i) {
            meter_.value = 230.0 + i * 0.125;
            QCOMPARE(ask(i % 2 ? "READ?" : "MEAS?").toDouble(), meter_.value);
            if (i % 10 == 0)
                QVERIFY(ask("*IDN?").startsWith(QStringLiteral("KALINTOR,")));
        }
        meter_.overloaded = true;
        QCOMPARE(ask("READ?"), QStringLiteral("9.9E37"));

        QVERIFY(clientEndsCleanly());
        QTRY_COMPARE(server.clientCount(), 0);
    }

    // The feed as the window and the recording without a window run it, for each kind of meter:
    // every command read by PyVISA as it comes, *IDN? naming the meter as --meter does.
    void pyvisaReadsEveryCommandOfAMeter_data()
    {
        QTest::addColumn<QString>("driver");
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("function");
        // Our own meter, not connected: no heading yet.
        QTest::newRow("our own meter") << QString() << QStringLiteral("kalintor-meter") << QStringLiteral("\"NONE\"");
        // libsigrok's demonstration device, read for real: its first channel reads direct volts.
        QTest::newRow("demo") << kal::sources::DemoDriver << QStringLiteral("demo") << QStringLiteral("\"VOLT:DC\"");
    }

    void pyvisaReadsEveryCommandOfAMeter()
    {
        QFETCH(QString, driver);
        QFETCH(QString, model);
        QFETCH(QString, function);
        const QString python = pythonWithPyvisa();
        if (python.isEmpty())
            QSKIP("PyVISA is missing: apt-get install python3-pyvisa python3-pyvisa-py");
        const MeterChoice choice = kal::sources::meterChoice(kal::sources::meterChoices(), driver);
        QCOMPARE(choice.driver, driver);
        const std::unique_ptr<kal::sources::MeterSource> meter = kal::sources::makeMeterSource(choice);
        const MeterFeed feed(meter.get(), kal::sources::meterName(choice));
        if (!driver.isEmpty()) {
            QSignalSpy readings(meter.get(), &kal::sources::MeterSource::readingArrived);
            QVERIFY(meter->open(QString(), QString()));
            QTRY_VERIFY_WITH_TIMEOUT(!readings.isEmpty(), AnswerTimeoutMs);
        }
        ScpiServer server([&feed] { return feed.state(); });
        QVERIFY2(server.listen(0), qPrintable(server.errorText()));
        QVERIFY2(startClient(python, server), qPrintable(client_.errorString()));

        QCOMPARE(ask("*IDN?"), QStringLiteral("KALINTOR,%1,0," KALINTOR_VERSION).arg(model));
        for (const QByteArray query : {"READ?", "MEAS?", "FETC?"}) {
            bool number = false;
            ask(query).toDouble(&number);
            QVERIFY2(number, query.constData());
        }
        QCOMPARE(ask("CONF?"), function);
        QCOMPARE(ask("SYST:ERR?"), QStringLiteral("0,\"No error\""));
        QCOMPARE(ask("NO:SUCH:COMMAND"), QStringLiteral("(sent)"));
        QCOMPARE(ask("SYST:ERR:NEXT?"), QStringLiteral("-113,\"Undefined header\""));
        QCOMPARE(ask("*CLS"), QStringLiteral("(sent)"));
        QCOMPARE(ask("*IDN?;CONF?"), QStringLiteral("KALINTOR,%1,0," KALINTOR_VERSION ";%2").arg(model, function));
        QVERIFY(clientEndsCleanly());
        meter->close();
    }
};

int runPyvisaClientTests(int argc, char **argv)
{
    PyvisaClientTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "pyvisa_client_test.moc"
