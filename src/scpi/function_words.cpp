#include "scpi/function_words.h"

namespace kal::scpi {

using measure::Flag;
using measure::Quantity;

QByteArray functionWords(measure::Quantity quantity, quint32 flags)
{
    const bool ac = flags & Flag::Ac;
    const bool dc = flags & Flag::Dc;
    const auto withKind = [&](const char *acdc, const char *acOnly, const char *dcOnly, const char *plain) {
        return QByteArray(ac && dc ? acdc : ac ? acOnly : dc ? dcOnly : plain);
    };
    switch (quantity) {
    case Quantity::Voltage:
        if (flags & Flag::Diode)
            return "DIOD";
        return withKind("VOLT:ACDC", "VOLT:AC", "VOLT:DC", "VOLT");
    case Quantity::Current:
        return withKind("CURR:ACDC", "CURR:AC", "CURR:DC", "CURR");
    case Quantity::Resistance:
        return "RES";
    case Quantity::Frequency:
        return "FREQ";
    case Quantity::Capacitance:
        return "CAP";
    case Quantity::Temperature:
        return "TEMP";
    case Quantity::Continuity:
        return "CONT";
    default:
        return UnknownFunction;
    }
}

} // namespace kal::scpi
