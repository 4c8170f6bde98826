#pragma once
// What the recording benchmarks share: a plausible recording and a resident-memory reading.
#include "recording/sample_store.h"

#include <cstdint>

class QWidget;

namespace kal::bench {

/// Sample i of a recording taken every 100 ms: a slow sine with a little noise on it.
recording::Sample recordedSample(std::uint32_t i);
/// Fills the store with n such samples.
void fillStore(recording::SampleStore &store, std::uint32_t n);
/// Shows the widget and waits until its window is exposed, so paints really paint.
void showExposed(QWidget &widget);
/// Resident memory of this process in bytes, from /proc/self/statm.
long long residentBytes();

} // namespace kal::bench
