#pragma once
// How values are written in the table, and so wherever the chart page repeats them.
#include <QString>

namespace kal::text {

/// How the value column is written: sampled rows in general text, loaded rows in fixed decimals.
enum class ValueStyle { General, Fixed };

/// The table's text of a value in the given style (decimals only count for Fixed).
QString styledValueText(double v, ValueStyle style, int decimals);

} // namespace kal::text
