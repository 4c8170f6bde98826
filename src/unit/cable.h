#pragma once
// The family's two USB cables, both HID-to-UART bridges carrying the meter's bytes in reports
// whose first byte counts the bytes that follow: the older one with a CP2110 (10c4:ea80), whose
// UART is set up through feature reports, and the newer D09A with a CH9329 (1a86:e429), which needs
// no set-up.
#include <QByteArray>
#include <QString>
#include <QVector>

namespace kal::unit {

enum class CableKind { Cp2110, Ch9329 };

struct CableId {
    CableKind kind;
    quint16 vendorId;
    quint16 productId;
};

/// The two cables, the older first.
QVector<CableId> cableIds();
/// "CP2110" or "CH9329".
QString cableName(CableKind kind);

/// The output report that carries `bytes` to the meter, as hid_write() takes it: the CP2110 names
/// each report by its length; the CH9329 declares no report numbers, so a 0 goes first and its one
/// fixed 64-byte report follows.
QByteArray outputReport(CableKind kind, const QByteArray &bytes);
/// The meter's bytes in an input report as hid_read() gives it; the length byte is trusted only
/// as far as the report reaches.
QByteArray reportBytes(const QByteArray &report);

/// The feature reports that set up the CP2110's UART for the meter, in the order they are sent:
/// UART on, 9600 bit/s 8N1 without flow control, both FIFOs purged. None for the CH9329.
QVector<QByteArray> setupReports(CableKind kind);

} // namespace kal::unit
