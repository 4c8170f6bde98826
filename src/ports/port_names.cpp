#include "ports/port_names.h"

#include <QRegularExpression>
#include <QtGlobal>

namespace kal::ports {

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

QString comPortName(int portNumber)
{
    if (portNumber < FirstPortNumber || portNumber > LastPortNumber)
        return {};
    return QStringLiteral("COM%1").arg(portNumber);
}

int comPortNumber(const QString &name)
{
    for (int number = FirstPortNumber; number <= LastPortNumber; ++number) {
        if (name == comPortName(number))
            return number;
    }
    return 0;
}

namespace {

// Connections that a meter's driver takes as they stand: a bench meter on the network, or one
// found through its USB test-and-measurement class.
const QLatin1String NetworkPrefixes[] = {QLatin1String("tcp-raw/"), QLatin1String("vxi/"), QLatin1String("usbtmc/")};

bool isNetworkConnection(const QString &path)
{
    for (const QLatin1String &prefix : NetworkPrefixes) {
        if (path.startsWith(prefix) && path.size() > prefix.size())
            return true;
    }
    return false;
}

bool beginsNetworkConnection(const QString &path)
{
    for (const QLatin1String &prefix : NetworkPrefixes) {
        if (path.startsWith(prefix) || (!path.isEmpty() && QString(prefix).startsWith(path)))
            return true;
    }
    return false;
}

} // namespace

QString typedDevicePath(const QString &typed)
{
    const QString path = typed.trimmed();
#ifdef Q_OS_WIN
    // A port typed by its name: Windows opens COM10 and above only by the device path.
    static const QRegularExpression comName(QStringLiteral("^COM[1-9][0-9]{0,2}$"),
                                            QRegularExpression::CaseInsensitiveOption);
    if (comName.match(path).hasMatch())
        return QStringLiteral("\\\\.\\") + path.toUpper();
    const bool isDevice = path.startsWith(QLatin1String("\\\\.\\")) && path.size() > 4;
#else
    const bool isDevice = path.startsWith(QLatin1Char('/')) && path.size() > 1;
#endif
    return isDevice || isNetworkConnection(path) ? path : QString();
}

bool beginsDevicePath(const QString &typed)
{
    const QString path = typed.trimmed();
#ifdef Q_OS_WIN
    const bool beginsComName = !path.isEmpty() && QStringLiteral("COM").startsWith(path.left(3), Qt::CaseInsensitive);
    return path.startsWith(QLatin1Char('\\')) || beginsComName || beginsNetworkConnection(path);
#else
    return path.startsWith(QLatin1Char('/')) || beginsNetworkConnection(path);
#endif
}

} // namespace kal::ports
