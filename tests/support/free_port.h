#pragma once
// A TCP port on this computer that nobody listened on a moment ago; 0 when none could be had.
#include <QHostAddress>
#include <QTcpServer>

namespace kal::test {

inline quint16 freePort()
{
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost) ? probe.serverPort() : 0;
}

} // namespace kal::test
