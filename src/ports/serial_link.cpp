#include "ports/serial_link.h"

#include "platform/serial_devices.h"
#include "ports/port_names.h"

#include <QSerialPort>
#include <QTimer>

namespace kal::ports {

struct SerialLink::Impl {
    QSerialPort serial;
    QTimer hangUpTimer;
    QTimer reconnectTimer;
    int portNumber = FirstPortNumber;
    QString chosenDevice; ///< a device path chosen in place of the port number
    OpenFailure failure = OpenFailure::None;
    QString device; ///< the device last opened
    /// While reconnecting, and only then: the news of the device's return, where the system gives it.
    std::unique_ptr<platform::DeviceReturnWatch> returnWatch;
};

namespace {

void applyLineSettings(QSerialPort &serial)
{
    serial.setBaudRate(QSerialPort::Baud9600);
    serial.setDataBits(QSerialPort::Data8);
    serial.setParity(QSerialPort::NoParity);
    serial.setStopBits(QSerialPort::OneStop);
    serial.setFlowControl(QSerialPort::NoFlowControl);
}

// A serial port holds both lines; a pseudo-terminal refuses the calls, which is no reason
// to give up the device.
void raiseModemLines(QSerialPort &serial)
{
    serial.setDataTerminalReady(true);
    serial.setRequestToSend(true);
    serial.clearError();
}

bool openDevice(QSerialPort &serial, const QString &device)
{
    if (device.isEmpty())
        return false;
    serial.setPortName(device);
    applyLineSettings(serial);
    if (!serial.open(QIODevice::ReadWrite))
        return false;
    // qintptr: a descriptor here, a HANDLE on Windows.
    if (!platform::lockDeviceExclusively(qintptr(serial.handle()))) {
        serial.close();
        return false;
    }
    raiseModemLines(serial);
    if (!serial.clear(QSerialPort::AllDirections)) {
        serial.close();
        return false;
    }
    return true;
}

bool meansDeviceGone(QSerialPort::SerialPortError error)
{
    return error == QSerialPort::ResourceError || error == QSerialPort::ReadError || error == QSerialPort::WriteError;
}

} // namespace

SerialLink::SerialLink(QObject *parent) : QObject(parent), d(std::make_unique<Impl>())
{
    // Where a serial port does not always announce bytes as they come, they are looked for on the
    // old 50 ms beat, with the hang-up check.
    const bool announced = platform::receivedBytesAnnounced();
    d->hangUpTimer.setInterval(announced ? HangUpCheckMs : WindowsPollMs);
    d->reconnectTimer.setInterval(ReconnectDelayMs);

    // Received bytes are handed on as they come, so a quiet link does not wake the program; a
    // device that goes away mostly says so through a failed read (errorOccurred below).
    connect(&d->serial, &QSerialPort::readyRead, this, &SerialLink::deliverReceived);
    connect(&d->hangUpTimer, &QTimer::timeout, this, [this, announced] {
        if (!announced)
            deliverReceived();
        if (isOpen() && platform::deviceHungUp(qintptr(d->serial.handle())))
            startReconnecting();
    });
    connect(&d->reconnectTimer, &QTimer::timeout, this, &SerialLink::reopenVanished);
    // Closing the port from inside its own error signal is not safe: leave it to the event loop.
    connect(&d->serial, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError error) {
        if (!meansDeviceGone(error))
            return;
        QTimer::singleShot(0, this, [this] {
            if (meansDeviceGone(d->serial.error()))
                startReconnecting();
        });
    });
}

SerialLink::~SerialLink()
{
    QObject::disconnect(&d->serial, nullptr, this, nullptr);
    close();
}

void SerialLink::setPort(int portNumber)
{
    if (isOpen() || portNumber < FirstPortNumber || portNumber > LastPortNumber)
        return;
    stopReconnecting();
    d->portNumber = portNumber;
    d->chosenDevice.clear();
}

void SerialLink::setReconnectDelay(int milliseconds)
{
    d->reconnectTimer.setInterval(milliseconds);
}

int SerialLink::port() const
{
    return d->chosenDevice.isEmpty() ? d->portNumber : 0;
}

void SerialLink::setDevice(const QString &device)
{
    if (isOpen() || device.isEmpty())
        return;
    stopReconnecting();
    d->chosenDevice = device;
}

QString SerialLink::deviceName() const
{
    return d->chosenDevice.isEmpty() ? deviceNameForPort(d->portNumber) : d->chosenDevice;
}

void SerialLink::open()
{
    if (isOpen())
        return;
    stopReconnecting();
    d->device = deviceName();
    if (!openDevice(d->serial, d->device)) {
        d->failure = classifyOpenFailure(d->device);
        return;
    }
    d->failure = OpenFailure::None;
    d->hangUpTimer.start();
}

OpenFailure SerialLink::openFailure() const
{
    return d->failure;
}

void SerialLink::close()
{
    stopReconnecting();
    if (!isOpen())
        return;
    d->hangUpTimer.stop();
    d->serial.close();
}

bool SerialLink::isOpen() const
{
    return d->serial.isOpen();
}

bool SerialLink::writeByte(quint8 byte)
{
    if (!isOpen())
        return false;
    const char data = static_cast<char>(byte);
    if (d->serial.write(&data, 1) == 1 && d->serial.waitForBytesWritten(OutputTimeoutMs))
        return true;
    // Not accepted in time: drop it rather than let it go out later unannounced.
    if (isOpen())
        d->serial.clear(QSerialPort::Output);
    return false;
}

bool SerialLink::isReconnecting() const
{
    return d->returnWatch != nullptr;
}

void SerialLink::deliverReceived()
{
    const QByteArray received = d->serial.readAll();
    for (qsizetype offset = 0; offset < received.size() && isOpen(); offset += MaxChunkSize)
        emit dataReceived(received.mid(offset, MaxChunkSize));
}

void SerialLink::startReconnecting()
{
    if (!isOpen())
        return;
    d->hangUpTimer.stop();
    d->serial.close();
    d->serial.clearError();
    // The timer looks besides the watch: for a return the system does not tell (Windows), and
    // for a device that never left its name (a read that failed while it stayed plugged in).
    d->returnWatch = std::make_unique<platform::DeviceReturnWatch>(d->device, [this] { reopenVanished(); });
    d->reconnectTimer.start();
}

void SerialLink::reopenVanished()
{
    if (!openDevice(d->serial, d->device))
        return;
    stopReconnecting();
    d->hangUpTimer.start();
    emit reconnected();
}

void SerialLink::stopReconnecting()
{
    d->reconnectTimer.stop();
    d->returnWatch.reset();
}

} // namespace kal::ports
