#pragma once
// When a waiting recording starts: «Старт: сразу / при выходе за предел / в заданное время».
#include "alarms/alarm_condition.h"

#include <QDateTime>
#include <QString>
#include <QTime>

#include <cstdint>
#include <optional>

namespace kal::alarms {

enum class StartMode : std::uint8_t {
    Immediately, ///< «сразу»
    OnAlarm,     ///< «при выходе за предел»: the first `low` or `high` to begin
    AtTime,      ///< «в заданное время»: the next time the wall clock shows the set чч:мм
};

/// The choice's text after «Старт:».
QString startModeText(StartMode mode);

/// The start as chosen; the time counts only for AtTime.
struct StartCondition {
    StartMode mode = StartMode::Immediately;
    QTime time;
};

/// The time from «чч:мм» (00:00 to 23:59; one-digit hours allowed, blanks around ignored).
/// Throws kal::UserError with a Russian text naming the field otherwise.
QTime parseStartTime(const QString &text);
/// The start from the choice and the time field's text, which is read only for AtTime.
StartCondition parseStartCondition(StartMode mode, const QString &timeText);
/// Milliseconds from nowLocal until the wall clock next shows `start`: today when it is still to come
/// (or is now), otherwise tomorrow. Daylight-saving changes count as the wall clock sees them.
std::int64_t millisecondsUntil(QTime start, const QDateTime &nowLocal);

/// Says when a waiting recording starts. Times are of the monotonic clock the alarm watch is fed with.
class TriggerWatch {
public:
    /// Waits from armedNs, when the wall clock showed armedLocal; Immediately has triggered already.
    TriggerWatch(const StartCondition &condition, std::int64_t armedNs, const QDateTime &armedLocal);

    /// An alarm change; for OnAlarm the first `low` or `high` to begin starts the recording.
    /// True when this call triggered it.
    bool alarmChanged(const AlarmEvent &event);
    /// Time has passed to ns; for AtTime the set time starts the recording. True when this call triggered it.
    bool tick(std::int64_t ns);

    bool isTriggered() const { return triggerNs_.has_value(); }
    /// When the start was due (not when it was noticed); only once triggered.
    std::int64_t triggerNs() const { return *triggerNs_; }

private:
    bool trigger(std::int64_t ns);

    StartMode mode_;
    std::int64_t dueNs_ = 0;
    std::optional<std::int64_t> triggerNs_;
};

} // namespace kal::alarms
