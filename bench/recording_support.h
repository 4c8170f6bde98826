#pragma once
// What the recording benchmarks share: a plausible recording and a resident-memory reading.
#include "store/sample_store.h"

#include <cstdint>

class QString;
class QWidget;

namespace kal::chart {
class ChartGlue;
} // namespace kal::chart
namespace kal::text {
class SampleTableModel;
} // namespace kal::text

namespace kal::bench {

/// Sample i of a recording taken every 100 ms: a slow sine with a little noise on it.
store::Sample recordedSample(std::uint32_t i);
/// Fills the store with n such samples.
void fillStore(store::SampleStore &store, std::uint32_t n);
/// Shows the widget and waits until its window is exposed, so paints really paint.
void showExposed(QWidget &widget);
/// Resident memory of this process in bytes, from /proc/self/statm.
long long residentBytes();
/// Loads `path` as the window does: the recording cleared and the table reset to it first, the
/// chart's summary per loaded block on a second thread (with `bulkChart`, in one pass afterwards),
/// the table reset to the loaded rows.
void loadAsWindow(const QString &path, store::SampleStore &store, text::SampleTableModel &table,
                  chart::ChartGlue &chart, bool bulkChart = false);

} // namespace kal::bench
