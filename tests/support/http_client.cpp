#include "support/http_client.h"

#include <QJsonDocument>
#include <QTest>

namespace kal::test {

QByteArray HttpAnswer::header(const QByteArray &name) const
{
    for (const QByteArray &line : head.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0 && line.left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return line.mid(colon + 1).trimmed();
    }
    return {};
}

namespace {

// The chunks of `bytes` put together into `answer`'s body; whole once the last (empty) chunk came.
void readChunks(HttpAnswer &answer, const QByteArray &bytes)
{
    for (qsizetype at = 0;;) {
        const qsizetype lineEnd = bytes.indexOf("\r\n", at);
        bool ok = false;
        const qsizetype size = lineEnd < 0 ? 0 : bytes.mid(at, lineEnd - at).toLongLong(&ok, 16);
        if (!ok || size < 0 || bytes.size() < lineEnd + 2 + size + 2)
            return;
        if (size == 0) {
            answer.whole = true;
            return;
        }
        answer.body += bytes.mid(lineEnd + 2, size);
        at = lineEnd + 2 + size + 2;
    }
}

} // namespace

QJsonObject HttpAnswer::json() const
{
    return QJsonDocument::fromJson(body).object();
}

HttpAnswer parseAnswer(const QByteArray &bytes)
{
    HttpAnswer answer;
    const qsizetype end = bytes.indexOf("\r\n\r\n");
    if (!bytes.startsWith("HTTP/1.") || end < 0)
        return answer;
    answer.status = bytes.mid(9, 3).toInt();
    answer.head = bytes.left(end);
    if (answer.header("Transfer-Encoding").compare("chunked", Qt::CaseInsensitive) == 0) {
        readChunks(answer, bytes.mid(end + 4));
    } else {
        answer.body = bytes.mid(end + 4);
        answer.whole = answer.body.size() == answer.header("Content-Length").toLongLong();
    }
    return answer;
}

HttpAnswer exchange(quint16 port, const QByteArray &request, const QHostAddress &host)
{
    QTcpSocket socket;
    QByteArray received;
    QObject::connect(&socket, &QTcpSocket::connected, &socket, [&] { socket.write(request); });
    QObject::connect(&socket, &QTcpSocket::readyRead, &socket, [&] { received += socket.readAll(); });
    socket.connectToHost(host, port);
    // What came is the answer, whole or not: the caller's comparison tells.
    if (!QTest::qWaitFor([&] { return socket.state() == QAbstractSocket::UnconnectedState; }, 20'000))
        qWarning("the server did not close the connection within 20 s");
    received += socket.readAll();
    return parseAnswer(received);
}

QByteArray getRequest(quint16 port, const QByteArray &target, const QByteArray &headers)
{
    return "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(port) + "\r\n" + headers + "\r\n";
}

HttpAnswer get(quint16 port, const QByteArray &target, const QByteArray &headers)
{
    return exchange(port, getRequest(port, target, headers));
}

RawConnection::RawConnection(quint16 port) : socket_(std::make_unique<QTcpSocket>())
{
    QObject::connect(socket_.get(), &QTcpSocket::readyRead, socket_.get(), [this] { received_ += socket_->readAll(); });
    socket_->connectToHost(QHostAddress::LocalHost, port);
}

} // namespace kal::test
