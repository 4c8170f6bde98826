#include "sigrok/quantity_text.h"

#include <libsigrok/libsigrok.h>

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

namespace kal::sigrok {

namespace {

struct UnitEntry {
    int unit;
    bool prefixed;     // takes SI prefixes
    int scaleExponent; // shown as value · 10^scaleExponent
};

// The units of libsigrok 0.5.2, in the order of enum sr_unit.
constexpr UnitEntry units[] = {
    {SR_UNIT_VOLT, true, 0},
    {SR_UNIT_AMPERE, true, 0},
    {SR_UNIT_OHM, true, 0},
    {SR_UNIT_FARAD, true, 0},
    {SR_UNIT_KELVIN, false, 0},
    {SR_UNIT_CELSIUS, false, 0},
    {SR_UNIT_FAHRENHEIT, false, 0},
    {SR_UNIT_HERTZ, true, 0},
    {SR_UNIT_PERCENTAGE, false, 0},
    {SR_UNIT_BOOLEAN, false, 0},
    {SR_UNIT_SECOND, true, 0},
    {SR_UNIT_SIEMENS, true, 0},
    {SR_UNIT_DECIBEL_MW, false, 0},
    {SR_UNIT_DECIBEL_VOLT, false, 0},
    {SR_UNIT_UNITLESS, false, 0},
    {SR_UNIT_DECIBEL_SPL, false, 0},
    // libsigrok gives a fraction of one; gas meters read in parts per million.
    {SR_UNIT_CONCENTRATION, false, 6},
    {SR_UNIT_REVOLUTIONS_PER_MINUTE, false, 0},
    {SR_UNIT_VOLT_AMPERE, true, 0},
    {SR_UNIT_WATT, true, 0},
    {SR_UNIT_WATT_HOUR, true, 0},
    {SR_UNIT_METER_SECOND, false, 0},
    {SR_UNIT_HECTOPASCAL, false, 0},
    {SR_UNIT_HUMIDITY_293K, false, 0},
    {SR_UNIT_DEGREE, false, 0},
    {SR_UNIT_HENRY, true, 0},
    {SR_UNIT_GRAM, true, 0},
    {SR_UNIT_CARAT, false, 0},
    {SR_UNIT_OUNCE, false, 0},
    {SR_UNIT_TROY_OUNCE, false, 0},
    {SR_UNIT_POUND, false, 0},
    {SR_UNIT_PENNYWEIGHT, false, 0},
    {SR_UNIT_GRAIN, false, 0},
    {SR_UNIT_TAEL, false, 0},
    {SR_UNIT_MOMME, false, 0},
    {SR_UNIT_TOLA, false, 0},
    {SR_UNIT_PIECE, false, 0},
};

constexpr int smallestExponent = -12;
constexpr int largestExponent = 9;
// Beyond this a digit count is not a display's but a driver's mistake.
constexpr int maxDecimals = 12;

const UnitEntry *findUnit(int unit)
{
    const auto found = std::find_if(std::begin(units), std::end(units), [&](const auto &e) { return e.unit == unit; });
    return found == std::end(units) ? nullptr : found;
}

int floorToThree(int exponent)
{
    return exponent >= 0 ? exponent / 3 * 3 : -((-exponent + 2) / 3 * 3);
}

// The prefix of the display's range: the largest one that keeps at most three decimals, but a
// kilo or mega only for values that reach it, and a larger one while four integer digits remain.
int prefixExponent(double value, int digits, bool prefixed)
{
    if (!prefixed)
        return 0;
    const double magnitude = std::fabs(value);
    const int ownExponent = magnitude > 0 ? floorToThree(int(std::floor(std::log10(magnitude)))) : 0;
    int exponent = std::min(floorToThree(3 - digits), std::max(0, ownExponent));
    exponent = std::clamp(exponent, smallestExponent, largestExponent);
    while (exponent < largestExponent && magnitude / std::pow(10.0, exponent) >= 1000.0)
        exponent += 3;
    return exponent;
}

double roundTo(double value, int decimals)
{
    // Tens and hundreds are whole: scaled by an exact power of ten, not by 0.1's approximation.
    if (decimals < 0) {
        const double step = std::pow(10.0, -decimals);
        return std::round(value / step) * step;
    }
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

} // namespace

DisplayValue displayValue(const Reading &reading)
{
    const UnitEntry *unit = findUnit(reading.unit);
    const int scaleExponent = unit ? unit->scaleExponent : 0;
    const bool prefixed = unit && unit->prefixed;
    const int digits = std::clamp(reading.digits - scaleExponent, -maxDecimals, maxDecimals);
    const double value = reading.value * std::pow(10.0, scaleExponent);

    if (reading.overload || !std::isfinite(value)) {
        const int exponent = prefixExponent(0.0, digits, prefixed);
        return {reading.value, 0, exponent, true};
    }
    const int exponent = prefixExponent(value, digits, prefixed);
    const int roundAt = digits + exponent;
    double shown = roundTo(value / std::pow(10.0, exponent), roundAt);
    if (shown == 0.0)
        shown = 0.0; // no "-0,00" for a value that rounds to nothing
    const int decimals = std::max(0, roundAt);
    return {shown, decimals, exponent, false};
}

measure::Reading measureReading(const Reading &reading)
{
    const DisplayValue shown = displayValue(reading);
    measure::Reading out;
    if (reading.mq >= SR_MQ_VOLTAGE && reading.mq <= SR_MQ_HARMONIC_RATIO)
        out.quantity = static_cast<measure::Quantity>(reading.mq - SR_MQ_VOLTAGE + 1);
    if (reading.unit >= SR_UNIT_VOLT && reading.unit <= SR_UNIT_PIECE)
        out.unit = static_cast<measure::Unit>(reading.unit - SR_UNIT_VOLT + 1);
    out.exponent = static_cast<qint8>(shown.exponent);
    // The first nine flags are libsigrok's own bits.
    constexpr quint32 sameBits = 0x1FF;
    out.flags = (reading.mqflags & sameBits) | ((reading.mqflags & SR_MQFLAG_AVG) ? measure::Flag::Avg : 0u);
    out.overload = shown.overload;
    out.value = shown.value;
    if (!out.overload)
        out.digits = QByteArray::number(shown.value, 'f', shown.decimals);
    out.stampNs = reading.stampNs;
    return out;
}

} // namespace kal::sigrok
