#pragma once
// ChunkedBody: sends a body made in pieces as the connection takes them, so that a download of a long
// recording neither holds the recording up while it is made nor waits in memory for a slow client.
#include "web/http_front.h"

#include <QObject>

class QTcpSocket;

namespace kal::web {

/// A child of the socket it writes to: it goes with the socket (a client gone, an idle connection
/// closed, the server closed), and the pieces' maker with it. At most about QueuedBytes wait in the
/// socket at any time; the next piece is made when they have gone out.
class ChunkedBody : public QObject {
public:
    static constexpr qsizetype PieceBytes = 64 * 1024;
    static constexpr qint64 QueuedBytes = 256 * 1024;

    /// Starts at the next turn of the event loop, after the head the caller wrote.
    ChunkedBody(QTcpSocket *socket, BodyPieces pieces);

private:
    void fill();
    void finish(Piece how);

    QTcpSocket *socket_;
    BodyPieces pieces_;
    QByteArray piece_;
};

} // namespace kal::web
