#pragma once
// HttpFront: the HTTP server the page is served by, and the WebSockets it hands on. The one place
// that calls Qt HttpServer, whose interface changed in Qt 6.5 and 6.8: the rest of the page sees
// plain requests and answers.
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QUrl>

#include <functional>
#include <memory>

class QWebSocket;

namespace kal::web {

class ConnectionGuard;

using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

struct HttpRequest {
    QByteArray method; ///< "GET", "POST" …; "UNKNOWN" for one the server does not know
    QUrl url;
    HttpHeaders headers;

    /// The value of header `name` (any case); empty when not sent.
    QByteArray header(const QByteArray &name) const;
    /// Whether it asks to become a WebSocket.
    bool asksWebSocket() const;
};

/// How the making of a body in pieces goes on.
enum class Piece { More, Done, Cut };

/// Makes a body piece by piece: appends about `bytes` more to `out`. Cut when it cannot be finished
/// (what it is made from began again): the connection then closes without the body's end, so that the
/// client knows it did not get all of it.
using BodyPieces = std::function<Piece(QByteArray &out, qsizetype bytes)>;

struct HttpResponse {
    int status = 200;
    HttpHeaders headers; ///< Content-Length or Transfer-Encoding, and Connection, are added
    QByteArray body;
    /// Set for a body too large to make at once: it is made as the connection takes it and sent
    /// chunked, in place of `body`.
    BodyPieces pieces;

    void addHeader(const QByteArray &name, const QByteArray &value) { headers.append(qMakePair(name, value)); }
};

/// Each connection carries one request: it is closed once answered, so that every request head
/// passes the guard in front. A request that asks to become a WebSocket and is admitted stays open
/// as one; one not admitted is answered as any other request.
class HttpFront : public QObject {
    Q_OBJECT
public:
    using Answer = std::function<HttpResponse(const HttpRequest &)>;
    using Admit = std::function<bool(const HttpRequest &)>;

    HttpFront(Answer answer, Admit admit, QObject *parent = nullptr);
    ~HttpFront() override;

    /// Serves what `guard`, listening, passes on; the front takes it over.
    void serve(ConnectionGuard *guard);

signals:
    /// A WebSocket was opened; the receiver takes it over.
    void webSocketOpened(QWebSocket *socket);

private:
    class Server;
    std::unique_ptr<Server> server_;
};

} // namespace kal::web
