#pragma once
#include <QString>

namespace kal::link {

/// Device of port number 1..4: "\\.\COMn" on Windows; on Linux $KALINTOR_COMn if set,
/// else /dev/ttyS(n-1).
QString deviceNameForPort(int portNumber);

} // namespace kal::link
