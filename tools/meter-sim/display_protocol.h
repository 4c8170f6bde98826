#pragma once
// The protocols the simulated meter speaks: its own reply lines, or one of the display packets
// of the meters libsigrok reads.
#include "display_state.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace kal::metersim {

enum class Protocol { Own, Fs9721, Metex14, Es519xx, Ut61ePlus };

/// "own", "fs9721", "metex14", "es519xx" or "ut61eplus".
std::optional<Protocol> protocolNamed(const QString &name);
/// The meter answers each poll with one packet instead of sending on its own.
bool isPolled(Protocol protocol);
bool isPollByte(Protocol protocol, char byte);
/// One packet showing `state`; empty for the own protocol, for ut61eplus (whose display is a
/// Ut61ePlusMeter's) and for what the protocol cannot show.
QByteArray displayPacket(Protocol protocol, const DisplayState &state);

} // namespace kal::metersim
