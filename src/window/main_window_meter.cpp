// The meter read: the session, the outlets and the limits follow the one chosen.
#include "window/main_window.h"

#include "session/recording_session.h"
#include "sources/own_meter.h"
#include "window/dialogs.h"
#include "window/live_outlets.h"
#include "window/meter_panel.h"

namespace kal::window {

void MainWindow::followMeter(sources::MeterSource &meter)
{
    outlets_->follow(&meter, sources::meterName(panel_->chosen().choice()));
    session_->setMeters({&meter});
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
    if (const QString fault = outlets_->listen(port); !fault.isEmpty())
        dialogs_.message(this, fault);
}

} // namespace kal::window
