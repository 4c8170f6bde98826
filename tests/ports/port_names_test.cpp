// Port numbers 1..4 and the devices they name.
#include "ports/port_names.h"
#include "ports_tests.h"

#include <QtTest>

using kal::ports::deviceNameForPort;

class PortNamesTest : public QObject {
    Q_OBJECT
private slots:
    void deviceName_data();
    void deviceName();
};

void PortNamesTest::deviceName_data()
{
    QTest::addColumn<int>("port");
    QTest::addColumn<QByteArray>("environment"); // value of KALINTOR_COM<port>; null: unset
    QTest::addColumn<QString>("expected");

#ifdef Q_OS_WIN
    QTest::newRow("COM1") << 1 << QByteArray() << QStringLiteral("\\\\.\\COM1");
    QTest::newRow("COM4") << 4 << QByteArray() << QStringLiteral("\\\\.\\COM4");
#else
    QTest::newRow("COM1 unset") << 1 << QByteArray() << QStringLiteral("/dev/ttyS0");
    QTest::newRow("COM4 unset") << 4 << QByteArray() << QStringLiteral("/dev/ttyS3");
    QTest::newRow("COM2 set") << 2 << QByteArray("/tmp/meter") << QStringLiteral("/tmp/meter");
    QTest::newRow("COM3 set empty") << 3 << QByteArray("") << QStringLiteral("/dev/ttyS2");
#endif
    QTest::newRow("0: none") << 0 << QByteArray() << QString();
    QTest::newRow("5: none") << 5 << QByteArray("/tmp/meter") << QString();
}

void PortNamesTest::deviceName()
{
    QFETCH(int, port);
    QFETCH(QByteArray, environment);
    QFETCH(QString, expected);
    const QByteArray variable = "KALINTOR_COM" + QByteArray::number(port);
    if (environment.isNull())
        qunsetenv(variable.constData());
    else
        qputenv(variable.constData(), environment);
    QCOMPARE(deviceNameForPort(port), expected);
    qunsetenv(variable.constData());
}

int runPortNamesTests(int argc, char **argv)
{
    PortNamesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "port_names_test.moc"
