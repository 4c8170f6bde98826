#pragma once
// The Metex 14-byte ASCII packets: a mode, a value and a unit, ended by CR, sent in answer to
// each poll byte 'D' (1200 bit/s, 7N2 on the real meter).
#include "display_state.h"

#include <QByteArray>

namespace kal::metersim {

constexpr int Metex14PacketSize = 14;
constexpr char Metex14Poll = 'D';

/// One packet showing `state`, empty when the protocol has no unit for its quantity and
/// prefix or its value does not fit. The packets carry no hold, relative or autorange mark.
QByteArray metex14Packet(const DisplayState &state);

} // namespace kal::metersim
