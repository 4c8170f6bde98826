#include "window/meter_limits.h"

#include "text/user_error.h"

namespace kal::window {

alarms::AlarmLimits MeterLimits::limits(const QString &driver) const
{
    const settings::LimitFields kept = fields(driver);
    try {
        return alarms::parseAlarmLimits(kept.low, kept.high, kept.hold);
    } catch (const UserError &) {
        return {};
    }
}

alarms::AlarmLimits MeterLimits::keep(const QString &driver, const settings::LimitFields &fields)
{
    const alarms::AlarmLimits limits = alarms::parseAlarmLimits(fields.low, fields.high, fields.hold);
    kept_[driver] = fields;
    return limits;
}

} // namespace kal::window
