#pragma once
// The meter's display as data: the answer to a display request (mode, range, seven display
// characters, bar graph, three flag bytes) made into a reading, and the other answers it gives.
#include "measure/reading.h"

#include <QByteArray>
#include <QString>
#include <QVector>

#include <optional>

namespace kal::unit {

/// The payload size of a display answer: mode, range, 7 characters, 2 bar graph bytes, 3 flag bytes.
constexpr int DisplayPayloadSize = 14;

/// What one mode byte means: the quantity, its unit, its AC/DC/diode flags, and the prefix of
/// each range the range byte names.
struct ModeInfo {
    quint8 code;
    measure::Quantity quantity;
    measure::Unit unit;
    quint32 flags;
    QVector<qint8> rangeExponents; ///< by range number; the last one serves any range beyond
};

/// The mode of `code`; nothing for a mode byte the family is not known to send.
std::optional<ModeInfo> modeInfo(quint8 code);
/// Every mode known, in the order of their codes.
QVector<ModeInfo> knownModes();

/// The reading a display answer shows: nothing when `payload` is not one, names an unknown mode
/// or shows no number (a blank display while the meter changes range). The value and its digits
/// are the display's characters as shown; "OL" is an overload. Its time is left at 0.
std::optional<measure::Reading> decodeDisplay(const QByteArray &payload);

/// Whether `payload` is the meter's acknowledgement of a button command (FF 00).
bool isAcknowledgement(const QByteArray &payload);
/// The model's name in an answer to the name request ("UT61E+"); empty when `payload` is not one.
QString modelNameOf(const QByteArray &payload);

} // namespace kal::unit
