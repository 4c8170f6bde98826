#pragma once
// A plain HTTP client on a real socket, for the page's server in the same thread: the answer is
// awaited with the event loop running.
#include <QByteArray>
#include <QHostAddress>
#include <QJsonObject>
#include <QTcpSocket>

#include <memory>

namespace kal::test {

struct HttpAnswer {
    int status = 0; ///< 0: no answer came
    QByteArray head;
    QByteArray body; ///< a chunked one put together
    bool whole = false; ///< the body came to its end: its length, or a chunked one's last chunk

    /// Header `name`'s value (any case); empty when not sent.
    QByteArray header(const QByteArray &name) const;
    /// The body as a JSON object; empty when it is none.
    QJsonObject json() const;
};

/// "GET `target` HTTP/1.1" with Host 127.0.0.1:`port` and `headers` (each ending in CRLF), as sent.
QByteArray getRequest(quint16 port, const QByteArray &target, const QByteArray &headers = {});

/// Sends `request` as it stands to `port` and reads the answer until the server closes.
HttpAnswer exchange(quint16 port, const QByteArray &request, const QHostAddress &host = QHostAddress::LocalHost);
/// The answer to getRequest(`port`, `target`, `headers`).
HttpAnswer get(quint16 port, const QByteArray &target, const QByteArray &headers = {});
/// The status, head and body of an answer read so far.
HttpAnswer parseAnswer(const QByteArray &bytes);

/// A connection that is opened and then left alone: it sends nothing, or what it is told, and
/// keeps what comes.
class RawConnection {
public:
    explicit RawConnection(quint16 port);
    QTcpSocket &socket() { return *socket_; }
    const QByteArray &received() const { return received_; }
    bool isClosed() const { return socket_->state() == QAbstractSocket::UnconnectedState; }

private:
    std::unique_ptr<QTcpSocket> socket_;
    QByteArray received_;
};

} // namespace kal::test
