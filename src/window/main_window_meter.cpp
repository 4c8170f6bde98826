// The meter: which one is read, its port, its lamp, its heading and readings, and its commands.
#include "window/main_window.h"

#include "mqtt/mqtt_publisher.h"
#include "ports/port_entries.h"
#include "ports/port_names.h"
#include "scpi/live_feed.h"
#include "session/recording_session.h"
#include "sources/meter_choice.h"
#include "sources/own_meter.h"
#include "text/reading_texts.h"
#include "window/dialogs.h"
#include "window/pages/header_band.h"
#include "window/pages/instrument_page.h"
#include "window/pages/settings_page.h"

#include <QCoreApplication>
#include <QTimer>

namespace kal::window {

void MainWindow::useMeter(int index)
{
    if (meter_) {
        meter_->close();
        meter_.reset();
    }
    meterIndex_ = index;
    settings_->selectMeter(index);
    meter_ = sources::makeMeterSource(meters_[index]);
    settings_->setCommandsAvailable(
        meter_->takesCommands(),
        QCoreApplication::translate("kal::window::MainWindow",
                                    "Команды режимов и перезапуск есть только у мультиметра в удалённом режиме"));
    settings_->setMeterCommands(meter_->commands());
    header_->setModes({});
    header_->setModelName(meter_->modelName());
    feed_->follow(meter_.get(), sources::meterName(meters_[index]));
    session_->setMeters({meter_.get()});
    connectMeter();
    showMeterLimits();
}

void MainWindow::connectMeter()
{
    sources::MeterSource *meter = meter_.get();
    connect(meter, &sources::MeterSource::dataArrived, this, &MainWindow::noteMeterAlive);
    connect(meter, &sources::MeterSource::quantityChanged, this, [this](const measure::Reading &reading) {
        header_->setHeading(text::headingText(reading));
        instruments_->setDialCaption(text::dialCaptionText(reading));
    });
    connect(meter, &sources::MeterSource::readingArrived, this, &MainWindow::showReading);
    connect(meter, &sources::MeterSource::modelNameChanged, header_, &HeaderBand::setModelName);
    // A meter not found is told as a port that cannot be opened; a driver's failure as an error.
    connect(meter, &sources::MeterSource::notFound, this,
            [this](const QString &text) { dialogs_.message(this, text); });
    connect(meter, &sources::MeterSource::failed, this, [this](const QString &text) { dialogs_.errorBox(this, text); });
    // Our meter's reader sleeps until something a parse step reads has changed.
    if (auto *own = qobject_cast<sources::OwnMeter *>(meter)) {
        connect(instruments_, &InstrumentPage::rangeChosen, own, &sources::OwnMeter::requestStep);
        connect(instruments_, &InstrumentPage::autoRangeToggled, own, &sources::OwnMeter::requestStep);
    }
}

meter::LiveReading &MainWindow::liveReading()
{
    return dynamic_cast<sources::OwnMeter &>(*meter_).liveReading();
}

ports::SerialLink &MainWindow::serialLink()
{
    return dynamic_cast<sources::OwnMeter &>(*meter_).link();
}

void MainWindow::noteMeterAlive()
{
    silenceTimer_->stop();
    header_->setLinkAlive(true);
    silenceTimer_->start();
}

void MainWindow::markLinkSilent()
{
    header_->setLinkAlive(false);
}

void MainWindow::chooseMeter(int index)
{
    if (index < 0 || index >= meters_.size() || index == meterIndex_)
        return;
    useMeter(index);
    openMeter(meterPort_, meterPort_, openedPort_);
}

void MainWindow::applyLineSettings(const QString &)
{
    openMeter(meterPort_, meterPort_, openedPort_);
}

void MainWindow::applyScpiPort(int port)
{
    if (const QString fault = feed_->listen(scpiAddress_, static_cast<quint16>(port)); !fault.isEmpty())
        dialogs_.message(this, fault);
}

void MainWindow::choosePort(int index)
{
    settings_->showPortEntry(index);
    const ports::PortEntry entry = settings_->portEntry(index);
    const QString port = index >= 0 && index <= 3 ? ports::comPortName(index + 1) : entry.device;
    openMeter(port, entry.text, ports::portToRemember(entry));
}

void MainWindow::openDevicePath(const QString &path)
{
    if (meter_->isOpen() && meter_->connection() == path)
        return;
    settings_->showDevicePath(path);
    openMeter(path, path, path);
}

void MainWindow::openStartPort(const QString &port)
{
    if (const int number = ports::comPortNumber(port))
        settings_->selectPort(number - 1);
    else
        settings_->showDevicePath(port);
    openMeter(port, port, port);
}

void MainWindow::openMeter(const QString &port, const QString &name, const QString &remembered)
{
    if (!port.isEmpty())
        meterPort_ = port;
    if (meter_->open(port, settings_->lineSettings()))
        openedPort_ = remembered;
    else
        dialogs_.message(this, meter_->openFailureText(name));
}

void MainWindow::showReading(const measure::Reading &reading)
{
    header_->setReading(text::shownValueText(reading));
    header_->setModes(text::flagsText(reading.flags));
    if (reading.overload) {
        instruments_->showOverload();
        return;
    }
    instruments_->showReading(reading.value, text::shownValueText(reading));
    if (publisher_)
        publisher_->publishReading(brokerName_, mqtt::valueOf(reading.value, reading), clock_.nowNanoseconds());
}

void MainWindow::runCommand(int index)
{
    const QVector<sources::MeterCommand> commands = meter_->commands();
    if (index < 0 || index >= commands.size())
        return;
    meter_->sendCommand(index);
    if (!commands[index].notice.isEmpty())
        dialogs_.message(this, commands[index].notice);
}

} // namespace kal::window
