#pragma once
// The port box's entries: "COM1" … "COM4", then every discovered device once.
#include "ports/port_discovery.h"

#include <QList>
#include <QString>

namespace kal::ports {

/// One entry of the port box.
struct PortEntry {
    QString text;        ///< what the box shows: "COM1" or the device path "/dev/ttyUSB0"
    QString description; ///< tooltip and accessible description (maker, product, serial number)
    QString device;      ///< what to open (SerialLink::setDevice): the stable link where one exists
};

/// "COM1" … "COM4" (each mapped by deviceNameForPort), then the discovered devices in their order.
/// A device listed twice, or the one a COM name already maps to (by its path or its stable
/// link), appears once; a COM entry that maps to a discovered device takes over its description
/// and opens through its stable link.
QList<PortEntry> portEntries(const QList<DiscoveredPort> &discovered);

/// Index of the entry a remembered or given port names: by its text, else by the device it
/// opens or shows; -1 when none does (a typed path not in the list).
int indexOfPort(const QList<PortEntry> &entries, const QString &port);

/// What to remember of an opened entry: the COM name for "COM1" … "COM4" (its device may be
/// set by the environment), otherwise the device opened, so a replugged adapter is found again.
QString portToRemember(const PortEntry &entry);

} // namespace kal::ports
