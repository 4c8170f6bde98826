#pragma once
// The Fortune FS9721 packets: 14 bytes a reading, sent unasked at 2400 bit/s, 8N1.
#include "display_state.h"

#include <QByteArray>

namespace kal::metersim {

constexpr int Fs9721PacketSize = 14;

/// One packet showing `state`, empty when its value has more than four whole digits.
QByteArray fs9721Packet(const DisplayState &state);

} // namespace kal::metersim
