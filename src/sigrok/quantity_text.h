#pragma once
// A libsigrok reading put as a display shows one: the value under the prefix of
// the display's range, rounded to its decimals, as a meter's reading of our own.
#include "measure/reading.h"
#include "sigrok/reading.h"

namespace kal::sigrok {

/// A reading as the display shows it.
struct DisplayValue {
    double value; ///< under the prefix, rounded to the shown decimals; as given when overloaded
    int decimals; ///< decimals shown
    int exponent; ///< the prefix, 10^exponent
    bool overload;
};

/// The value under the prefix the display shows. The SI prefix keeps at most three decimals
/// where the value allows it (12340 Ω with digits -1: kΩ, 12.34).
DisplayValue displayValue(const Reading &reading);
/// The reading as data: quantity, unit, flags, and the value and digits as displayValue() shows them.
measure::Reading measureReading(const Reading &reading);

} // namespace kal::sigrok
