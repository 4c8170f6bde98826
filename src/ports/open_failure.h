#pragma once
// Why a serial device could not be opened, and what the user reads about it.
#include <QString>

namespace kal::ports {

enum class OpenFailure {
    None,             ///< the last open succeeded (or none was tried)
    PermissionDenied, ///< the device is there but this user may not open it (EACCES)
    BusyOrAbsent,     ///< anything else: in use, missing, not a serial device
};

/// Tells a refused permission apart from the rest, after an open of `device` failed.
OpenFailure classifyOpenFailure(const QString &device);

/// Opens `device` for a moment, as the serial link would, and says why it cannot be used:
/// None when it opens and is not held by another of our links.
OpenFailure probeSerialDevice(const QString &device);

/// The message for a failure to open the port the box calls `name`:
/// "Порт <name> занят или отсутствует!", or for a refused permission the text naming the
/// dialout group and the command that grants it. Empty for OpenFailure::None.
QString openFailureMessage(OpenFailure failure, const QString &name);

} // namespace kal::ports
