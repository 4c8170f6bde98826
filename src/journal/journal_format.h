#pragma once
// The journal's bytes: a header, then one checked record per sample. Little-endian throughout.
//
//   header   0  8  tag "KALJRNL1"
//            8  2  format version (3; versions 1 and 2 are still read)
//           10  2  header size H in bytes, checksum included (40)
//           12  8  start time, milliseconds since 1970-01-01T00:00:00Z (signed)
//           20  4  the start time's offset from UTC in seconds (signed)
//           24  4  sampling interval in milliseconds
//           28  1  the quantity measured (measure::Quantity)
//           29  1  the unit of the values (measure::Unit)
//           30  1  the decimal exponent of the unit's prefix (signed)
//           31  1  zero
//           32  4  the quantity's flags (measure::Flag bits)
//           36  4  CRC-32 of bytes 0 .. 35
//   Versions 1 and 2 kept the quantity as the heading's text: at 28 its length L in bytes (2),
//   at 30 the text in UTF-8, then the CRC-32 of everything before it; H is 34 + L.
//   record  k (from 0), at H + 24 k:
//            0  8  elapsed time in days (IEEE double), as in the measurement file
//            8  8  value (IEEE double)
//           16  1  the sample's mark: 0 none, 1 low, 2 high, 3 overload, 4 silent, 5 trigger
//           17  3  zero
//           20  4  CRC-32 of the record number k (4 bytes) followed by bytes 0..19
//   Version 1 records are 20 bytes: no mark, the CRC-32 at 16 over the number and bytes 0..15.
//
// A record whose checksum fails, and everything after it, is not part of the recording: that is
// how a record torn by a crash is recognised. The record number in the checksum keeps a stale or
// misplaced record from passing.
#include "measure/reading.h"
#include "store/sample_marks.h"
#include "store/sample_store.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <cstdint>

namespace kal::journal {

/// What the journal says about its recording.
struct JournalHeader {
    QDateTime startTime; ///< wall-clock start, with its offset from UTC
    quint32 intervalMs = 0;
    /// What was measured when recording began, and the unit of the values: quantity, flags,
    /// unit and exponent; Quantity::Unknown where an older journal's heading names none.
    measure::Reading quantity;
};

constexpr char JournalTag[8] = {'K', 'A', 'L', 'J', 'R', 'N', 'L', '1'};
constexpr quint16 JournalVersion = 3;
constexpr int JournalHeaderSize = 40;
constexpr int JournalFixedHeaderSize = 34;   ///< of versions 1 and 2, without the heading
constexpr int JournalMaxHeadingBytes = 4096; ///< the longest heading versions 1 and 2 wrote
/// The bytes of one record in a journal of `version`.
constexpr int journalRecordSize(quint16 version)
{
    return version < 2 ? 20 : 24;
}
constexpr int JournalRecordSize = journalRecordSize(JournalVersion);

/// The header's bytes.
QByteArray encodeJournalHeader(const JournalHeader &header);

enum class HeaderCheck {
    Valid,
    NewerVersion, ///< the tag is ours, the version later than this program's
    Damaged,      ///< not a journal, cut short, or failing its checksum
};

struct DecodedHeader {
    HeaderCheck check = HeaderCheck::Damaged;
    quint16 version = 0;
    int size = 0; ///< header size in bytes (Valid only)
    JournalHeader header;
};

/// Judges the first bytes of a file (at least the whole header for a Valid result).
DecodedHeader decodeJournalHeader(const QByteArray &bytes);

/// Record number `index` of sample `s`, taken under `mark`.
void encodeJournalRecord(quint32 index, const store::Sample &s, store::SampleMark mark,
                         unsigned char out[JournalRecordSize]);
/// True (and the sample in `s`, its mark in `mark`) when the journalRecordSize(version) bytes at `in`
/// are record number `index` of a journal of `version` with a good checksum and a known mark.
bool decodeJournalRecord(quint16 version, quint32 index, const unsigned char *in, store::Sample &s,
                         store::SampleMark &mark);

} // namespace kal::journal
