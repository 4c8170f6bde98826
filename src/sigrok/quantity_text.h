#pragma once
// QuantityText: a libsigrok reading put as our own meter shows one: a Russian heading with the
// quantity and its unit, the value with the decimal comma, and the mode indicators.
#include "sigrok/reading.h"

#include <QString>

#include <optional>

namespace kal::sigrok {

/// A reading as the display shows it.
struct DisplayValue {
    QString heading; ///< "Постоянное напряжение, мВ:"
    QString text;    ///< "-0,567", or "ПЕРЕГРУЗКА"
    double value;    ///< in the heading's unit, rounded to the shown decimals; as given when overloaded
    int decimals;    ///< decimals shown
    int exponent;    ///< the heading's SI prefix, 10^exponent
};

/// "Постоянное напряжение"; the quantity alone, from the mq and its AC/DC/diode flags.
QString quantityName(int mq, quint32 mqflags);
/// The symbol of the unit without prefix ("Ом", "°C"); empty for unitless quantities.
QString unitSymbol(int unit);
/// The heading, the text and the scaled value of a reading. The SI prefix keeps at most three
/// decimals where the value allows it (12340 Ω with digits -1: «кОм», "12,34").
DisplayValue displayValue(const Reading &reading);
/// `shown`, a value of a reading in `unit`, under the prefix that `unitText` names ("мВ" for volts),
/// rounded as the display rounds it; nothing when `unitText` is not `unit` under any prefix.
std::optional<double> valueUnderPrefix(const DisplayValue &shown, int unit, const QString &unitText);
/// The mode indicators, space-separated, in the order АВТО УДЕРЖ ОТН МИН МАКС СРЕДН; empty if none.
QString modeText(quint32 mqflags);

} // namespace kal::sigrok
