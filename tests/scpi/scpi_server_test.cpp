#include "scpi_tests.h"

#include "scpi/scpi_server.h"

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>

#include <algorithm>
#include <memory>
#include <vector>

using namespace kal::scpi;

namespace {

constexpr int AnswerTimeoutMs = 10000;

using Client = std::unique_ptr<QTcpSocket>;

// The server lives in this thread, so a client waits by running the event loop, never by blocking.
bool waitForLine(QTcpSocket &client)
{
    QSignalSpy arrived(&client, &QIODevice::readyRead);
    while (!client.canReadLine()) {
        if (!arrived.wait(AnswerTimeoutMs))
            return false;
    }
    return true;
}

bool waitForClosed(QTcpSocket &client)
{
    QSignalSpy closed(&client, &QAbstractSocket::disconnected);
    return client.state() == QAbstractSocket::UnconnectedState || closed.wait(AnswerTimeoutMs);
}

// The answer to `line`; "(no answer)" when none came in time.
QByteArray ask(QTcpSocket &client, const QByteArray &line, const QByteArray &lineEnd = "\n")
{
    client.write(line + lineEnd);
    if (!waitForLine(client))
        return "(no answer)";
    return client.readLine();
}

} // namespace

class ScpiServerTest : public QObject {
    Q_OBJECT

private:
    MeterState meter_{0.0, false, kal::measure::Quantity::Voltage, kal::measure::Flag::Dc, QStringLiteral("UT61E")};
    std::unique_ptr<ScpiServer> server_;

    Client connectClient() const
    {
        auto client = std::make_unique<QTcpSocket>();
        client->connectToHost(QHostAddress::LocalHost, server_->port());
        client->waitForConnected(AnswerTimeoutMs);
        return client;
    }

    // A client the server has taken in: it has answered.
    Client admittedClient() const
    {
        Client client = connectClient();
        if (ask(*client, "*IDN?").startsWith("KALINTOR,"))
            return client;
        return nullptr;
    }

private slots:
    void init()
    {
        meter_ = {0.0, false, kal::measure::Quantity::Voltage, kal::measure::Flag::Dc, QStringLiteral("UT61E")};
        server_ = std::make_unique<ScpiServer>([this] { return meter_; });
        QVERIFY2(server_->listen(0), qPrintable(server_->errorText()));
    }

    void cleanup() { server_.reset(); }

    void listensOnTheLoopbackAlone()
    {
        QCOMPARE(server_->address(), QHostAddress(QHostAddress::LocalHost));
        QVERIFY(server_->port() != 0);
        ScpiServer stopped([this] { return meter_; });
        QVERIFY(!stopped.isListening());
    }

    void aTakenPortIsTold()
    {
        ScpiServer second([this] { return meter_; });
        QVERIFY(!second.listen(server_->port()));
        QVERIFY(!second.isListening());
        QVERIFY2(second.errorText().contains(QString::number(server_->port())), qPrintable(second.errorText()));
        QVERIFY2(second.errorText().contains(QStringLiteral("занят")), qPrintable(second.errorText()));
    }

    void readAnswersFollowTheValue_data()
    {
        QTest::addColumn<QByteArray>("lineEnd");
        QTest::newRow("LF") << QByteArray("\n");
        QTest::newRow("CR LF") << QByteArray("\r\n");
    }

    void readAnswersFollowTheValue()
    {
        QFETCH(QByteArray, lineEnd);
        const Client client = admittedClient();
        QVERIFY(client);
        for (int i = 0; i < 300; ++i) {
            meter_.value = (i - 150) * 0.037;
            const QByteArray answer = ask(*client, "READ?", lineEnd);
            QVERIFY2(answer.endsWith('\n') && !answer.endsWith("\r\n"), answer.constData());
            QCOMPARE(answer.trimmed().toDouble(), meter_.value);
        }
        meter_.overloaded = true;
        QCOMPARE(ask(*client, "MEAS?", lineEnd), QByteArray("9.9E37\n"));
        QCOMPARE(ask(*client, "CONF?", lineEnd), QByteArray("\"VOLT:DC\"\n"));
    }

    void linesArriveInPieces()
    {
        const Client client = admittedClient();
        QVERIFY(client);
        meter_.value = 4.5;
        for (const char *piece : {"RE", "AD", "?;FE", "TC?\r", "\n*IDN?", "\n"}) {
            client->write(piece);
            QVERIFY(client->waitForBytesWritten(AnswerTimeoutMs));
        }
        QVERIFY(waitForLine(*client));
        QCOMPARE(client->readLine(), QByteArray("4.5;4.5\n"));
        QVERIFY(waitForLine(*client));
        QVERIFY(client->readLine().startsWith("KALINTOR,UT61E,0,"));
    }

    void eachClientHasItsOwnErrorQueue()
    {
        const Client wrong = admittedClient();
        const Client right = admittedClient();
        QVERIFY(wrong && right);
        wrong->write("BOGUS?\n");
        QCOMPARE(ask(*right, "SYST:ERR?"), QByteArray("0,\"No error\"\n"));
        QCOMPARE(ask(*wrong, "SYST:ERR?"), QByteArray("-113,\"Undefined header\"\n"));
    }

    void aClientTooManyIsToldAndClosed()
    {
        std::vector<Client> clients;
        for (int i = 0; i < ScpiServer::MaxClients; ++i) {
            clients.push_back(admittedClient());
            QVERIFY(clients.back());
        }
        const Client refused = connectClient();
        QVERIFY(waitForClosed(*refused));
        QCOMPARE(refused->readAll(), QByteArray(ScpiServer::TooManyClientsLine));
        QCOMPARE(server_->clientCount(), ScpiServer::MaxClients);
        for (const Client &client : clients)
            QVERIFY(ask(*client, "READ?").endsWith('\n'));

        clients.pop_back();
        QTRY_COMPARE(server_->clientCount(), ScpiServer::MaxClients - 1);
        QVERIFY(admittedClient());
    }

    void anOverlongLineClosesOnlyItsClient_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<bool>("closed");
        const QByteArray longest(ScpiServer::MaxLineLength, 'A');
        QTest::newRow("longest, LF") << longest + '\n' << false;
        QTest::newRow("longest, CR LF") << longest + "\r\n" << false;
        QTest::newRow("one more, LF") << longest + "A\n" << true;
        QTest::newRow("one more, CR LF") << longest + "A\r\n" << true;
        QTest::newRow("no line end") << QByteArray(4 * ScpiServer::MaxLineLength, 'A') << true;
        QTest::newRow("after a good line") << "READ?\n" + longest + "AA" << true;
    }

    void anOverlongLineClosesOnlyItsClient()
    {
        QFETCH(QByteArray, line);
        QFETCH(bool, closed);
        const Client other = admittedClient();
        const Client client = admittedClient();
        QVERIFY(other && client);
        client->write(line);
        if (closed) {
            QVERIFY(waitForClosed(*client));
            QTRY_COMPARE(server_->clientCount(), 1);
        } else {
            QCOMPARE(ask(*client, "SYST:ERR?"), QByteArray("-113,\"Undefined header\"\n"));
        }
        meter_.value = 7.25;
        QCOMPARE(ask(*other, "READ?"), QByteArray("7.25\n"));
    }

    void binaryJunkIsOnlyErrors()
    {
        const Client junk = admittedClient();
        const Client other = admittedClient();
        QVERIFY(junk && other);
        QRandomGenerator random(20240611);
        QByteArray bytes;
        for (int i = 0; i < 64 * 1024; ++i)
            bytes.append(i % 200 == 199 ? '\n' : char(random.bounded(256)));
        junk->write(bytes + '\n');
        const QByteArray error = ask(*junk, "*CLS;SYST:ERR?");
        QCOMPARE(error, QByteArray("0,\"No error\"\n"));
        QCOMPARE(junk->bytesAvailable(), qint64(0));
        meter_.value = -1.0;
        QCOMPARE(ask(*other, "FETC?"), QByteArray("-1\n"));
    }

    // A client that asks and asks but never reads its answers fills its own buffer, never the
    // others' way: they go on being answered, and it is let go.
    void aClientThatNeverReadsHoldsNoOneUp()
    {
        const Client reader = admittedClient();
        const Client hog = admittedClient();
        QVERIFY(reader && hog);
        hog->setReadBufferSize(1);
        meter_.model = QString(1000, QLatin1Char('M'));
        QByteArray line = "*IDN?";
        while (line.size() + 6 <= ScpiServer::MaxLineLength)
            line += ";*IDN?";
        for (int i = 0; i < 200; ++i)
            hog->write(line + '\n');
        for (int i = 0; i < 200; ++i) {
            meter_.value = i;
            QCOMPARE(ask(*reader, "READ?"), QByteArray::number(i) + '\n');
        }
        QTRY_COMPARE_WITH_TIMEOUT(server_->clientCount(), 1, AnswerTimeoutMs);
        QCOMPARE(ask(*reader, "READ?"), QByteArray("199\n"));
    }

    // Connections come and go in crowds, more than the server admits at once; the admitted ones
    // leave half lines and junk behind. Every socket is let go of and the server goes on answering.
    void thousandsOfConnectionsComeAndGo()
    {
        constexpr int Rounds = 100;
        constexpr int Crowd = 3 * ScpiServer::MaxClients;
        for (int round = 0; round < Rounds; ++round) {
            std::vector<Client> crowd;
            for (int i = 0; i < Crowd; ++i) {
                crowd.push_back(std::make_unique<QTcpSocket>());
                crowd.back()->connectToHost(QHostAddress::LocalHost, server_->port());
            }
            const auto refused = [&] {
                return std::count_if(crowd.begin(), crowd.end(), [](const Client &c) { return c->canReadLine(); });
            };
            QTRY_COMPARE_WITH_TIMEOUT(refused(), Crowd - ScpiServer::MaxClients, AnswerTimeoutMs);
            QCOMPARE(server_->clientCount(), ScpiServer::MaxClients);
            for (int i = 0; i < Crowd; ++i) {
                crowd[i]->write(i % 2 ? QByteArray("REA") : QByteArray("\xff\x00READ?\n\x01", 9));
                if (i % 3 == 0)
                    crowd[i]->abort();
                else
                    crowd[i]->disconnectFromHost();
            }
            QTRY_COMPARE_WITH_TIMEOUT(server_->findChildren<QTcpSocket *>().size(), qsizetype(0), AnswerTimeoutMs);
        }
        meter_.value = 0.5;
        const Client client = admittedClient();
        QVERIFY(client);
        QCOMPARE(ask(*client, "READ?"), QByteArray("0.5\n"));
    }
};

int runScpiServerTests(int argc, char **argv)
{
    ScpiServerTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "scpi_server_test.moc"
