#pragma once
// Stores of known samples and what a plain scan of them finds: the reference that the store's
// summary and the chart's statistics are checked against.
#include "store/sample_store.h"

#include <QtGlobal>
#include <cstdint>
#include <limits>

namespace kal::test {

constexpr double Nan = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

/// What a plain scan of positions [first, last) of a time-ordered store finds.
struct Scan {
    std::uint32_t count = 0;
    double min = Inf;
    double max = -Inf;
    double sum = 0;
    double squares = 0;
};

Scan scan(const kal::store::SampleStore &store, std::uint32_t first, std::uint32_t last);

/// n samples one second apart around 5 V; `gaps` of every 100 are NaN or infinite.
void fill(kal::store::SampleStore &store, std::uint32_t n, int gaps, quint32 seed);

/// Equal to a relative 1e-9 (absolute below 1).
bool nearlyEqual(double a, double b);

} // namespace kal::test
