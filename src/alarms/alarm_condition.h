#pragma once
// The conditions an alarm watch tracks, their changes, and the words the banner and the CSV use for them.
#include "store/sample_marks.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace kal::alarms {

/// What can hold during a recording. The values index bit masks and tables; the banner's priority is
/// bannerPriority, not this order.
enum class AlarmCondition : std::uint8_t {
    Low,      ///< the reading is below the low limit
    High,     ///< the reading is above the high limit
    Overload, ///< the meter reports an overload
    Silent,   ///< no reading for SilenceSeconds
};

inline constexpr int AlarmConditionCount = 4;

/// Which condition the banner shows when several hold, first wins: with no readings every other condition
/// is stale; an overload hides the value the limits judge; the low and high limits never hold together.
inline constexpr std::array<AlarmCondition, AlarmConditionCount> bannerPriority{
    AlarmCondition::Silent, AlarmCondition::Overload, AlarmCondition::High, AlarmCondition::Low};

/// Whether a condition began or ended.
enum class AlarmChange : std::uint8_t { Entered, Left };

/// One change of one condition, at a time of the monotonic clock the watch is fed with.
struct AlarmEvent {
    AlarmCondition condition;
    AlarmChange change;
    std::int64_t ns;

    friend bool operator==(const AlarmEvent &a, const AlarmEvent &b)
    {
        return a.condition == b.condition && a.change == b.change && a.ns == b.ns;
    }
};

/// The mark of the samples taken while the condition holds.
store::SampleMark sampleMarkOf(AlarmCondition condition);
/// The mark of a sample taken while `shown` held; None when nothing did.
inline store::SampleMark sampleMarkOf(std::optional<AlarmCondition> shown)
{
    return shown ? sampleMarkOf(*shown) : store::SampleMark::None;
}
/// The CSV word of a condition's rows: `low`, `high`, `overload`, `silent`.
const char *csvWord(AlarmCondition condition);
/// The banner's text: «Ниже предела», «Выше предела», «Перегрузка», «Нет показаний».
QString bannerText(AlarmCondition condition);

} // namespace kal::alarms
