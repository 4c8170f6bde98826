// The least a Qt window can do for each line the meter sends: read the port as bytes arrive and
// show the newest line in one label like the reading's. Nothing else: no reader thread, no
// instruments, no session. window_idle_cpu.py --program runs it in the program's place, so the
// window's cost can be read against what any window showing every line costs on the same machine.
//
//     window_floor --port <device>
#include <QApplication>
#include <QLabel>
#include <QSerialPort>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const qsizetype at = args.indexOf(QStringLiteral("--port"));
    if (at < 0 || at + 1 >= args.size())
        return 2;

    QWidget window;
    window.resize(900, 560);
    QLabel label(QStringLiteral("0.000"), &window);
    QFont big = label.font();
    big.setPixelSize(19);
    big.setBold(true);
    label.setFont(big);
    label.setGeometry(80, 32, 360, 24);
    label.setFixedSize(label.size());
    window.show();

    QSerialPort port(args[at + 1]);
    port.setBaudRate(QSerialPort::Baud9600);
    if (!port.open(QIODevice::ReadOnly))
        return 1;
    QByteArray received;
    QObject::connect(&port, &QSerialPort::readyRead, [&] {
        received += port.readAll();
        const qsizetype end = received.lastIndexOf("\r\n");
        if (end < 0)
            return;
        const qsizetype before = received.lastIndexOf("\r\n", end - 1);
        const qsizetype start = before < 0 ? 0 : before + 2;
        label.setText(
            QString::fromLatin1(received.mid(start, end - start)).replace(QLatin1Char('.'), QLatin1Char(',')));
        received.remove(0, end + 2);
    });
    return app.exec();
}
