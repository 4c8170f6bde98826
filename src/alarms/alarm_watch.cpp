#include "alarms/alarm_watch.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace kal::alarms {

AlarmWatch::AlarmWatch(const AlarmLimits &limits, std::int64_t startNs, EventSink sink)
    : holdNs_(std::llround(limits.holdSeconds * 1e9)), armed_(limits.armed()), lastSignNs_(startNs),
      sink_(std::move(sink))
{
    if (limits.low)
        low_ = *limits.low;
    if (limits.high)
        high_ = *limits.high;
}

void AlarmWatch::overload(std::int64_t ns)
{
    tick(ns);
    leave(AlarmCondition::Silent, ns);
    pendingSide_.reset();
    enter(AlarmCondition::Overload, ns);
    lastSignNs_ = ns;
}

void AlarmWatch::tick(std::int64_t ns)
{
    const std::int64_t silenceNs = lastSignNs_ + SilenceNs;
    if (pendingSide_) {
        const std::int64_t dueNs = pendingSinceNs_ + holdNs_;
        if (dueNs <= ns && dueNs <= silenceNs) {
            enter(*pendingSide_, dueNs);
            pendingSide_.reset();
        }
    }
    if (ns >= silenceNs && !holds(AlarmCondition::Silent)) {
        pendingSide_.reset();
        enter(AlarmCondition::Silent, silenceNs);
    }
}

std::int64_t AlarmWatch::nextTickNs() const
{
    if (holds(AlarmCondition::Silent))
        return NoTick;
    const std::int64_t silenceNs = lastSignNs_ + SilenceNs;
    return pendingSide_ ? std::min(pendingSinceNs_ + holdNs_, silenceNs) : silenceNs;
}

std::optional<AlarmCondition> AlarmWatch::shownCondition() const
{
    for (const AlarmCondition condition : bannerPriority)
        if (holds(condition))
            return condition;
    return std::nullopt;
}

QString AlarmWatch::bannerText() const
{
    const std::optional<AlarmCondition> shown = shownCondition();
    return shown ? alarms::bannerText(*shown) : QString();
}

void AlarmWatch::judgeReading(double value, std::int64_t ns)
{
    tick(ns);
    leave(AlarmCondition::Silent, ns);
    leave(AlarmCondition::Overload, ns);
    if (armed_)
        judgeLimits(value, ns);
}

void AlarmWatch::judgeLimits(double value, std::int64_t ns)
{
    const std::optional<AlarmCondition> side = sideOf(value);
    for (const AlarmCondition limit : {AlarmCondition::Low, AlarmCondition::High})
        if (side != limit)
            leave(limit, ns);
    if (!side || holds(*side)) {
        pendingSide_.reset();
        return;
    }
    if (holdNs_ == 0) {
        pendingSide_.reset();
        enter(*side, ns);
        return;
    }
    // tick() enters the side once the readings have stayed there for the span.
    if (pendingSide_ != side) {
        pendingSide_ = side;
        pendingSinceNs_ = ns;
    }
}

std::optional<AlarmCondition> AlarmWatch::sideOf(double value) const
{
    if (value < low_)
        return AlarmCondition::Low;
    if (value > high_)
        return AlarmCondition::High;
    return std::nullopt;
}

void AlarmWatch::enter(AlarmCondition condition, std::int64_t ns)
{
    if (holds(condition))
        return;
    held_ |= bit(condition);
    if (sink_)
        sink_({condition, AlarmChange::Entered, ns});
}

void AlarmWatch::leave(AlarmCondition condition, std::int64_t ns)
{
    if (!holds(condition))
        return;
    held_ &= ~bit(condition);
    if (sink_)
        sink_({condition, AlarmChange::Left, ns});
}

} // namespace kal::alarms
