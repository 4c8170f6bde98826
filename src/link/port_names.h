#pragma once
#include <QString>

namespace kal::link {

constexpr int FirstPortNumber = 1;
constexpr int LastPortNumber = 4;

/// Device of port number 1..4: "\\.\COMn" on Windows; on Linux $KALINTOR_COMn if set and
/// not empty, else /dev/ttyS(n-1). Empty for numbers outside 1..4.
QString deviceNameForPort(int portNumber);

} // namespace kal::link
