#pragma once
// The Cyrustek ES51922 packets: 14 bytes a reading (a range, five ASCII digits, a function,
// status and option bytes, CR LF), sent unasked at 19230 bit/s, 7O1 on the real meter.
#include "display_state.h"

#include <QByteArray>

namespace kal::metersim {

constexpr int Es519xxPacketSize = 14;

/// One packet showing `state` in the finest range that holds it, rounded to that range's
/// resolution. Empty when no range of its function holds it.
QByteArray es519xxPacket(const DisplayState &state);

} // namespace kal::metersim
