#pragma once
// Text forms of elapsed times and values. Decimal comma always, whatever the locale.
#include <QString>

namespace kal::recording {

/// "h:nn:ss:zzz" of an elapsed span in days, rounded to whole milliseconds first.
/// Hours count on past 24 ("25:00:00:000"); negative or non-finite spans: see implementation notes.
QString TimeFormat(double days);
/// "h:nn:ss" for the chart's time axis, hours counting on past 24.
QString axisTimeText(double days);
/// General number text: 15 significant digits, no trailing zeros, fixed notation for
/// 1e-4 <= |v| < 1e15 and zero, otherwise "1,5E-5" / "1E20"; NaN and infinities "NAN", "INF", "-INF".
QString generalValueText(double v);
/// Fixed notation with exactly `decimals` digits after the comma.
QString fixedValueText(double v, int decimals);

} // namespace kal::recording
