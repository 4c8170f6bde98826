#include "fs9721_format.h"

#include <array>

namespace kal::metersim {

namespace {

// Each byte carries its position 1..14 in the high nibble and four LCD segments in the low one.
using Nibbles = std::array<quint8, Fs9721PacketSize>;

constexpr int DigitPlaces = 4;
constexpr std::array<quint8, 10> DigitSegments{0x7d, 0x05, 0x5b, 0x1f, 0x27, 0x3e, 0x7e, 0x15, 0x7f, 0x3f};
constexpr std::array<quint8, DigitPlaces> OverloadSegments{0x00, 0x7d, 0x68, 0x00}; // " 0L "

// The bit each segment nibble holds, by the byte it sits in.
constexpr quint8 Ac = 0x8, Dc = 0x4, Auto = 0x2, Rs232 = 0x1; // byte 0
constexpr quint8 MarkBit = 0x8;                               // bytes 1, 3, 5, 7: sign, points
constexpr quint8 Kilo = 0x2;                                  // byte 9
constexpr quint8 Milli = 0x8, Mega = 0x2;                     // byte 10
constexpr quint8 Ohm = 0x4, Relative = 0x2, Hold = 0x1;       // byte 11
constexpr quint8 Ampere = 0x8, Volt = 0x4;                    // byte 12

// A digit's seven segments span two bytes; the fourth bit of the first is the sign (first digit)
// or the decimal point before the digit.
void putDigit(Nibbles &nibbles, int place, quint8 segments, bool mark)
{
    nibbles[1 + 2 * place] = static_cast<quint8>((segments >> 4) | (mark ? MarkBit : 0));
    nibbles[2 + 2 * place] = segments & 0x0f;
}

bool putValue(Nibbles &nibbles, const DisplayState &state)
{
    if (state.overload) {
        for (int place = 0; place < DigitPlaces; ++place)
            putDigit(nibbles, place, OverloadSegments[place], false);
        return true;
    }
    int decimals = 0;
    const auto digits = fittedDigits(state, DigitPlaces, decimals);
    if (!digits)
        return false;
    for (int place = 0; place < DigitPlaces; ++place) {
        const bool mark = place == 0 ? state.value < 0 : place == DigitPlaces - decimals;
        putDigit(nibbles, place, DigitSegments[digits->at(place) - '0'], mark);
    }
    return true;
}

void putUnit(Nibbles &nibbles, const DisplayState &state)
{
    if (state.prefix == Prefix::Kilo)
        nibbles[9] |= Kilo;
    if (state.prefix == Prefix::Milli)
        nibbles[10] |= Milli;
    if (state.prefix == Prefix::Mega)
        nibbles[10] |= Mega;
    if (state.quantity == Quantity::Resistance)
        nibbles[11] |= Ohm;
    else
        nibbles[12] |= isCurrent(state.quantity) ? Ampere : Volt;
}

} // namespace

QByteArray fs9721Packet(const DisplayState &state)
{
    Nibbles nibbles{};
    if (!putValue(nibbles, state))
        return {};
    nibbles[0] =
        Rs232 | (state.autorange ? Auto : 0) | (isAc(state.quantity) ? Ac : 0) | (isDc(state.quantity) ? Dc : 0);
    putUnit(nibbles, state);
    nibbles[11] |= (state.relative ? Relative : 0) | (state.hold ? Hold : 0);
    QByteArray packet;
    for (int i = 0; i < Fs9721PacketSize; ++i)
        packet.append(static_cast<char>(((i + 1) << 4) | nibbles[i]));
    return packet;
}

} // namespace kal::metersim
