#pragma once
// Port discovery: the serial devices the system has, behind a seam so tests can give a list.
#include <QList>
#include <QString>

namespace kal::ports {

/// One serial device the system has.
struct DiscoveredPort {
    QString devicePath;  ///< "/dev/ttyUSB0"
    QString description; ///< maker, product, serial number as one text; empty when unknown
    QString stableLink;  ///< "/dev/serial/by-id/…" pointing at the device; empty when none
};

/// The seam: where the list of serial devices comes from.
class PortDiscovery {
public:
    virtual ~PortDiscovery() = default;
    /// The devices there are now (asked again at each call, so a device plugged in later shows).
    virtual QList<DiscoveredPort> ports() const = 0;
};

/// The system's devices: QSerialPortInfo's list joined with the symbolic links of the by-id
/// folder (a device found only through a link is listed too), sorted by device path.
class SystemPortDiscovery : public PortDiscovery {
public:
    /// `byIdFolder` is where the stable links live; a test points it at a folder of its own.
    explicit SystemPortDiscovery(QString byIdFolder = QStringLiteral("/dev/serial/by-id"));
    QList<DiscoveredPort> ports() const override;

private:
    QString byIdFolder_;
};

/// "maker, product, серийный номер N": the known parts joined, the unknown (empty) ones left out.
QString describePort(const QString &maker, const QString &product, const QString &serialNumber);

} // namespace kal::ports
