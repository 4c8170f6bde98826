// Alarms: the limits kept per meter, the watch over the meter's readings, the banner, the beep and
// the stop of a recording, and the start of one that waits for an alarm or a time.
#include "window/main_window.h"

#include "alarms/alarm_limits.h"
#include "alarms/alarm_watch.h"
#include "alarms/start_condition.h"
#include "sources/meter_choice.h"
#include "text/user_error.h"
#include "window/pages/chart_page.h"
#include "window/pages/header_band.h"
#include "window/pages/limits_page.h"

#include <QApplication>
#include <QTimer>

#include <algorithm>
#include <chrono>

namespace kal::window {

void MainWindow::applyLimits()
{
    const settings::LimitFields fields = limitsPage_->limitFields();
    const alarms::AlarmLimits limits = alarms::parseAlarmLimits(fields.low, fields.high, fields.hold);
    limits_[meters_[meterIndex_].driver] = fields;
    armAlarms(limits);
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
    armAlarms(limits);
}

void MainWindow::armAlarms(const alarms::AlarmLimits &limits)
{
    watch_ = std::make_unique<alarms::AlarmWatch>(limits, clock_.nowNanoseconds(),
                                                  [this](const alarms::AlarmEvent &event) { noteAlarm(event); });
    chartPage_->setAlarmLimits(limits.low, limits.high);
    showAlarm();
    scheduleAlarmTick();
}

void MainWindow::tickAlarms()
{
    const std::int64_t now = clock_.nowNanoseconds();
    watch_->tick(now);
    showAlarm();
    if (state_ == RecordingState::Waiting && trigger_->tick(now))
        beginRecording(trigger_->triggerNs());
    scheduleAlarmTick();
}

// A meter that streams changes nothing a tick judges until its silence would begin or a span runs
// out, so an idle window sleeps until then instead of waking on a fixed beat; a reading in between only
// moves that moment on, and the tick then finds nothing to do and sets itself again.
void MainWindow::scheduleAlarmTick()
{
    const std::int64_t now = clock_.nowNanoseconds();
    std::int64_t due = watch_->nextTickNs();
    // While a recording waits or runs, its start and its samples' marks are judged on the old beat.
    if (state_ != RecordingState::Idle)
        due = std::min(due, now + std::int64_t{AlarmTickMs} * 1'000'000);
    if (due == alarms::AlarmWatch::NoTick) {
        alarmTimer_->stop();
        return;
    }
    alarmTickDueNs_ = due;
    const std::int64_t waitNs = std::max<std::int64_t>(due - now, 0);
    alarmTimer_->start(std::chrono::milliseconds((waitNs + 999'999) / 1'000'000));
}

void MainWindow::keepAlarmTickDue()
{
    if (!alarmTimer_->isActive() || watch_->nextTickNs() < alarmTickDueNs_)
        scheduleAlarmTick();
}

void MainWindow::noteAlarm(const alarms::AlarmEvent &event)
{
    // Begun from the event loop, not from inside the meter's signal that brought the reading.
    if (state_ == RecordingState::Waiting && trigger_->alarmChanged(event))
        QTimer::singleShot(0, this, [this, at = trigger_->triggerNs()] {
            if (state_ == RecordingState::Waiting)
                guard_([this, at] { beginRecording(at); });
        });
    if (event.change != alarms::AlarmChange::Entered)
        return;
    const settings::LimitFields fields = limitsPage_->limitFields();
    if (fields.sound)
        QApplication::beep();
    // Stopped from the event loop, not from inside the meter's signal that brought the reading.
    if (fields.stopRecording && isRecording())
        QTimer::singleShot(0, this, [this] {
            if (isRecording())
                guard_([this] { toggleRecording(); });
        });
}

void MainWindow::showAlarm()
{
    header_->setAlarm(watch_->bannerText());
}

} // namespace kal::window
