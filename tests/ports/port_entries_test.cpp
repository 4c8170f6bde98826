// The port box's entries from a given list of devices, the typed-path rule, and the real
// discovery over a folder of stable links.
#include "ports/port_discovery.h"
#include "ports/port_entries.h"
#include "ports/port_names.h"
#include "ports_tests.h"
#include "support/pty_pair.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using kal::ports::DiscoveredPort;
using kal::ports::PortEntry;

Q_DECLARE_METATYPE(QList<DiscoveredPort>)

namespace {

const QString UsbLink = QStringLiteral("/dev/serial/by-id/usb-FTDI_FT232R_A1-if00-port0");
const QString AcmLink = QStringLiteral("/dev/serial/by-id/usb-Meter_ACM_7-if00");

// An entry as "text|description|device", so a table row reads as one line.
QString flatten(const PortEntry &entry)
{
    return entry.text + QLatin1Char('|') + entry.description + QLatin1Char('|') + entry.device;
}

QStringList comEntries()
{
    return {QStringLiteral("COM1|/dev/ttyS0|/dev/ttyS0"), QStringLiteral("COM2|/dev/ttyS1|/dev/ttyS1"),
            QStringLiteral("COM3|/dev/ttyS2|/dev/ttyS2"), QStringLiteral("COM4|/dev/ttyS3|/dev/ttyS3")};
}

void clearComVariables()
{
    for (int port = 1; port <= 4; ++port)
        qunsetenv(QByteArray("KALINTOR_COM" + QByteArray::number(port)).constData());
}

} // namespace

class PortEntriesTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { clearComVariables(); }
    void entries_data();
    void entries();
    void indexOfPort_data();
    void indexOfPort();
    void portToRemember_data();
    void portToRemember();
    void typedPath_data();
    void typedPath();
    void describe_data();
    void describe();
    void systemDiscoveryFollowsStableLinks();
};

void PortEntriesTest::entries_data()
{
    QTest::addColumn<QByteArray>("com1"); // KALINTOR_COM1; null: unset
    QTest::addColumn<QList<DiscoveredPort>>("found");
    QTest::addColumn<QStringList>("expected"); // after the four COM entries unless COM1 changes

    const DiscoveredPort usb{QStringLiteral("/dev/ttyUSB0"), QStringLiteral("FTDI, FT232R, серийный номер A1"),
                             UsbLink};
    const DiscoveredPort acm{QStringLiteral("/dev/ttyACM0"), QStringLiteral("Meter, ACM"), AcmLink};
    const DiscoveredPort bare{QStringLiteral("/dev/ttyUSB1"), QString(), QString()};
    const DiscoveredPort onboard{QStringLiteral("/dev/ttyS0"), QStringLiteral("16550A"), QString()};

    QTest::newRow("nothing found") << QByteArray() << QList<DiscoveredPort>{} << comEntries();
    QTest::newRow("by-id link is what opens")
        << QByteArray() << QList<DiscoveredPort>{usb}
        << comEntries() + QStringList{QStringLiteral("/dev/ttyUSB0|FTDI, FT232R, серийный номер A1|") + UsbLink};
    QTest::newRow("no link: the device itself")
        << QByteArray() << QList<DiscoveredPort>{bare}
        << comEntries() + QStringList{QStringLiteral("/dev/ttyUSB1||/dev/ttyUSB1")};
    QTest::newRow("order kept, each once")
        << QByteArray() << QList<DiscoveredPort>{usb, acm, usb, bare, acm}
        << comEntries()
               + QStringList{QStringLiteral("/dev/ttyUSB0|FTDI, FT232R, серийный номер A1|") + UsbLink,
                             QStringLiteral("/dev/ttyACM0|Meter, ACM|") + AcmLink,
                             QStringLiteral("/dev/ttyUSB1||/dev/ttyUSB1")};
    QTest::newRow("same link under two paths")
        << QByteArray() << QList<DiscoveredPort>{usb, {QStringLiteral("/dev/ttyUSB9"), QString(), UsbLink}}
        << comEntries() + QStringList{QStringLiteral("/dev/ttyUSB0|FTDI, FT232R, серийный номер A1|") + UsbLink};
    QTest::newRow("on-board port is COM1's device")
        << QByteArray() << QList<DiscoveredPort>{onboard, bare}
        << QStringList{QStringLiteral("COM1|/dev/ttyS0: 16550A|/dev/ttyS0")} + comEntries().mid(1)
               + QStringList{QStringLiteral("/dev/ttyUSB1||/dev/ttyUSB1")};
    QTest::newRow("COM1 set to the adapter's device")
        << QByteArray("/dev/ttyUSB0") << QList<DiscoveredPort>{usb, bare}
        << QStringList{QStringLiteral("COM1|/dev/ttyUSB0: FTDI, FT232R, серийный номер A1|") + UsbLink}
               + comEntries().mid(1) + QStringList{QStringLiteral("/dev/ttyUSB1||/dev/ttyUSB1")};
    QTest::newRow("COM1 set to the adapter's link")
        << UsbLink.toUtf8() << QList<DiscoveredPort>{usb}
        << QStringList{QStringLiteral("COM1|") + UsbLink + QStringLiteral(": FTDI, FT232R, серийный номер A1|")
                       + UsbLink}
               + comEntries().mid(1);
    QTest::newRow("nameless device left out")
        << QByteArray() << QList<DiscoveredPort>{{QString(), QStringLiteral("ghost"), QString()}} << comEntries();
}

void PortEntriesTest::entries()
{
    QFETCH(QByteArray, com1);
    QFETCH(QList<DiscoveredPort>, found);
    QFETCH(QStringList, expected);
    if (!com1.isNull())
        qputenv("KALINTOR_COM1", com1);
    QStringList actual;
    for (const PortEntry &entry : kal::ports::portEntries(found))
        actual.append(flatten(entry));
    QCOMPARE(actual, expected);
}

void PortEntriesTest::indexOfPort_data()
{
    QTest::addColumn<QString>("port");
    QTest::addColumn<int>("expected");
    QTest::newRow("COM name") << QStringLiteral("COM3") << 2;
    QTest::newRow("device path shown") << QStringLiteral("/dev/ttyUSB1") << 4;
    QTest::newRow("stable link remembered") << UsbLink << 5;
    QTest::newRow("text wins over device") << QStringLiteral("/dev/ttyS0") << 0;
    QTest::newRow("typed path not listed") << QStringLiteral("/dev/ttyUSB7") << -1;
    QTest::newRow("lower-case COM name") << QStringLiteral("com1") << -1;
    QTest::newRow("empty") << QString() << -1;
}

void PortEntriesTest::indexOfPort()
{
    QFETCH(QString, port);
    QFETCH(int, expected);
    const QList<PortEntry> entries = kal::ports::portEntries({{QStringLiteral("/dev/ttyUSB1"), QString(), QString()},
                                                              {QStringLiteral("/dev/ttyUSB0"), QString(), UsbLink},
                                                              {QStringLiteral("/dev/ttyS0"), QString(), QString()}});
    QCOMPARE(kal::ports::indexOfPort(entries, port), expected);
}

void PortEntriesTest::portToRemember_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("expected");
    QTest::newRow("COM name") << QStringLiteral("COM2") << QStringLiteral("/dev/ttyS1") << QStringLiteral("COM2");
    QTest::newRow("device with link") << QStringLiteral("/dev/ttyUSB0") << UsbLink << UsbLink;
    QTest::newRow("device alone") << QStringLiteral("/dev/ttyACM0") << QStringLiteral("/dev/ttyACM0")
                                  << QStringLiteral("/dev/ttyACM0");
}

void PortEntriesTest::portToRemember()
{
    QFETCH(QString, text);
    QFETCH(QString, device);
    QFETCH(QString, expected);
    QCOMPARE(kal::ports::portToRemember({text, QString(), device}), expected);
}

void PortEntriesTest::typedPath_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
#ifdef Q_OS_WIN
    QTest::newRow("device namespace") << QStringLiteral("\\\\.\\COM12") << QStringLiteral("\\\\.\\COM12");
    QTest::newRow("slash path") << QStringLiteral("/dev/ttyUSB0") << QString();
#else
    QTest::newRow("device path") << QStringLiteral("/dev/ttyUSB0") << QStringLiteral("/dev/ttyUSB0");
    QTest::newRow("by-id link") << UsbLink << UsbLink;
    QTest::newRow("blanks around") << QStringLiteral("  /dev/ttyACM0 ") << QStringLiteral("/dev/ttyACM0");
    QTest::newRow("slash alone") << QStringLiteral("/") << QString();
    QTest::newRow("Windows form") << QStringLiteral("\\\\.\\COM12") << QString();
#endif
    QTest::newRow("COM name") << QStringLiteral("COM1") << QString();
    QTest::newRow("relative") << QStringLiteral("dev/ttyUSB0") << QString();
    QTest::newRow("partly typed") << QStringLiteral("CO") << QString();
    QTest::newRow("empty") << QString() << QString();
}

void PortEntriesTest::typedPath()
{
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    QCOMPARE(kal::ports::typedDevicePath(typed), expected);
}

void PortEntriesTest::describe_data()
{
    QTest::addColumn<QString>("maker");
    QTest::addColumn<QString>("product");
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QString>("expected");
    QTest::newRow("all three") << QStringLiteral("FTDI") << QStringLiteral("FT232R USB UART") << QStringLiteral("A1")
                               << QStringLiteral("FTDI, FT232R USB UART, серийный номер A1");
    QTest::newRow("no serial number") << QStringLiteral("Prolific") << QStringLiteral("PL2303") << QString()
                                      << QStringLiteral("Prolific, PL2303");
    QTest::newRow("serial number alone") << QString() << QStringLiteral(" ") << QStringLiteral("7")
                                         << QStringLiteral("серийный номер 7");
    QTest::newRow("nothing known") << QString() << QString() << QString() << QString();
}

void PortEntriesTest::describe()
{
    QFETCH(QString, maker);
    QFETCH(QString, product);
    QFETCH(QString, serial);
    QFETCH(QString, expected);
    QCOMPARE(kal::ports::describePort(maker, product, serial), expected);
}

void PortEntriesTest::systemDiscoveryFollowsStableLinks()
{
    QTemporaryDir byId;
    QVERIFY(byId.isValid());
    kal::test::PtyPair meter;
    QVERIFY(meter.open());
    const QString link = byId.filePath(QStringLiteral("usb-Maker_Meter_42-if00-port0"));
    QVERIFY(QFile::link(meter.slavePath(), link));
    QVERIFY(QFile::link(byId.filePath(QStringLiteral("gone")), byId.filePath(QStringLiteral("dangling"))));

    const QList<DiscoveredPort> found = kal::ports::SystemPortDiscovery(byId.path()).ports();
    const auto it =
        std::find_if(found.cbegin(), found.cend(), [&](const DiscoveredPort &port) { return port.stableLink == link; });
    QVERIFY(it != found.cend());
    QCOMPARE(it->devicePath, meter.slavePath());
    QCOMPARE(it->description, QStringLiteral("usb-Maker_Meter_42-if00-port0"));
    for (const DiscoveredPort &port : found)
        QVERIFY2(!port.stableLink.endsWith(QLatin1String("dangling")), qPrintable(port.devicePath));

    const QList<PortEntry> entries = kal::ports::portEntries(found);
    const int index = kal::ports::indexOfPort(entries, meter.slavePath());
    QVERIFY(index >= 4);
    QCOMPARE(entries[index].device, link);
    for (const PortEntry &entry : entries)
        qInfo("box entry: %s (%s) opens %s", qPrintable(entry.text), qPrintable(entry.description),
              qPrintable(entry.device));
}

int runPortEntriesTests(int argc, char **argv)
{
    PortEntriesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "port_entries_test.moc"
