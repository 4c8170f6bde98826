#pragma once
// The frames of the UNI-T UT61E+ family: AB CD, a length that counts the payload and the two sum
// bytes, the payload, and a 16-bit big-endian sum of every byte before it. The meter's answers and
// the program's requests are framed alike.
#include <QByteArray>
#include <QVector>

namespace kal::unit {

/// The 16-bit sum the frames end with: of `bytes`, modulo 2^16.
quint16 frameSum(const QByteArray &bytes);
/// A request frame carrying one command byte: AB CD 03 <command> <sum>.
QByteArray commandFrame(quint8 command);

/// Command bytes the meter takes.
enum Command : quint8 {
    MinMax = 0x41,
    MinMaxOff = 0x42,
    ManualRange = 0x46,
    AutoRange = 0x47,
    Relative = 0x48,
    HertzPercent = 0x49,
    Hold = 0x4a,
    Backlight = 0x4b,
    Select = 0x4c,
    PeakMinMax = 0x4d,
    PeakOff = 0x4e,
    ModelName = 0x30,
    ReadDisplay = 0x5e,
};

/// FrameReader: the meter's bytes as they come, in pieces of any size, made into frames. Bytes
/// before a frame's start are skipped; a frame with a wrong sum is dropped and counted, and the
/// search goes on just after its start, so a good frame inside it is still found.
class FrameReader {
public:
    /// Takes `bytes` and returns the payloads of the frames they complete.
    QVector<QByteArray> feed(const QByteArray &bytes);
    /// Frames dropped for a wrong sum or an impossible length so far.
    int droppedFrames() const { return dropped_; }
    /// Forgets a frame begun, as after the cable was reopened.
    void reset() { pending_.clear(); }

private:
    QByteArray pending_;
    int dropped_ = 0;
};

} // namespace kal::unit
