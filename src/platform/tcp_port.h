#pragma once
// The TCP port numbers a feed or page may listen on and a broker may be reached at.
#include <QtGlobal>

namespace kal::platform {

constexpr int MinTcpPort = 1;
constexpr int MaxTcpPort = 65535;

inline bool isTcpPort(qint64 port)
{
    return port >= MinTcpPort && port <= MaxTcpPort;
}

} // namespace kal::platform
