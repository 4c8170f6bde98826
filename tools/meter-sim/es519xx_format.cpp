#include "es519xx_format.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

namespace kal::metersim {

namespace {

constexpr long long FullScale = 22000; // counts
constexpr char Flags = 0x30;           // status and option bytes are ASCII '0' plus their bits

// The bits of the status and option bytes, by the byte they sit in.
constexpr char Negative = 0x4, Overflow = 0x1; // byte 7
constexpr char Relative = 0x2;                 // byte 8
constexpr char Dc = 0x8, Ac = 0x4, Auto = 0x2; // byte 10
constexpr char Hold = 0x2;                     // byte 11

struct Range {
    char function; ///< the function byte
    char index;    ///< the range byte is '0' + index
    int exponent;  ///< the power of ten one count stands for
};

// Finest first, as the meter steps up its ranges.
const std::vector<Range> &ranges(Quantity quantity)
{
    static const std::vector<Range> voltage{{0x3b, 4, -5}, {0x3b, 0, -4}, {0x3b, 1, -3}, {0x3b, 2, -2}, {0x3b, 3, -1}};
    static const std::vector<Range> current{{0x3d, 0, -8}, {0x3d, 1, -7}, {0x3f, 0, -6}, {0x3f, 1, -5}, {0x30, 0, -3}};
    static const std::vector<Range> resistance{{0x33, 0, -2}, {0x33, 1, -1}, {0x33, 2, 0}, {0x33, 3, 1},
                                               {0x33, 4, 2},  {0x33, 5, 3},  {0x33, 6, 4}};
    if (quantity == Quantity::Resistance)
        return resistance;
    return isCurrent(quantity) ? current : voltage;
}

long long counts(double value, int exponent)
{
    return std::llround(value / std::pow(10.0, exponent));
}

std::optional<Range> finestRange(const DisplayState &state)
{
    for (const Range &range : ranges(state.quantity)) {
        if (std::llabs(counts(baseValue(state), range.exponent)) < FullScale)
            return range;
    }
    return std::nullopt;
}

} // namespace

QByteArray es519xxPacket(const DisplayState &state)
{
    const auto range = finestRange(state);
    if (!range)
        return {};
    const long long magnitude = std::llabs(counts(baseValue(state), range->exponent));
    QByteArray packet;
    packet += static_cast<char>('0' + range->index);
    packet += QByteArray::number(magnitude).rightJustified(5, '0');
    packet += range->function;
    packet += static_cast<char>(Flags | (state.value < 0 ? Negative : 0) | (state.overload ? Overflow : 0));
    packet += static_cast<char>(Flags | (state.relative ? Relative : 0));
    packet += Flags;
    packet += static_cast<char>(Flags | (isAc(state.quantity) ? Ac : 0) | (isDc(state.quantity) ? Dc : 0)
                                | (state.autorange ? Auto : 0));
    packet += static_cast<char>(Flags | (state.hold ? Hold : 0));
    return packet + "\r\n";
}

} // namespace kal::metersim
