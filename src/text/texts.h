#pragma once
// Text forms of elapsed times and values. Decimal comma always, whatever the locale.
#include <QString>

namespace kal::text {

/// "h:nn:ss:zzz" of an elapsed span in days, rounded to whole milliseconds first.
/// Hours count on past 24 ("25:00:00:000"); a negative span gets a leading "-".
/// NaN gives "NAN"; infinities, and spans too long to count in milliseconds
/// (about 292 million years), give "INF" / "-INF".
QString elapsedTimeText(double days);
/// "h:nn:ss" for the chart's time axis: the same rounding and limits, milliseconds left out.
QString axisTimeText(double days);
/// General number text: 15 significant digits, no trailing zeros, fixed notation for
/// 1e-4 <= |v| < 1e15 and zero, otherwise "1,5E-5" / "1E20"; NaN and infinities "NAN", "INF", "-INF".
/// The notation is chosen on the value rounded to 15 digits.
QString generalValueText(double v);
/// Fixed notation with exactly `decimals` (0..18) digits after the comma, from at most
/// 18 significant digits; |v| >= 1e18 and non-finite values fall back to generalValueText.
/// A value that rounds to zero has no minus sign.
QString fixedValueText(double v, int decimals);
/// Left-axis label, pattern "#,##0.######": at most six decimals without trailing zeros,
/// thousands grouped by a no-break space (U+00A0), decimal comma.
QString axisValueText(double v);

} // namespace kal::text
