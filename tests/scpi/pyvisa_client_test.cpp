#include "scpi_tests.h"

#include "scpi/scpi_server.h"

#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

using namespace kal::scpi;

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
    void pyvisaReadsTheFedValues()
    {
        const QString python = pythonWithPyvisa();
        if (python.isEmpty())
            QSKIP("PyVISA is missing: apt-get install python3-pyvisa python3-pyvisa-py");
        ScpiServer server([this] { return meter_; });
        QVERIFY2(server.listen(0), qPrintable(server.errorText()));
        client_.setProcessChannelMode(QProcess::SeparateChannels);
        client_.start(python, {QStringLiteral(KALINTOR_PYVISA_CLIENT), QString::number(server.port())});
        QVERIFY2(client_.waitForStarted(AnswerTimeoutMs), qPrintable(client_.errorString()));

        QCOMPARE(ask("*IDN?"), QStringLiteral("KALINTOR,Демонстрационный прибор,0," KALINTOR_VERSION));
        QCOMPARE(ask("CONF?"), QStringLiteral("\"VOLT:AC\""));
        for (int i = 0; i < 100; ++i) {
            meter_.value = 230.0 + i * 0.125;
            QCOMPARE(ask(i % 2 ? "READ?" : "MEAS?").toDouble(), meter_.value);
            if (i % 10 == 0)
                QVERIFY(ask("*IDN?").startsWith(QStringLiteral("KALINTOR,")));
        }
        meter_.overloaded = true;
        QCOMPARE(ask("READ?"), QStringLiteral("9.9E37"));

        client_.closeWriteChannel();
        QTRY_COMPARE_WITH_TIMEOUT(client_.state(), QProcess::NotRunning, AnswerTimeoutMs);
        QVERIFY2(client_.exitCode() == 0, client_.readAllStandardError().constData());
        QTRY_COMPARE(server.clientCount(), 0);
    }
};

int runPyvisaClientTests(int argc, char **argv)
{
    PyvisaClientTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "pyvisa_client_test.moc"
