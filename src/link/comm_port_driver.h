#pragma once
// TCommPortDriver: the serial link to the meter over QSerialPort.
// 9600 8N1, no flow control, raw, exclusive; DTR and RTS raised where the device has them.
#include <QObject>
#include <QString>

class QSerialPort;
class QTimer;

namespace kal::link {

class TCommPortDriver : public QObject {
    Q_OBJECT
public:
    static constexpr int InBufSize = 4096;
    static constexpr int PollingDelayMs = 50;
    static constexpr int OutputTimeoutMs = 500;

    explicit TCommPortDriver(QObject *parent = nullptr);
    ~TCommPortDriver() override;

    /// Port number 1..4; ignored while open.
    void setPort(int portNumber);
    int port() const;
    QString PortName() const;

    void OpenPort();       ///< does nothing if open; failure leaves it closed
    void ClosePort();      ///< does nothing if closed
    bool IsPortOpen() const;
    /// False when closed or when the byte was not accepted within 500 ms.
    bool WritePortByte(quint8 byte);

signals:
    /// Chunks of 1..4096 bytes, in order, on the owning (UI) thread, never while closed.
    void OnReceiveData(const QByteArray &chunk);

private:
    struct Impl;
    Impl *d;
};

} // namespace kal::link
