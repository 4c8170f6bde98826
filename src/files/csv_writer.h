#pragma once
// CSV for other tools (RFC 4180): comma-separated, CRLF line ends, a header row
// "elapsed_s,value,unit,time,alarm", then one row per sample: the elapsed seconds and the value with
// a decimal point in the shortest text that reads back to the same double, the unit of the heading
// the value was recorded in, in SI symbols ("mV"), the sample's wall-clock time in ISO 8601 with milliseconds and
// the offset from UTC ("2025-02-03T14:05:09.100+03:00"), and the alarm that held when it was taken
// ("low", "high", "overload", "silent", or "trigger" where a waiting recording started).
#include "store/sample_marks.h"
#include "store/sample_store.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace kal::files {

/// What a recording of one or more meters puts between its elapsed time and its wall-clock time.
struct CsvColumns {
    QStringList units;  ///< each meter's unit, in order; one meter keeps the plain "value,unit" columns
    QString calculated; ///< the calculated column's name; none when empty
};

/// "elapsed_s,value,unit,time,alarm\r\n".
QByteArray csvHeaderRow();
/// The header of `columns`: one meter "elapsed_s,value,unit[,NAME],time,alarm"; several
/// "elapsed_s,value_1,unit_1,…,value_N,unit_N[,NAME],time", without the alarm column.
QByteArray csvHeaderRow(const CsvColumns &columns);

/// The rows of one recording, its wall-clock times counted from `startTime` in its own offset;
/// the time column stays empty without a valid `startTime` (a loaded file) or a finite time.
/// Every row names `unit` (empty when the recording's unit is not known).
class CsvRows {
public:
    explicit CsvRows(const QDateTime &startTime, const QString &unit = {});
    /// Rows of the given columns, for appendTick.
    CsvRows(const QDateTime &startTime, const CsvColumns &columns);
    /// Appends the row of `s` (CRLF included) to `out`, with the word of its mark in the alarm column.
    void append(QByteArray &out, const store::Sample &s, store::SampleMark mark = store::SampleMark::None) const;
    /// Appends one tick's row: the meters' values (as many as units) and the calculated value, which
    /// stays an empty cell where it has none (NaN); the mark only where there is one meter.
    void appendTick(QByteArray &out, double days, const double *values, double calculated,
                    store::SampleMark mark) const;

private:
    void appendTime(QByteArray &out, double days) const;

    bool known_;
    qint64 startMs_;
    int offsetSeconds_;
    /// "+03:00" as the time column ends, for the times written here rather than by QDateTime.
    QByteArray offsetText_;
    /// The day (since 1970-01-01, in the recording's offset) of the last time written, and its
    /// "yyyy-MM-ddT"; empty for a year QDateTime writes otherwise than with four digits.
    mutable qint64 lastDay_;
    mutable QByteArray lastDate_;
    /// Each meter's unit as its field; one, maybe empty, at least.
    QList<QByteArray> unitFields_;
    bool calculated_;
};

/// The CSV of the samples stored when it is made, in pieces: the bytes saveCsvFile writes, for
/// whoever hands them on (the recording's page). The samples it covers are those stored at its making;
/// the store and the marks must outlive it.
class CsvExport {
public:
    CsvExport(const store::SampleStore &store, const QDateTime &startTime, const QString &unit = {},
              const store::SampleMarks *marks = nullptr);
    /// Appends the header row or the next rows to `out`, about `bytes` of them; false once all were given.
    bool appendNext(QByteArray &out, qsizetype bytes);

private:
    const store::SampleStore &store_;
    CsvRows rows_;
    store::SampleMarks::Walk walk_;
    std::uint32_t count_;
    std::uint32_t next_ = 0; ///< 0: the header row comes next
};

/// Writes every stored sample to `fileName` as CSV, each with its mark when `marks` are given; no row limit. The target
/// is replaced only when everything is written and synced. Throws kal::UserError with the operator's text
/// ("File access denied", "Disk full", "Invalid filename" ...).
void saveCsvFile(const QString &fileName, const store::SampleStore &store, const QDateTime &startTime,
                 const QString &unit = {}, const store::SampleMarks *marks = nullptr);

} // namespace kal::files
