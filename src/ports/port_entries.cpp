#include "ports/port_entries.h"

#include "ports/port_names.h"

namespace kal::ports {

namespace {

bool names(const DiscoveredPort &port, const QString &device)
{
    return !device.isEmpty() && (port.devicePath == device || port.stableLink == device);
}

bool alreadyListed(const QList<PortEntry> &entries, const DiscoveredPort &port)
{
    for (const PortEntry &entry : entries) {
        if (entry.device == port.devicePath || entry.text == port.devicePath
            || (!port.stableLink.isEmpty() && entry.device == port.stableLink))
            return true;
    }
    return false;
}

QString deviceToOpen(const DiscoveredPort &port)
{
    return port.stableLink.isEmpty() ? port.devicePath : port.stableLink;
}

PortEntry comEntry(int number, const QList<DiscoveredPort> &discovered)
{
    const QString device = deviceNameForPort(number);
    PortEntry entry{comPortName(number), device, device};
    for (const DiscoveredPort &port : discovered) {
        if (!names(port, device))
            continue;
        if (!port.description.isEmpty())
            entry.description = device + QStringLiteral(": ") + port.description;
        entry.device = deviceToOpen(port);
        break;
    }
    return entry;
}

} // namespace

QList<PortEntry> portEntries(const QList<DiscoveredPort> &discovered)
{
    QList<PortEntry> entries;
    for (int number = FirstPortNumber; number <= LastPortNumber; ++number)
        entries.append(comEntry(number, discovered));
    for (const DiscoveredPort &port : discovered) {
        if (!port.devicePath.isEmpty() && !alreadyListed(entries, port))
            entries.append({port.devicePath, port.description, deviceToOpen(port)});
    }
    return entries;
}

int indexOfPort(const QList<PortEntry> &entries, const QString &port)
{
    if (port.isEmpty())
        return -1;
    for (int i = 0; i < entries.size(); ++i) {
        if (entries[i].text == port)
            return i;
    }
    for (int i = 0; i < entries.size(); ++i) {
        if (entries[i].device == port)
            return i;
    }
    return -1;
}

QString portToRemember(const PortEntry &entry)
{
    return comPortNumber(entry.text) != 0 ? entry.text : entry.device;
}

} // namespace kal::ports
