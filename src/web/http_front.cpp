#include "web/http_front.h"

#include "web/chunked_body.h"
#include "web/connection_guard.h"

#include <QAbstractHttpServer>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QMetaEnum>
#include <QTcpSocket>
#include <QWebSocket>

namespace kal::web {

namespace {

QByteArray methodName(QHttpServerRequest::Method method)
{
    if (method == QHttpServerRequest::Method::Unknown)
        return "UNKNOWN";
    return QByteArray(QMetaEnum::fromType<QHttpServerRequest::Method>().valueToKey(static_cast<int>(method))).toUpper();
}

HttpRequest plainRequest(const QHttpServerRequest &request)
{
    HttpRequest plain;
    plain.method = methodName(request.method());
    plain.url = request.url();
    for (const auto &[name, value] : request.headers())
        plain.headers.append(qMakePair(name, value));
    return plain;
}

} // namespace

QByteArray HttpRequest::header(const QByteArray &name) const
{
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

bool HttpRequest::asksWebSocket() const
{
    return header("Upgrade").compare("websocket", Qt::CaseInsensitive) == 0;
}

// Qt HttpServer 6.4 hands an upgrade on to its WebSocket server only when handleRequest() takes
// it without answering; missingHandler() is then called for one it does not take.
class HttpFront::Server : public QAbstractHttpServer {
public:
    Server(HttpFront::Answer answer, HttpFront::Admit admit) : answer_(std::move(answer)), admit_(std::move(admit)) {}

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override
    {
        const HttpRequest plain = plainRequest(request);
        if (plain.asksWebSocket() && admit_(plain)) {
            guard_->carriesWebSocket(socket);
            return true;
        }
        if (plain.asksWebSocket())
            return false; // answered by missingHandler, which 6.4 calls for an upgrade not taken
        respond(plain, request, socket);
        return true;
    }

    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override
    {
        respond(plainRequest(request), request, socket);
    }

private:
    void respond(const HttpRequest &plain, const QHttpServerRequest &request, QTcpSocket *socket)
    {
        HttpResponse response = answer_(plain);
        {
            QHttpServerResponder responder = makeResponder(request, socket);
            responder.writeStatusLine(static_cast<QHttpServerResponder::StatusCode>(response.status));
            for (const auto &[name, value] : response.headers)
                responder.writeHeader(name, value);
            if (response.pieces)
                responder.writeHeader("Transfer-Encoding", "chunked");
            else
                responder.writeHeader("Content-Length", QByteArray::number(response.body.size()));
            responder.writeHeader("Connection", "close");
            responder.writeBody(response.pieces ? QByteArray() : response.body);
        }
        // 6.4's responder writes straight to the socket and leaves it as it is when it goes.
        if (response.pieces)
            new ChunkedBody(socket, std::move(response.pieces));
        else
            socket->disconnectFromHost();
    }

    HttpFront::Answer answer_;
    HttpFront::Admit admit_;
    ConnectionGuard *guard_ = nullptr;

public:
    void serve(ConnectionGuard *guard)
    {
        guard_ = guard;
        bind(guard);
    }
};

HttpFront::HttpFront(Answer answer, Admit admit, QObject *parent)
    : QObject(parent), server_(std::make_unique<Server>(std::move(answer), std::move(admit)))
{
    connect(server_.get(), &QAbstractHttpServer::newWebSocketConnection, this, [this] {
        while (server_->hasPendingWebSocketConnections())
            emit webSocketOpened(server_->nextPendingWebSocketConnection().release());
    });
}

HttpFront::~HttpFront() = default;

void HttpFront::serve(ConnectionGuard *guard)
{
    server_->serve(guard);
}

} // namespace kal::web
