// The receive window rule: append the chunk, then drop at least one character, keep at most 54.
#include "meter/receive_window.h"
#include "meter_tests.h"

#include <QtTest>

using kal::meter::appendToReceiveWindow;
using kal::meter::ReceiveWindowSize;

namespace {

// Printable filler whose every position is recognisable.
QByteArray sequence(char first, qsizetype length)
{
    QByteArray bytes;
    for (qsizetype i = 0; i < length; ++i)
        bytes.append(static_cast<char>(first + i % 40));
    return bytes;
}

} // namespace

class ReceiveWindowTest : public QObject {
    Q_OBJECT
private slots:
    void append_data();
    void append();
    void windowNeverExceedsItsSize();
};

void ReceiveWindowTest::append_data()
{
    QTest::addColumn<QByteArray>("window");
    QTest::addColumn<QByteArray>("chunk");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("empty + 1 byte: stays empty") << QByteArray() << QByteArray("x") << QByteArray();
    QTest::newRow("empty + 2 bytes: the first goes") << QByteArray() << QByteArray("xy") << QByteArray("y");
    QTest::newRow("10 + 5: 14, the oldest gone")
        << QByteArray("0123456789") << QByteArray("abcde") << QByteArray("123456789abcde");
    const QByteArray full = sequence('0', 54);
    QTest::newRow("54 + 11: 54, the 11 oldest gone")
        << full << QByteArray("+1.23456V\r\n") << full.mid(11) + "+1.23456V\r\n";
    QTest::newRow("53 + 1: 53") << full.left(53) << QByteArray("!") << full.mid(1, 52) + "!";
    QTest::newRow("54 + 1: 54") << full << QByteArray("!") << full.mid(1) + "!";
    const QByteArray hundred = sequence('A', 100);
    QTest::newRow("100 bytes into empty: the last 54") << QByteArray() << hundred << hundred.mid(46);
    QTest::newRow("zero bytes are kept") << QByteArray("ab") << QByteArray("\0x\0", 3) << QByteArray("b\0x\0", 4);
}

void ReceiveWindowTest::append()
{
    QFETCH(QByteArray, window);
    QFETCH(QByteArray, chunk);
    QFETCH(QByteArray, expected);
    appendToReceiveWindow(window, chunk.constData(), chunk.size());
    QCOMPARE(window, expected);
}

void ReceiveWindowTest::windowNeverExceedsItsSize()
{
    QByteArray window;
    QByteArray received;
    for (int length = 1; length <= 70; ++length) {
        const QByteArray chunk = sequence(static_cast<char>('0' + length % 10), length);
        received += chunk;
        appendToReceiveWindow(window, chunk.constData(), chunk.size());
        QVERIFY(window.size() <= ReceiveWindowSize);
        QVERIFY(received.endsWith(window));
    }
    QCOMPARE(window.size(), ReceiveWindowSize);
}

int runReceiveWindowTests(int argc, char **argv)
{
    ReceiveWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "receive_window_test.moc"
