#pragma once
// Range and display rules of the instrument page, free of widgets.
#include <QString>
#include <QStringList>

namespace kal::meter {

/// The items of the range choice on the instrument page: "0,2", "2", "20", "200", "400", "600".
const QStringList &rangeItems();
/// The number of item `index`, read with the decimal comma, to 4 decimal places;
/// 0 for an index outside the list (no item selected).
double rangeValue(int index);
/// First item whose number is greater than |x|; -1 when none is.
int autoRangeIndex(double x);
/// "0,005" for 0.2: r / 40 rounded to 0.0001 (ties to even), shortest form, comma.
/// Empty for an r that is negative, not finite, or 1e14 and above.
QString divisionPriceText(double r);
/// 2 if r < 1; otherwise 0 if r > 2; otherwise 1.
int dialDecimals(double r);
/// Characters of F after its first comma; the length of F when it has none.
int digitDecimals(const QString &field);
/// Lit when |x| is greater than the range in force.
bool overloadLampLit(double x, double maxValue);

} // namespace kal::meter
