#pragma once
// The «Пределы» group kept per meter, by its driver name (our own meter's under ""): each meter is
// judged by the limits typed for it, and they are kept across runs.
#include "alarms/alarm_limits.h"
#include "settings/settings_store.h"

#include <QMap>

namespace kal::window {

class MeterLimits {
public:
    explicit MeterLimits(const QMap<QString, settings::LimitFields> &kept) : kept_(kept) {}

    /// The fields kept for `driver`; empty ones for a meter that has none.
    settings::LimitFields fields(const QString &driver) const { return kept_.value(driver); }
    /// The limits kept for `driver`. Limits kept from before that no longer read are left off rather
    /// than refused at the start.
    alarms::AlarmLimits limits(const QString &driver) const;
    /// Keeps `fields` for `driver` and gives their limits; throws kal::UserError, keeping nothing, when
    /// they do not read.
    alarms::AlarmLimits keep(const QString &driver, const settings::LimitFields &fields);
    const QMap<QString, settings::LimitFields> &all() const { return kept_; }

private:
    QMap<QString, settings::LimitFields> kept_;
};

} // namespace kal::window
