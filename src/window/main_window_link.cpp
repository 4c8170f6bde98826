// The serial link: received data, the link lamp, the port choice and the meter's commands.
#include "window/main_window.h"

#include "meter/live_reading.h"
#include "ports/open_failure.h"
#include "ports/serial_link.h"
#include "window/dialogs.h"
#include "window/pages/header_band.h"
#include "window/pages/settings_page.h"

#include <QTimer>

namespace kal::app {

void MainWindow::receive(const QByteArray &chunk)
{
    silenceTimer_->stop();
    header_->setLinkAlive(true);
    silenceTimer_->start();
    reading_->receive(chunk);
}

void MainWindow::markLinkSilent()
{
    header_->setLinkAlive(false);
}

void MainWindow::choosePort(int index)
{
    settings_->showPortEntry(index);
    if (link_->isOpen())
        link_->close();
    const link::PortEntry entry = settings_->portEntry(index);
    if (index >= 0 && index <= 3)
        link_->setPort(index + 1);
    else if (!entry.device.isEmpty())
        link_->setDevice(entry.device);
    openLink(entry.text, link::portToRemember(entry));
}

void MainWindow::openDevicePath(const QString &path)
{
    if (link_->isOpen() && link_->deviceName() == path)
        return;
    settings_->showDevicePath(path);
    if (link_->isOpen())
        link_->close();
    link_->setDevice(path);
    openLink(path, path);
}

void MainWindow::openLink(const QString &name, const QString &remembered)
{
    if (!link_->isOpen())
        link_->open();
    if (link_->isOpen())
        openedPort_ = remembered;
    else
        dialogs_.message(this, link::openFailureMessage(link_->openFailure(), name));
}

void MainWindow::sendMode(quint8 command)
{
    if (!link_->isOpen())
        return;
    link_->writeByte(command);
    link_->writeByte(13);
}

void MainWindow::restartMeter()
{
    reading_->suspend();
    if (link_->isOpen()) {
        for (const quint8 byte : {quint8('4'), quint8('7'), quint8(13)})
            link_->writeByte(byte);
    }
    reading_->resume();
    dialogs_.message(this, QStringLiteral("После перезапуска мультиметра\rнеобходимо заново его активировать!!!"));
}

} // namespace kal::app
