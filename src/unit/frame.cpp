#include "unit/frame.h"

namespace kal::unit {
namespace {

constexpr char Start0 = char(0xab);
constexpr char Start1 = char(0xcd);
constexpr int HeaderSize = 3; // AB CD and the length
constexpr int SumSize = 2;
// The longest answer the family sends is the display's, 16 bytes after the length; a length far
// beyond is a false start.
constexpr int MostLength = 64;

} // namespace

quint16 frameSum(const QByteArray &bytes)
{
    quint16 sum = 0;
    for (const char byte : bytes)
        sum = quint16(sum + quint8(byte));
    return sum;
}

QByteArray commandFrame(quint8 command)
{
    QByteArray frame;
    frame.append(Start0).append(Start1).append(char(0x03)).append(char(command));
    const quint16 sum = frameSum(frame);
    frame.append(char(sum >> 8)).append(char(sum & 0xff));
    return frame;
}

QVector<QByteArray> FrameReader::feed(const QByteArray &bytes)
{
    pending_.append(bytes);
    QVector<QByteArray> payloads;
    while (true) {
        qsizetype start = pending_.indexOf(Start0);
        while (start >= 0 && start + 1 < pending_.size() && pending_.at(start + 1) != Start1)
            start = pending_.indexOf(Start0, start + 1);
        if (start < 0) {
            pending_.clear();
            break;
        }
        pending_.remove(0, start);
        if (pending_.size() < HeaderSize)
            break;
        const int length = quint8(pending_.at(2));
        if (length < SumSize || length > MostLength) {
            ++dropped_;
            pending_.remove(0, 1);
            continue;
        }
        const int frameSize = HeaderSize + length;
        if (pending_.size() < frameSize)
            break;
        const QByteArray summed = pending_.left(frameSize - SumSize);
        const quint16 given = quint16(quint8(pending_.at(frameSize - 2)) << 8 | quint8(pending_.at(frameSize - 1)));
        if (given != frameSum(summed)) {
            ++dropped_;
            pending_.remove(0, 1);
            continue;
        }
        payloads.append(summed.mid(HeaderSize));
        pending_.remove(0, frameSize);
    }
    return payloads;
}

} // namespace kal::unit
