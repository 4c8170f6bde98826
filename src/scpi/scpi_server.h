#pragma once
// ScpiServer: the live feed over TCP. Test programs and VISA libraries connect, send SCPI lines
// and read the meter's latest value back; nothing they send reaches the meter or the program.
#include "scpi/command_interpreter.h"
#include "scpi/meter_state.h"

#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QTcpServer>

class QTcpSocket;

namespace kal::scpi {

/// Listens only once listen() is called. Lines end with LF (CR LF is taken too), answers with LF.
/// Each client has its own error queue. A client is closed when it sends a line longer than
/// MaxLineLength bytes or leaves more than MaxPendingOutput bytes of answers unread; the others
/// and the reading go on. Client MaxClients + 1 reads the single line TooManyClientsLine and is
/// closed. Nothing ever waits for a client.
class ScpiServer : public QObject {
    Q_OBJECT
public:
    static constexpr int MaxClients = 8;
    static constexpr qsizetype MaxLineLength = 1024;
    static constexpr qint64 MaxPendingOutput = 64 * 1024;
    static constexpr char TooManyClientsLine[] = "-310,\"Too many clients\"\n";

    /// Answers from what `readout` (never empty) returns at each line.
    explicit ScpiServer(MeterReadout readout, QObject *parent = nullptr);
    ~ScpiServer() override;

    /// Listens on 127.0.0.1 at `port` (0: a free port, see port()).
    bool listen(quint16 port);
    /// Listens on `address` at `port`: another computer reaches the feed only through an address
    /// given here. False when that failed; errorText() says why.
    bool listen(const QHostAddress &address, quint16 port);
    /// The operator's text of the last listen() that failed: «Порт 5025 на адресе 127.0.0.1 уже занят.»
    QString errorText() const;
    /// Stops listening and closes every client.
    void close();

    bool isListening() const;
    /// The address listened on.
    QHostAddress address() const;
    /// The port listened on.
    quint16 port() const;
    /// The clients connected now, refused ones not counted. Every socket, refused ones too, is a
    /// child of the server until it is deleted.
    int clientCount() const;

private:
    struct Client {
        QByteArray input;
        CommandInterpreter interpreter;
    };

    void acceptPending();
    void admit(QTcpSocket *socket);
    static void refuse(QTcpSocket *socket);
    void serve(QTcpSocket *socket);
    bool answerLines(QTcpSocket *socket, Client &client);
    void drop(QTcpSocket *socket);

    MeterReadout readout_;
    QTcpServer server_{this};
    QHash<QTcpSocket *, Client> clients_;
    QString errorText_;
};

} // namespace kal::scpi
