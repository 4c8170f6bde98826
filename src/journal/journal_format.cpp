#include "journal/journal_format.h"

#include "text/reading_texts.h"

#include "files/measurement_file.h"
#include "journal/crc32.h"

#include <QtEndian>

#include <cstring>

namespace kal::journal {
namespace {

// Over the record number and the record's bytes before its checksum.
quint32 recordChecksum(quint32 index, const unsigned char *record, std::size_t covered)
{
    unsigned char number[4];
    qToLittleEndian(index, number);
    return crc32(record, covered, crc32(number, sizeof number));
}

template <typename T>
void put(QByteArray &out, T value)
{
    unsigned char bytes[sizeof(T)];
    qToLittleEndian(value, bytes);
    out.append(reinterpret_cast<const char *>(bytes), sizeof bytes);
}

template <typename T>
T get(const unsigned char *in, int offset)
{
    return qFromLittleEndian<T>(in + offset);
}

} // namespace

QByteArray encodeJournalHeader(const JournalHeader &header)
{
    QByteArray out;
    out.reserve(JournalHeaderSize);
    out.append(JournalTag, sizeof JournalTag);
    put<quint16>(out, JournalVersion);
    put<quint16>(out, static_cast<quint16>(JournalHeaderSize));
    put<qint64>(out, header.startTime.toMSecsSinceEpoch());
    put<qint32>(out, header.startTime.offsetFromUtc());
    put<quint32>(out, header.intervalMs);
    put<quint8>(out, static_cast<quint8>(header.quantity.quantity));
    put<quint8>(out, static_cast<quint8>(header.quantity.unit));
    put<qint8>(out, header.quantity.exponent);
    put<quint8>(out, 0);
    put<quint32>(out, header.quantity.flags);
    put<quint32>(out, crc32(out.constData(), static_cast<std::size_t>(out.size())));
    return out;
}

DecodedHeader decodeJournalHeader(const QByteArray &bytes)
{
    DecodedHeader d;
    if (bytes.size() < 12 || std::memcmp(bytes.constData(), JournalTag, sizeof JournalTag) != 0)
        return d;
    const auto *const in = reinterpret_cast<const unsigned char *>(bytes.constData());
    d.version = get<quint16>(in, 8);
    if (d.version > JournalVersion) {
        d.check = HeaderCheck::NewerVersion;
        return d;
    }
    const int size = get<quint16>(in, 10);
    const bool sized = d.version >= 3 ? size == JournalHeaderSize
                                      : size >= JournalFixedHeaderSize && bytes.size() >= size
                                            && get<quint16>(in, 28) == size - JournalFixedHeaderSize;
    if (d.version < 1 || !sized || bytes.size() < size
        || get<quint32>(in, size - 4) != crc32(in, static_cast<std::size_t>(size - 4)))
        return d;
    d.check = HeaderCheck::Valid;
    d.size = size;
    d.header.startTime = QDateTime::fromMSecsSinceEpoch(get<qint64>(in, 12), Qt::OffsetFromUTC, get<qint32>(in, 20));
    d.header.intervalMs = get<quint32>(in, 24);
    if (d.version >= 3) {
        d.header.quantity.quantity = static_cast<measure::Quantity>(in[28]);
        d.header.quantity.unit = static_cast<measure::Unit>(in[29]);
        d.header.quantity.exponent = static_cast<qint8>(in[30]);
        d.header.quantity.flags = get<quint32>(in, 32);
    } else {
        const QString heading =
            QString::fromUtf8(reinterpret_cast<const char *>(in) + 30, size - JournalFixedHeaderSize);
        d.header.quantity = text::readingOfHeading(heading).value_or(measure::Reading{});
    }
    return d;
}

void encodeJournalRecord(quint32 index, const store::Sample &s, store::SampleMark mark,
                         unsigned char out[JournalRecordSize])
{
    files::encodeRecord(s, out);
    out[16] = static_cast<unsigned char>(mark);
    out[17] = out[18] = out[19] = 0;
    qToLittleEndian(recordChecksum(index, out, 20), out + 20);
}

bool decodeJournalRecord(quint16 version, quint32 index, const unsigned char *in, store::Sample &s,
                         store::SampleMark &mark)
{
    const auto covered = static_cast<std::size_t>(journalRecordSize(version) - 4);
    if (qFromLittleEndian<quint32>(in + covered) != recordChecksum(index, in, covered))
        return false;
    mark = store::SampleMark::None;
    if (version >= 2) {
        if (in[16] >= store::SampleMarkCount)
            return false;
        mark = static_cast<store::SampleMark>(in[16]);
    }
    s = files::decodeRecord(in);
    return true;
}

} // namespace kal::journal
