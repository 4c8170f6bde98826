#pragma once
// DisplayState: what the meter's display shows, for the protocols that send their display as it
// stands (fs9721, metex14, es519xx) instead of reply lines.
#include <QByteArray>
#include <QStringList>

#include <optional>

namespace kal::metersim {

enum class Quantity { DcVoltage, AcVoltage, DcCurrent, AcCurrent, Resistance };
enum class Prefix { None, Milli, Kilo, Mega };

struct DisplayState {
    double value = 0; ///< as the digits read, in the unit with its prefix: -0.567 for "-0.567 mV"
    int decimals = 3; ///< digits after the decimal point
    Quantity quantity = Quantity::DcVoltage;
    Prefix prefix = Prefix::None;
    bool overload = false;
    bool hold = false;
    bool relative = false;
    bool autorange = true;
};

int prefixExponent(Prefix prefix);
bool isAc(Quantity quantity);
bool isDc(Quantity quantity);
bool isCurrent(Quantity quantity);
/// The value in the unit without prefix (volts, amperes, ohms).
double baseValue(const DisplayState &state);

/// The digits of the value's magnitude in `places` digit places, left-padded with zeros and
/// without the decimal point, with as many of its decimals as fit. Sets `decimals` to their
/// number. Nothing when the whole part alone does not fit.
std::optional<QByteArray> fittedDigits(const DisplayState &state, int places, int &decimals);

/// Applies "show QUANTITY VALUE [PREFIX]" (QUANTITY: dcv, acv, dca, aca, ohm; PREFIX: m, k, M)
/// or "flag hold|rel|auto on|off". False, and `state` unchanged, when `words` is neither.
bool applyDisplayCommand(DisplayState &state, const QStringList &words);

} // namespace kal::metersim
