#include "link/port_names.h"

#include <QtGlobal>

namespace kal::link {

QString deviceNameForPort(int portNumber)
{
    if (portNumber < FirstPortNumber || portNumber > LastPortNumber)
        return {};
#ifdef Q_OS_WIN
    return QStringLiteral("\\\\.\\COM%1").arg(portNumber);
#else
    const QString override = qEnvironmentVariable(qPrintable(QStringLiteral("KALINTOR_COM%1").arg(portNumber)));
    if (!override.isEmpty())
        return override;
    return QStringLiteral("/dev/ttyS%1").arg(portNumber - 1);
#endif
}

} // namespace kal::link
