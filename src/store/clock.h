#pragma once
// Elapsed time for the sampler. A monotonic clock, so that a change of the wall clock
// or of daylight-saving time cannot bend a recording; a manual one for tests and benches.
#include <chrono>
#include <cstdint>

namespace kal::store {

class Clock {
public:
    virtual ~Clock() = default;
    /// Nanoseconds from an arbitrary, fixed origin; never goes backwards.
    virtual std::int64_t nowNanoseconds() const = 0;
};

class SteadyClock final : public Clock {
public:
    std::int64_t nowNanoseconds() const override
    {
        using namespace std::chrono;
        return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
    }
};

/// Stands still until told to move.
class ManualClock final : public Clock {
public:
    explicit ManualClock(std::int64_t startNs = 0) : now_(startNs) {}
    std::int64_t nowNanoseconds() const override { return now_; }
    void set(std::int64_t ns) { now_ = ns; }
    void advance(std::int64_t ns) { now_ += ns; }
    void advanceMilliseconds(std::int64_t ms) { now_ += ms * 1'000'000; }

private:
    std::int64_t now_;
};

/// Elapsed times are kept in days; these turn them into seconds and milliseconds.
inline constexpr double SecondsPerDay = 86'400.0;
inline constexpr double MillisecondsPerDay = 86'400'000.0;

/// The span between two readings of one clock, in days (1.0 = 24 hours).
double elapsedDays(std::int64_t startNs, std::int64_t nowNs);

} // namespace kal::store
