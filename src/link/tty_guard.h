#pragma once
// Checks on an open serial device handle that QSerialPort does not offer.
#include <QtGlobal>

namespace kal::link {

/// Takes an advisory exclusive lock on the device itself, so that a second open through
/// another name of the same device (a symbolic link) fails too. True where not supported.
bool lockDeviceExclusively(qintptr handle);

/// True when the device behind the handle has hung up (unplugged, pseudo-terminal closed).
bool deviceHungUp(qintptr handle);

} // namespace kal::link
