#include "web/chunked_body.h"

#include <QTcpSocket>
#include <QTimer>

namespace kal::web {

ChunkedBody::ChunkedBody(QTcpSocket *socket, BodyPieces pieces)
    : QObject(socket), socket_(socket), pieces_(std::move(pieces))
{
    connect(socket, &QTcpSocket::bytesWritten, this, &ChunkedBody::fill);
    QTimer::singleShot(0, this, &ChunkedBody::fill);
}

void ChunkedBody::fill()
{
    if (!pieces_ || socket_->state() != QAbstractSocket::ConnectedState)
        return;
    while (socket_->bytesToWrite() < QueuedBytes) {
        piece_.truncate(0);
        const Piece how = pieces_(piece_, PieceBytes);
        if (!piece_.isEmpty()) {
            socket_->write(QByteArray::number(piece_.size(), 16) + "\r\n");
            socket_->write(piece_);
            socket_->write("\r\n");
        }
        if (how != Piece::More) {
            finish(how);
            return;
        }
    }
}

void ChunkedBody::finish(Piece how)
{
    pieces_ = nullptr;
    // Without the last chunk the client sees a body cut short, not a whole one.
    if (how == Piece::Done)
        socket_->write("0\r\n\r\n");
    socket_->disconnectFromHost();
}

} // namespace kal::web
