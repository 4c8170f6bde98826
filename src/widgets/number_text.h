#pragma once
// Number texts of the instrument widgets: fixed decimals, decimal comma, never "-0".
#include <QString>

namespace kal::widgets {

/// `v` with `decimals` digits after the comma (negative counts as 0). A value that rounds
/// to zero is written without its minus sign, so a symmetric scale reads "0,00" in the middle.
QString commaFixed(double v, int decimals);

} // namespace kal::widgets
