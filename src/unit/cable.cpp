#include "unit/cable.h"

namespace kal::unit {
namespace {

constexpr int Ch9329ReportSize = 64;
// The CP2110's data reports are numbered 1 … 63 by the bytes they carry.
constexpr int Cp2110MostBytes = 63;

// The CP2110's configuration reports (Silicon Labs AN434): UART enable 0x41, purge 0x43, UART
// configuration 0x50.
constexpr char UartConfig = 0x50;

} // namespace

QVector<CableId> cableIds()
{
    return {{CableKind::Cp2110, 0x10c4, 0xea80}, {CableKind::Ch9329, 0x1a86, 0xe429}};
}

QString cableName(CableKind kind)
{
    return kind == CableKind::Cp2110 ? QStringLiteral("CP2110") : QStringLiteral("CH9329");
}

QByteArray outputReport(CableKind kind, const QByteArray &bytes)
{
    if (kind == CableKind::Cp2110)
        return char(qMin<qsizetype>(bytes.size(), Cp2110MostBytes)) + bytes.left(Cp2110MostBytes);
    QByteArray report(1 + Ch9329ReportSize, '\0');
    const qsizetype count = qMin<qsizetype>(bytes.size(), Ch9329ReportSize - 1);
    report[1] = char(count);
    report.replace(2, count, bytes.left(count));
    return report;
}

QByteArray reportBytes(const QByteArray &report)
{
    if (report.isEmpty())
        return {};
    const int count = quint8(report.at(0));
    return report.mid(1, count);
}

QVector<QByteArray> setupReports(CableKind kind)
{
    if (kind != CableKind::Cp2110)
        return {};
    // 9600 bit/s as a big-endian 32-bit number, no parity, no flow control, 8 data bits (3),
    // short stop bit (0).
    const char config[] = {UartConfig, 0x00, 0x00, 0x25, char(0x80), 0x00, 0x00, 0x03, 0x00};
    return {QByteArray("\x41\x01", 2), QByteArray(config, sizeof config), QByteArray("\x43\x03", 2)};
}

} // namespace kal::unit
