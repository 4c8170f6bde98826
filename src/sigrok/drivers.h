#pragma once
// The multimeter drivers of the installed libsigrok, for the user to pick one.
#include <QString>
#include <QVector>

namespace kal::sigrok {

struct DriverInfo {
    QString name;     ///< "voltcraft-vc820-ser", as SigrokDevice::start() takes it
    QString longName; ///< "Voltcraft VC-820 (UT-D02 cable)"
    bool serial;      ///< connects through a serial port: takes a port and line settings
};

/// The multimeter drivers and the demo driver, sorted by long name (case-insensitive).
/// Safe from any thread, also while devices run: it only reads the drivers' static option
/// tables through the shared libsigrok context and never initialises or clears a driver.
QVector<DriverInfo> multimeterDrivers();

} // namespace kal::sigrok
