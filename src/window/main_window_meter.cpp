// The meter read: the session, the outlets and the limits follow the one chosen.
#include "window/main_window.h"

#include "session/recording_session.h"
#include "sources/own_meter.h"
#include "window/dialogs.h"
#include "recorder/recorder.h"
#include "sources/meter_choice.h"
#include "window/meter_panel.h"
#include "window/pages/page_tabs.h"
#include "window/pages/settings/outputs_group.h"
#include "window/pages/settings_page.h"

#include <QSysInfo>

namespace kal::window {

void MainWindow::followMeter(sources::MeterSource &meter)
{
    const sources::MeterChoice &choice = panel_->chosen().choice();
    recorder_->setMeters({{&meter, sources::meterName(choice), choice.title}});
    showMeterLimits();
}

sources::MeterSource &MainWindow::meter()
{
    return panel_->chosen().source();
}

meter::LiveReading &MainWindow::liveReading()
{
    return dynamic_cast<sources::OwnMeter &>(panel_->chosen().source()).liveReading();
}

ports::SerialLink &MainWindow::serialLink()
{
    return dynamic_cast<sources::OwnMeter &>(panel_->chosen().source()).link();
}

void MainWindow::applyScpiPort(int port)
{
    if (const QString fault = recorder_->listenScpi(scpiAddress_, static_cast<quint16>(port)); !fault.isEmpty())
        dialogs_.message(this, fault);
}

void MainWindow::applyWebPort(int port)
{
    QString fault;
    if (port == 0)
        recorder_->closeWeb();
    else
        fault = recorder_->listenWebAt(web::WebAddress{webAddress_, static_cast<quint16>(port)}, webKey_);
    pages_->settings()->outputs()->setWebAddress(recorder_->webPageAddress());
    if (!fault.isEmpty())
        dialogs_.message(this, fault);
}

// The broker knows this window by its profile, or by the machine's name when it has none.
void MainWindow::useBroker(const QString &address)
{
    const QString name = profile_.isEmpty() ? QSysInfo::machineHostName() : profile_;
    recorder_->useBroker(address, [name](std::size_t) { return name; });
}

} // namespace kal::window
