#include "sources/sigrok_meter.h"

#include "ports/open_failure.h"
#include "ports/port_names.h"
#include "sigrok/quantity_text.h"
#include "sigrok/sigrok_device.h"

namespace kal::sources {
namespace {

// The port box offers "COM1" … "COM4"; a driver wants the device behind them.
QString driverPort(const QString &port)
{
    if (const int number = link::comPortNumber(port))
        return link::deviceNameForPort(number);
    return port;
}

} // namespace

SigrokMeter::SigrokMeter(const QString &driver, const QString &model, bool serial, QObject *parent)
    : MeterSource(parent), driver_(driver), model_(model), serial_(serial)
{}

SigrokMeter::~SigrokMeter()
{
    shutdown();
}

bool SigrokMeter::open(const QString &port, const QString &lineSettings)
{
    close();
    failure_.clear();
    port_ = serial_ ? driverPort(port.trimmed()) : QString();
    // A device path is checked as our own meter's port is, so that a busy, missing or refused
    // device gets the same words; anything else (tcp-raw/…) goes to the driver as it stands.
    if (serial_ && port_.startsWith(QLatin1Char('/'))) {
        const link::OpenFailure failure = link::probeSerialDevice(port_);
        if (failure != link::OpenFailure::None) {
            failure_ = link::openFailureMessage(failure, port.trimmed());
            return false;
        }
    }
    device_ = new sigrok::SigrokDevice(this);
    connect(device_, &sigrok::SigrokDevice::reading, this, &SigrokMeter::show);
    connect(device_, &sigrok::SigrokDevice::opened, this, [this] {
        open_ = true;
        if (everOpened_)
            emit reconnected();
        everOpened_ = true;
    });
    connect(device_, &sigrok::SigrokDevice::silent, this, [this] { open_ = false; });
    connect(device_, &sigrok::SigrokDevice::notFound, this, [this] { emit failed(notFoundText()); });
    connect(device_, &sigrok::SigrokDevice::failed, this, &MeterSource::failed);
    // Line settings belong to a serial connection; other drivers would refuse them.
    device_->start(driver_, port_, serial_ ? lineSettings.trimmed() : QString());
    return true;
}

QString SigrokMeter::openFailureText(const QString &) const
{
    return failure_;
}

QString SigrokMeter::notFoundText() const
{
    if (port_.isEmpty())
        return QStringLiteral("Прибор %1 не найден.").arg(model_);
    return QStringLiteral("Прибор %1 не найден на порту %2.").arg(model_, port_);
}

// The thread is told to stop and left to end by itself: a scan in progress never holds up the window.
void SigrokMeter::close()
{
    if (!device_)
        return;
    sigrok::SigrokDevice *device = device_;
    device_ = nullptr;
    open_ = false;
    everOpened_ = false;
    device->disconnect(this);
    device->setParent(nullptr);
    connect(device, &sigrok::SigrokDevice::stopped, device, &QObject::deleteLater);
    device->stop();
}

bool SigrokMeter::isOpen() const
{
    return open_;
}

bool SigrokMeter::isReconnecting() const
{
    return device_ && everOpened_ && !open_;
}

void SigrokMeter::shutdown()
{
    if (!device_)
        return;
    // At the end nothing may run on: the device's destructor waits for its thread.
    delete device_;
    device_ = nullptr;
    open_ = false;
}

void SigrokMeter::show(const sigrok::Reading &reading)
{
    emit dataArrived();
    const sigrok::DisplayValue shown = sigrok::displayValue(reading);
    if (shown.heading != heading_) {
        heading_ = shown.heading;
        emit headingChanged(heading_, dialCaptionOfHeading(heading_));
    }
    const QString modes = sigrok::modeText(reading.mqflags);
    if (modes != modes_) {
        modes_ = modes;
        emit modeChanged(modes_);
    }
    if (reading.overload) {
        emit overloaded();
        return;
    }
    value_ = shown.value;
    emit readingChanged(shown.value, shown.text);
}

} // namespace kal::sources
