#include "support/sample_scan.h"

#include <QRandomGenerator>

#include <algorithm>
#include <cmath>

namespace kal::test {

Scan scan(const kal::store::SampleStore &store, std::uint32_t first, std::uint32_t last)
{
    Scan s;
    for (std::uint32_t p = first; p < last; ++p) {
        const double v = store.samples()[p].value;
        if (!std::isfinite(v))
            continue;
        ++s.count;
        s.min = std::min(s.min, v);
        s.max = std::max(s.max, v);
        s.sum += v;
    }
    const double mean = s.sum / s.count;
    for (std::uint32_t p = first; p < last; ++p) {
        const double v = store.samples()[p].value;
        if (std::isfinite(v))
            s.squares += (v - mean) * (v - mean);
    }
    return s;
}

void fill(kal::store::SampleStore &store, std::uint32_t n, int gaps, quint32 seed)
{
    QRandomGenerator random(seed);
    for (std::uint32_t i = 0; i < n; ++i) {
        const int roll = random.bounded(100);
        const double v =
            roll < gaps ? (roll % 3 == 0 ? Nan : (roll % 3 == 1 ? Inf : -Inf)) : 5 + random.generateDouble() - 0.5;
        store.append({i / 86400.0, v});
    }
}

bool nearlyEqual(double a, double b)
{
    return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(b));
}

} // namespace kal::test
