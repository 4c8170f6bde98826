#include "metex14_format.h"

namespace kal::metersim {

namespace {

constexpr int ValueWidth = 7; // sign, up to five digits and the decimal point
constexpr int UnitWidth = 4;

QByteArray modeText(Quantity quantity)
{
    if (quantity == Quantity::Resistance)
        return "OH";
    return isAc(quantity) ? "AC" : "DC";
}

QByteArray unitText(const DisplayState &state)
{
    const bool resistance = state.quantity == Quantity::Resistance;
    switch (state.prefix) {
    case Prefix::None:
        return resistance ? "Ohm" : isCurrent(state.quantity) ? "A" : "V";
    case Prefix::Milli:
        return resistance ? "" : isCurrent(state.quantity) ? "mA" : "mV";
    case Prefix::Kilo:
        return resistance ? "KOhm" : "";
    case Prefix::Mega:
        return resistance ? "MOhm" : "";
    }
    return {};
}

QByteArray valueText(const DisplayState &state)
{
    if (state.overload)
        return "O.L";
    int decimals = 0;
    const auto digits = fittedDigits(state, ValueWidth - 2, decimals);
    if (!digits)
        return {};
    QByteArray text = *digits;
    if (decimals > 0)
        text.insert(text.size() - decimals, '.');
    while (text.size() > 1 && text[0] == '0' && text[1] != '.')
        text.remove(0, 1);
    return (state.value < 0 ? "-" : "") + text;
}

} // namespace

QByteArray metex14Packet(const DisplayState &state)
{
    const QByteArray unit = unitText(state);
    const QByteArray value = valueText(state);
    if (unit.isEmpty() || value.isEmpty())
        return {};
    return modeText(state.quantity) + value.rightJustified(ValueWidth, ' ') + unit.leftJustified(UnitWidth, ' ') + '\r';
}

} // namespace kal::metersim
