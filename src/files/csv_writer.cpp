#include "files/csv_writer.h"

#include "files/io_error.h"
#include "files/replacing_file.h"
#include "store/clock.h"
#include "text/user_error.h"

#include <charconv>
#include <limits>
#include <cmath>

namespace kal::files {
namespace {

/// About 31,000 years either way: within what a date can hold.
constexpr double MaxElapsedMs = 1e15;
constexpr qint64 MsPerDay = 86'400'000;
constexpr qint64 UnixEpochJulianDay = 2'440'588;
/// "2025-02-03T14:05:09.100": what comes before the offset in a time of a four-digit year.
constexpr qsizetype DateTimeChars = 23;

// "2025-02-03T14:05:09.100+03:00": `ms` since the epoch where the offset from UTC is `offsetSeconds`.
QByteArray isoTime(qint64 ms, int offsetSeconds)
{
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::OffsetFromUTC, offsetSeconds).toString(Qt::ISODateWithMs).toLatin1();
}

// The shortest text that reads back as exactly `v`, with a decimal point whatever the locale.
void appendNumber(QByteArray &out, double v)
{
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, v);
    out.append(text, result.ptr - text);
}

// A field as RFC 4180 wants it: quoted, its quotes doubled, when it holds a separator or a quote.
QByteArray csvField(const QString &text)
{
    QByteArray field = text.toUtf8();
    if (field.contains(',') || field.contains('"') || field.contains('\r') || field.contains('\n'))
        field = '"' + field.replace("\"", "\"\"") + '"';
    return field;
}

} // namespace

QByteArray csvHeaderRow()
{
    return csvHeaderRow(CsvColumns{});
}

QByteArray csvHeaderRow(const CsvColumns &columns)
{
    const bool several = columns.units.size() > 1;
    QByteArray header("elapsed_s,");
    if (several)
        for (qsizetype k = 1; k <= columns.units.size(); ++k)
            header += "value_" + QByteArray::number(k) + ",unit_" + QByteArray::number(k) + ',';
    else
        header += "value,unit,";
    if (!columns.calculated.isEmpty())
        header += csvField(columns.calculated) + ',';
    header += several ? "time\r\n" : "time,alarm\r\n";
    return header;
}

CsvRows::CsvRows(const QDateTime &startTime, const QString &unit) : CsvRows(startTime, CsvColumns{{unit}, {}}) {}

CsvRows::CsvRows(const QDateTime &startTime, const CsvColumns &columns)
    : known_(startTime.isValid()), startMs_(known_ ? startTime.toMSecsSinceEpoch() : 0),
      offsetSeconds_(known_ ? startTime.offsetFromUtc() : 0),
      offsetText_(isoTime(0, offsetSeconds_).mid(DateTimeChars)), lastDay_(std::numeric_limits<qint64>::min()),
      calculated_(!columns.calculated.isEmpty())
{
    for (const QString &unit : columns.units)
        unitFields_.append(csvField(unit));
    if (unitFields_.isEmpty())
        unitFields_.append(QByteArray());
}

void CsvRows::append(QByteArray &out, const store::Sample &s, store::SampleMark mark) const
{
    appendTick(out, s.time, &s.value, std::nan(""), mark);
}

void CsvRows::appendTick(QByteArray &out, double days, const double *values, double calculated,
                         store::SampleMark mark) const
{
    appendNumber(out, days * store::SecondsPerDay);
    out.append(',');
    for (qsizetype k = 0; k < unitFields_.size(); ++k) {
        appendNumber(out, values[k]);
        out.append(',');
        out.append(unitFields_[k]);
        out.append(',');
    }
    if (calculated_) {
        if (!std::isnan(calculated))
            appendNumber(out, calculated);
        out.append(',');
    }
    appendTime(out, days);
    if (unitFields_.size() <= 1) {
        out.append(',');
        if (const char *word = store::sampleMarkWord(mark))
            out.append(word);
    }
    out.append("\r\n");
}

// A wall-clock time only where there is one: a loaded file has no start, and a time that is not
// a number or lies beyond any calendar has no date.
// A row's time is most of what a row costs when QDateTime writes it (2 µs): here the date is written
// once a day and the time of day by hand, in the same characters.
void CsvRows::appendTime(QByteArray &out, double days) const
{
    const double elapsedMs = days * store::MillisecondsPerDay;
    if (!known_ || !std::isfinite(elapsedMs) || std::abs(elapsedMs) >= MaxElapsedMs)
        return;
    const qint64 ms = startMs_ + static_cast<qint64>(std::llround(elapsedMs));
    const qint64 wallMs = ms + qint64{offsetSeconds_} * 1000;
    const qint64 day = wallMs >= 0 ? wallMs / MsPerDay : -((-wallMs + MsPerDay - 1) / MsPerDay);
    if (day != lastDay_) {
        lastDay_ = day;
        const QDate date = QDate::fromJulianDay(UnixEpochJulianDay + day);
        lastDate_ = date.year() >= 1000 && date.year() <= 9999 ? date.toString(Qt::ISODate).toLatin1() + 'T'
                                                               : QByteArray();
    }
    if (lastDate_.isEmpty()) {
        out.append(isoTime(ms, offsetSeconds_));
        return;
    }
    const auto inDay = static_cast<int>(wallMs - day * MsPerDay);
    char text[12];
    const auto twoDigits = [&text](int at, int n) {
        text[at] = static_cast<char>('0' + n / 10);
        text[at + 1] = static_cast<char>('0' + n % 10);
    };
    twoDigits(0, inDay / 3'600'000);
    text[2] = ':';
    twoDigits(3, inDay / 60'000 % 60);
    text[5] = ':';
    twoDigits(6, inDay / 1000 % 60);
    text[8] = '.';
    text[9] = static_cast<char>('0' + inDay % 1000 / 100);
    twoDigits(10, inDay % 100);
    out.append(lastDate_);
    out.append(text, sizeof text);
    out.append(offsetText_);
}

namespace {

const store::SampleMarks noMarks;

} // namespace

CsvExport::CsvExport(const store::SampleStore &store, const QDateTime &startTime, const QString &unit,
                     const store::SampleMarks *marks)
    : store_(store), rows_(startTime, unit), walk_(marks ? *marks : noMarks), count_(store.count())
{}

bool CsvExport::appendNext(QByteArray &out, qsizetype bytes)
{
    if (next_ > count_)
        return false;
    const qsizetype end = out.size() + bytes;
    if (next_ == 0) {
        out.append(csvHeaderRow());
        next_ = 1;
    }
    for (; next_ <= count_ && out.size() < end; ++next_)
        rows_.append(out, store_.at(next_), walk_.at(next_));
    return true;
}

void saveCsvFile(const QString &fileName, const store::SampleStore &store, const QDateTime &startTime,
                 const QString &unit, const store::SampleMarks *marks)
{
    constexpr qsizetype PieceBytes = 1 << 20;
    ReplacingFile file(fileName);
    if (const int error = file.create())
        throw UserError(openErrorText(fileName, error));
    CsvExport csv(store, startTime, unit, marks);
    QByteArray piece;
    piece.reserve(PieceBytes + 256);
    while (csv.appendNext(piece, PieceBytes)) {
        throwIfFailed(file.write(piece.constData(), static_cast<std::size_t>(piece.size())));
        piece.truncate(0);
    }
    throwIfFailed(file.close());
    throwIfFailed(file.replaceTarget());
}

} // namespace kal::files
