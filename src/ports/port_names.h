#pragma once
#include <QString>

namespace kal::ports {

constexpr int FirstPortNumber = 1;
constexpr int LastPortNumber = 4;

/// Device of port number 1..4: "\\.\COMn" on Windows; on Linux $KALINTOR_COMn if set and
/// not empty, else /dev/ttyS(n-1). Empty for numbers outside 1..4.
QString deviceNameForPort(int portNumber);

/// "COM1" … "COM4" for port numbers 1..4; empty otherwise.
QString comPortName(int portNumber);
/// 1..4 for exactly "COM1" … "COM4"; 0 for any other text.
int comPortNumber(const QString &name);

/// The typed-path rule of the port box: text starting with "/" (on Windows "\\.\"), or a network
/// connection a driver takes as it stands ("tcp-raw/HOST/PORT", "vxi/HOST", "usbtmc/…"), names a
/// device to open as it is. Returns that path (blanks around it removed), or an empty string
/// when the text is not a device path and the box's COM-name behaviour applies.
QString typedDevicePath(const QString &typed);
/// True while typed text is on its way to a device path ("/", "\\."), so the box leaves it be.
bool beginsDevicePath(const QString &typed);

} // namespace kal::ports
