#pragma once
// Watches a recording's readings for the alarm conditions and reports each one's beginning and end.
//
// Rules:
// - `low` / `high`: a valid reading below the low / above the high limit. With «Дольше, с» the readings must
//   stay on that side, without a gap, for at least that long; the condition then begins at the first
//   reading outside plus that span. A reading back inside, an overload or a silence before then cancels it.
//   A held `low` or `high` ends with the first valid reading that is not on its side; overloads and
//   silences leave it as the last valid reading set it. A NaN reading is on neither side.
// - `overload`: begins with an overload report, ends with the next valid reading.
// - `silent`: begins SilenceSeconds after the last reading or overload report (or after the start, when
//   none came yet), ends with the next one. A reading that arrives after a longer gap with no tick in
//   between reports the silence too, so the events do not depend on how often the watch is ticked.
// Events come in time order, through the sink, only when something changes.
#include "alarms/alarm_condition.h"
#include "alarms/alarm_limits.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>

namespace kal::alarms {

/// How long without a reading or an overload report before `silent` begins.
inline constexpr int SilenceSeconds = 3;

class AlarmWatch {
public:
    using EventSink = std::function<void(const AlarmEvent &)>;

    /// Watches from startNs (the monotonic clock) with fixed limits; every change goes to sink.
    AlarmWatch(const AlarmLimits &limits, std::int64_t startNs, EventSink sink);

    /// A valid reading at ns. Without limits and with nothing held it only notes the time.
    void reading(double value, std::int64_t ns)
    {
        if (armed_ || held_ != 0 || ns - lastSignNs_ >= SilenceNs)
            judgeReading(value, ns);
        lastSignNs_ = ns;
    }
    /// The meter reported an overload at ns.
    void overload(std::int64_t ns);
    /// Time has passed to ns: begins a silence or a `low` / `high` whose span is over.
    void tick(std::int64_t ns);
    /// The first moment from which a tick would change something: the silence's beginning or the end
    /// of a pending span, whichever comes first; NoTick while only a reading or an overload can. A
    /// later reading only moves it on, an excursion that starts may bring it forward.
    std::int64_t nextTickNs() const;
    static constexpr std::int64_t NoTick = std::numeric_limits<std::int64_t>::max();

    /// Whether a low or a high limit is set.
    bool isArmed() const { return armed_; }
    /// Whether the condition holds now.
    bool holds(AlarmCondition condition) const { return (held_ & bit(condition)) != 0; }
    /// The condition the banner shows (bannerPriority), nothing when none holds.
    std::optional<AlarmCondition> shownCondition() const;
    /// The banner's text of shownCondition(), empty when none holds.
    QString bannerText() const;

private:
    static constexpr std::int64_t SilenceNs = std::int64_t{SilenceSeconds} * 1'000'000'000;

    static constexpr unsigned bit(AlarmCondition condition) { return 1u << static_cast<unsigned>(condition); }
    void judgeReading(double value, std::int64_t ns);
    void judgeLimits(double value, std::int64_t ns);
    std::optional<AlarmCondition> sideOf(double value) const;
    void enter(AlarmCondition condition, std::int64_t ns);
    void leave(AlarmCondition condition, std::int64_t ns);

    double low_ = -std::numeric_limits<double>::infinity();
    double high_ = std::numeric_limits<double>::infinity();
    std::int64_t holdNs_ = 0;
    bool armed_ = false;
    unsigned held_ = 0;
    std::int64_t lastSignNs_;
    /// The side the readings went to and when, while they have not stayed there long enough yet.
    std::optional<AlarmCondition> pendingSide_;
    std::int64_t pendingSinceNs_ = 0;
    EventSink sink_;
};

} // namespace kal::alarms
