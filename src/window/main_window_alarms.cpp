// Alarms: the limits kept per meter, the banner, the beep, and the stop of the recordings started together.
#include "window/main_window.h"

#include "alarms/alarm_limits.h"
#include "session/recording_session.h"
#include "sources/meter_choice.h"
#include "text/user_error.h"
#include "window/pages/chart_page.h"
#include "window/pages/header_band.h"
#include "window/pages/limits_page.h"

#include <QApplication>

namespace kal::window {

void MainWindow::applyLimits()
{
    const settings::LimitFields fields = limitsPage_->limitFields();
    const alarms::AlarmLimits limits = alarms::parseAlarmLimits(fields.low, fields.high, fields.hold);
    limits_[meters_[meterIndex_].driver] = fields;
    armAlarms(limits, fields.stopRecording);
}

// Limits kept from before that no longer read are left off rather than refused at the start.
void MainWindow::showMeterLimits()
{
    const settings::LimitFields fields = limits_.value(meters_[meterIndex_].driver);
    limitsPage_->showLimitFields(fields);
    alarms::AlarmLimits limits;
    try {
        limits = alarms::parseAlarmLimits(fields.low, fields.high, fields.hold);
    } catch (const UserError &) {
    }
    armAlarms(limits, fields.stopRecording);
}

void MainWindow::armAlarms(const alarms::AlarmLimits &limits, bool stopRecording)
{
    session_->setLimits(limits);
    session_->setStopOnAlarm(stopRecording);
    chartPage_->setAlarmLimits(limits.low, limits.high);
    header_->setAlarm(session_->bannerText());
}

void MainWindow::noteAlarm(const alarms::AlarmEvent &event)
{
    header_->setAlarm(session_->bannerText());
    if (event.change == alarms::AlarmChange::Entered && limitsPage_->limitFields().sound)
        QApplication::beep();
}

} // namespace kal::window
