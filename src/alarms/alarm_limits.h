#pragma once
// The alarm limits as a person types them: «Нижний предел», «Верхний предел», «Дольше, с».
#include <QString>

#include <optional>

namespace kal::alarms {

/// Limits in the heading's unit; a limit left empty is off.
struct AlarmLimits {
    std::optional<double> low;  ///< «Нижний предел»: readings below it are `low`
    std::optional<double> high; ///< «Верхний предел»: readings above it are `high`
    double holdSeconds = 0;     ///< «Дольше, с»: how long a reading stays outside before it counts

    /// Whether any limit is set, so that readings need judging at all.
    bool armed() const { return low.has_value() || high.has_value(); }
};

/// The limits from the three fields' texts (decimal comma or point; empty limit = off, empty duration = 0).
/// Throws kal::UserError with a Russian text naming the field when a limit is not a number, when the low
/// limit is not below the high one, or when the duration is not a number, negative or longer than a day.
AlarmLimits parseAlarmLimits(const QString &lowText, const QString &highText, const QString &holdText);

} // namespace kal::alarms
