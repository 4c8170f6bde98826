// The meter: which one is read, its port, its lamp, its heading and readings, and its commands.
#include "window/main_window.h"

#include "ports/port_entries.h"
#include "ports/port_names.h"
#include "window/live_outlets.h"
#include "session/recording_session.h"
#include "sources/meter_choice.h"
#include "sources/own_meter.h"
#include "text/reading_texts.h"
#include "window/dialogs.h"
#include "window/pages/page_tabs.h"
#include "window/pages/header_band.h"
#include "window/pages/instrument_page.h"
#include "window/pages/settings_page.h"

#include <QCoreApplication>
#include <QTimer>

namespace kal::window {

void MainWindow::useMeter(int index)
{
    sources::MeterSource &meter = meter_.choose(index);
    pages_->settings()->selectMeter(index);
    pages_->settings()->setCommandsAvailable(
        meter_.source().takesCommands(),
        QCoreApplication::translate("kal::window::MainWindow",
                                    "Команды режимов и перезапуск есть только у мультиметра в удалённом режиме"));
    pages_->settings()->setMeterCommands(meter_.source().commands());
    header_->setModes({});
    header_->setModelName(meter_.source().modelName());
    outlets_->follow(&meter, sources::meterName(meter_.choice()));
    session_->setMeters({&meter});
    connectMeter(meter);
    showMeterLimits();
}

void MainWindow::connectMeter(sources::MeterSource &source)
{
    sources::MeterSource *meter = &source;
    connect(meter, &sources::MeterSource::dataArrived, header_, &HeaderBand::noteLinkAlive);
    connect(meter, &sources::MeterSource::quantityChanged, this, [this](const measure::Reading &reading) {
        header_->setHeading(text::headingText(reading));
        pages_->instruments()->setDialCaption(text::dialCaptionText(reading));
    });
    connect(meter, &sources::MeterSource::readingArrived, this, &MainWindow::showReading);
    connect(meter, &sources::MeterSource::modelNameChanged, header_, &HeaderBand::setModelName);
    // A meter not found is told as a port that cannot be opened; a driver's failure as an error.
    connect(meter, &sources::MeterSource::notFound, this,
            [this](const QString &text) { dialogs_.message(this, text); });
    connect(meter, &sources::MeterSource::failed, this, [this](const QString &text) { dialogs_.errorBox(this, text); });
    // Our meter's reader sleeps until something a parse step reads has changed.
    if (auto *own = qobject_cast<sources::OwnMeter *>(meter)) {
        connect(pages_->instruments(), &InstrumentPage::rangeChosen, own, &sources::OwnMeter::requestStep);
        connect(pages_->instruments(), &InstrumentPage::autoRangeToggled, own, &sources::OwnMeter::requestStep);
    }
}

meter::LiveReading &MainWindow::liveReading()
{
    return dynamic_cast<sources::OwnMeter &>(meter_.source()).liveReading();
}

ports::SerialLink &MainWindow::serialLink()
{
    return dynamic_cast<sources::OwnMeter &>(meter_.source()).link();
}

void MainWindow::chooseMeter(int index)
{
    if (index < 0 || index >= meter_.choices().size() || index == meter_.index())
        return;
    useMeter(index);
    applyLineSettings();
}

void MainWindow::applyLineSettings()
{
    if (const QString fault = meter_.reopen(pages_->settings()->lineSettings()); !fault.isEmpty())
        dialogs_.message(this, fault);
}

void MainWindow::applyScpiPort(int port)
{
    if (const QString fault = outlets_->listen(port); !fault.isEmpty())
        dialogs_.message(this, fault);
}

void MainWindow::choosePort(int index)
{
    pages_->settings()->showPortEntry(index);
    const ports::PortEntry entry = pages_->settings()->portEntry(index);
    const QString port = index >= 0 && index <= 3 ? ports::comPortName(index + 1) : entry.device;
    openMeter(port, entry.text, ports::portToRemember(entry));
}

void MainWindow::openDevicePath(const QString &path)
{
    if (meter_.source().isOpen() && meter_.source().connection() == path)
        return;
    pages_->settings()->showDevicePath(path);
    openMeter(path, path, path);
}

void MainWindow::openStartPort(const QString &port)
{
    if (const int number = ports::comPortNumber(port))
        pages_->settings()->selectPort(number - 1);
    else
        pages_->settings()->showDevicePath(port);
    openMeter(port, port, port);
}

void MainWindow::openMeter(const QString &port, const QString &name, const QString &remembered)
{
    if (const QString fault = meter_.open(port, name, remembered, pages_->settings()->lineSettings());
        !fault.isEmpty())
        dialogs_.message(this, fault);
}

void MainWindow::showReading(const measure::Reading &reading)
{
    header_->setReading(text::shownValueText(reading));
    header_->setModes(text::flagsText(reading.flags));
    if (reading.overload) {
        pages_->instruments()->showOverload();
        return;
    }
    pages_->instruments()->showReading(reading.value, text::shownValueText(reading));
}

void MainWindow::runCommand(int index)
{
    const QVector<sources::MeterCommand> commands = meter_.source().commands();
    if (index < 0 || index >= commands.size())
        return;
    meter_.source().sendCommand(index);
    if (!commands[index].notice.isEmpty())
        dialogs_.message(this, commands[index].notice);
}

} // namespace kal::window
