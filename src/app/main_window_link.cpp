// The serial link: received data, the link lamp, the port choice and the meter's commands.
#include "app/main_window.h"

#include "app/dialogs.h"
#include "app/live_reading.h"
#include "app/pages/header_band.h"
#include "app/pages/settings_page.h"
#include "link/serial_link.h"

#include <QTimer>

namespace kal::app {

// Each chunk turns the link lamp on and restarts the silence timer, so markLinkSilent runs only
// after a whole timer period with no data; the chunk then goes to the live reading.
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
    // Box entries 0..3 map to port numbers 1..4, e.g. index 2 opens port 3.
    if (index >= 0 && index <= 3)
        link_->setPort(index + 1);
    if (!link_->isOpen())
        link_->open();
    if (!link_->isOpen())
        reportClosedPort(settings_->portEntry(index));
}

void MainWindow::sendMode(quint8 command)
{
    if (!link_->isOpen())
        return;
    link_->writeByte(command);
    // Every command byte is followed by a carriage return (13).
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
