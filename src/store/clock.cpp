#include "store/clock.h"

namespace kal::store {

double elapsedDays(std::int64_t startNs, std::int64_t nowNs)
{
    constexpr double NanosecondsPerDay = 86'400.0 * 1e9;
    // Both readings come from one monotonic clock, so the difference cannot overflow.
    return static_cast<double>(nowNs - startNs) / NanosecondsPerDay;
}

} // namespace kal::store
