#include "sigrok/drivers.h"
#include "sigrok/sigrok_device.h"
#include "sigrok_tests.h"

#include <libsigrok/libsigrok.h>

#include <QDir>
#include <QSignalSpy>
#include <QtTest>
#include <algorithm>
#include <arpa/inet.h>
#include <memory>
#include <netinet/in.h>
#include <set>
#include <sys/socket.h>
#include <unistd.h>

using kal::sigrok::DriverInfo;
using kal::sigrok::Reading;
using kal::sigrok::SigrokDevice;

namespace {

// Longer than the destructor may wait for a stuck thread.
constexpr int shutdownWaitMs = SigrokDevice::ShutdownWaitMs + 3000;

int threadCount()
{
    return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

/// A local TCP port that takes connections and never answers nor reads: libsigrok's SCPI scan
/// sends its identification query there and waits until the port goes away.
class SilentServer {
public:
    SilentServer() : socket_(::socket(AF_INET, SOCK_STREAM, 0))
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        const auto *generic = reinterpret_cast<sockaddr *>(&address);
        if (bind(socket_, generic, size) == 0 && listen(socket_, 4) == 0
            && getsockname(socket_, reinterpret_cast<sockaddr *>(&address), &size) == 0)
            port_ = ntohs(address.sin_port);
    }
    ~SilentServer() { shutDown(); }
    SilentServer(const SilentServer &) = delete;
    SilentServer &operator=(const SilentServer &) = delete;

    /// "tcp-raw/127.0.0.1/PORT"; empty when no port could be had.
    QString connection() const { return port_ ? QStringLiteral("tcp-raw/127.0.0.1/%1").arg(port_) : QString(); }
    /// Resets the waiting connections, which ends the scan.
    void shutDown()
    {
        if (socket_ >= 0)
            close(socket_);
        socket_ = -1;
    }

private:
    int socket_;
    quint16 port_ = 0;
};

Reading readingAt(const QSignalSpy &spy, int index)
{
    return spy.at(index).at(0).value<Reading>();
}

} // namespace

class SigrokDeviceTest : public QObject {
    Q_OBJECT
private slots:
    void driverListHoldsSortedMultimeters();
    void demoReadingsArriveAndChange();
    void listingDriversLeavesARunningDeviceAlone();
    void silentDeviceIsClosedAndOpenedAgain();
    void scanOnMissingPortReportsNotFound_data();
    void scanOnMissingPortReportsNotFound();
    void unknownDriverFails();
    void portThatIsNoSerialPortFails();
    void destructionDuringScanLeavesNoThread();
    void stopDuringScanEndsTheThreadAfterTheScan();
    void repeatedStartStopLeavesNoThread();
};

void SigrokDeviceTest::driverListHoldsSortedMultimeters()
{
    const QVector<DriverInfo> drivers = kal::sigrok::multimeterDrivers();
    QStringList names;
    for (const DriverInfo &driver : drivers)
        names << driver.name;

    QVERIFY(names.contains(QStringLiteral("demo")));
    QVERIFY(names.contains(QStringLiteral("voltcraft-vc820-ser")));
    QVERIFY(names.contains(QStringLiteral("uni-t-ut61e-ser")));
    // Logic analysers and oscilloscopes are left out.
    QVERIFY(!names.contains(QStringLiteral("fx2lafw")));
    QVERIFY(!names.contains(QStringLiteral("rigol-ds")));
    QCOMPARE(std::set<QString>(names.begin(), names.end()).size(), size_t(names.size()));
    QVERIFY(std::is_sorted(drivers.begin(), drivers.end(), [](const DriverInfo &a, const DriverInfo &b) {
        return QString::compare(a.longName, b.longName, Qt::CaseInsensitive) < 0;
    }));
    const auto find = [&](const QString &name) { return drivers.at(names.indexOf(name)); };
    QVERIFY(find(QStringLiteral("voltcraft-vc820-ser")).serial);
    QVERIFY(!find(QStringLiteral("demo")).serial);
    QVERIFY(!find(QStringLiteral("voltcraft-vc820-ser")).longName.isEmpty());
}

void SigrokDeviceTest::demoReadingsArriveAndChange()
{
    SigrokDevice device;
    QSignalSpy opened(&device, &SigrokDevice::opened);
    QSignalSpy readings(&device, &SigrokDevice::reading);
    QSignalSpy stopped(&device, &SigrokDevice::stopped);

    device.start(QStringLiteral("demo"));
    QTRY_COMPARE(opened.count(), 1);
    QTRY_VERIFY(readings.count() >= 6);
    device.stop();
    QTRY_COMPARE(stopped.count(), 1);

    std::set<double> values;
    for (int i = 0; i < readings.count(); ++i) {
        const Reading reading = readingAt(readings, i);
        QCOMPARE(reading.mq, int(SR_MQ_VOLTAGE));
        QCOMPARE(reading.unit, int(SR_UNIT_VOLT));
        QVERIFY(!reading.overload);
        if (i > 0)
            QVERIFY(reading.stampNs > readingAt(readings, i - 1).stampNs);
        values.insert(reading.value);
    }
    QVERIFY(values.size() > 2);
}

void SigrokDeviceTest::listingDriversLeavesARunningDeviceAlone()
{
    SigrokDevice device;
    QSignalSpy readings(&device, &SigrokDevice::reading);
    device.start(QStringLiteral("demo"));
    QTRY_VERIFY(readings.count() >= 1);

    for (int i = 0; i < 5; ++i)
        QVERIFY(!kal::sigrok::multimeterDrivers().isEmpty());
    const qsizetype before = readings.count();
    QTRY_VERIFY(readings.count() >= before + 3);
}

void SigrokDeviceTest::silentDeviceIsClosedAndOpenedAgain()
{
    SigrokDevice device;
    // Shorter than the demo's 100 ms between packets: every session ends as silent.
    device.setSilenceTimeout(1);
    QSignalSpy opened(&device, &SigrokDevice::opened);
    QSignalSpy silent(&device, &SigrokDevice::silent);
    QSignalSpy scanning(&device, &SigrokDevice::scanning);
    QSignalSpy notFound(&device, &SigrokDevice::notFound);
    device.start(QStringLiteral("demo"));

    QTRY_VERIFY(opened.count() >= 2);
    QVERIFY(silent.count() >= 1);
    QVERIFY(scanning.count() >= 2);
    QCOMPARE(notFound.count(), 0);
    QVERIFY(device.isRunning());
}

void SigrokDeviceTest::scanOnMissingPortReportsNotFound_data()
{
    QTest::addColumn<QString>("driver");
    QTest::addColumn<QString>("lineSettings");

    QTest::newRow("driver's line settings") << "voltcraft-vc820-ser"
                                            << "";
    QTest::newRow("given line settings") << "uni-t-ut61e-ser"
                                         << "19200/7o1";
}

void SigrokDeviceTest::scanOnMissingPortReportsNotFound()
{
    QFETCH(QString, driver);
    QFETCH(QString, lineSettings);

    SigrokDevice device;
    QSignalSpy notFound(&device, &SigrokDevice::notFound);
    QSignalSpy scanning(&device, &SigrokDevice::scanning);
    QSignalSpy opened(&device, &SigrokDevice::opened);
    device.start(driver, QStringLiteral("/dev/kalintor-no-such-port"), lineSettings);

    QTRY_COMPARE(notFound.count(), 1);
    // It goes on searching once a second, without saying so again.
    QTRY_VERIFY(scanning.count() >= 3);
    QCOMPARE(notFound.count(), 1);
    QCOMPARE(opened.count(), 0);
}

void SigrokDeviceTest::unknownDriverFails()
{
    SigrokDevice device;
    QSignalSpy failed(&device, &SigrokDevice::failed);
    QSignalSpy stopped(&device, &SigrokDevice::stopped);
    device.start(QStringLiteral("no-such-driver"));

    QTRY_COMPARE(failed.count(), 1);
    QVERIFY(failed.at(0).at(0).toString().contains(QStringLiteral("no-such-driver")));
    QTRY_COMPARE(stopped.count(), 1);
}

void SigrokDeviceTest::portThatIsNoSerialPortFails()
{
    SigrokDevice device;
    QSignalSpy failed(&device, &SigrokDevice::failed);
    QSignalSpy scanning(&device, &SigrokDevice::scanning);
    device.start(QStringLiteral("voltcraft-vc820-ser"), QStringLiteral("/dev/null"));

    QTRY_COMPARE(failed.count(), 1);
    QVERIFY(failed.at(0).at(0).toString().contains(QStringLiteral("/dev/null")));
    QTRY_VERIFY(scanning.count() >= 2);
    QCOMPARE(failed.count(), 1);
}

void SigrokDeviceTest::destructionDuringScanLeavesNoThread()
{
    const int threadsBefore = threadCount();
    SilentServer server;
    QVERIFY(!server.connection().isEmpty());
    auto device = std::make_unique<SigrokDevice>();
    QSignalSpy scanning(device.get(), &SigrokDevice::scanning);
    QSignalSpy notFound(device.get(), &SigrokDevice::notFound);
    device->start(QStringLiteral("scpi-dmm"), server.connection());
    QTRY_COMPARE(scanning.count(), 1);

    device.reset();
    QCOMPARE(notFound.count(), 0);
    // The scan ends once its peer is gone; the thread, left alone, then ends too.
    server.shutDown();
    QTRY_COMPARE_WITH_TIMEOUT(threadCount(), threadsBefore, shutdownWaitMs);
}

void SigrokDeviceTest::stopDuringScanEndsTheThreadAfterTheScan()
{
    const int threadsBefore = threadCount();
    SilentServer server;
    SigrokDevice device;
    QSignalSpy scanning(&device, &SigrokDevice::scanning);
    QSignalSpy notFound(&device, &SigrokDevice::notFound);
    QSignalSpy stopped(&device, &SigrokDevice::stopped);
    device.start(QStringLiteral("scpi-dmm"), server.connection());
    QTRY_COMPARE(scanning.count(), 1);

    device.stop();
    QVERIFY(!device.isRunning());
    server.shutDown();
    QTRY_COMPARE(stopped.count(), 1);
    QTRY_COMPARE(threadCount(), threadsBefore);
    QCOMPARE(notFound.count(), 0);
    QCOMPARE(scanning.count(), 1);
}

void SigrokDeviceTest::repeatedStartStopLeavesNoThread()
{
    const int threadsBefore = threadCount();
    SigrokDevice device;
    QSignalSpy opened(&device, &SigrokDevice::opened);
    QSignalSpy stopped(&device, &SigrokDevice::stopped);
    constexpr int rounds = 20;
    for (int round = 0; round < rounds; ++round) {
        device.start(QStringLiteral("demo"));
        if (round % 2 == 0)
            QTRY_COMPARE(opened.count(), round / 2 + 1);
        device.stop();
    }
    QTRY_COMPARE(stopped.count(), rounds);
    QTRY_COMPARE(threadCount(), threadsBefore);

    // Still usable after all that.
    device.start(QStringLiteral("demo"));
    QTRY_COMPARE(opened.count(), rounds / 2 + 1);
}

int runSigrokDeviceTests(int argc, char **argv)
{
    SigrokDeviceTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "sigrok_device_test.moc"
