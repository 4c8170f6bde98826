#pragma once
// SampleStreamFile: a CSV or measurement file written while samples arrive. The bytes go to a
// temporary file beside the target; commit() renames it over the target, so the target is either
// the old file or the whole new one. An uncommitted file is removed when the object goes.
#include "files/csv_writer.h"
#include "files/replacing_file.h"
#include "store/sample_store.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace kal::files {

enum class StreamFormat {
    Csv,         ///< see csv_writer.h
    Measurement, ///< the 16-byte records of measurement_file.h
};

class SampleStreamFile {
public:
    /// `unit` goes into every CSV row.
    SampleStreamFile(const QString &fileName, StreamFormat format, const QDateTime &startTime,
                     const QString &unit = {});
    /// A file whose CSV has `columns`; the rows of several meters or a calculated value go in by appendTick.
    SampleStreamFile(const QString &fileName, StreamFormat format, const QDateTime &startTime,
                     const CsvColumns &columns);

    /// Creates the temporary file (and writes the CSV header row into the buffer).
    /// Throws kal::UserError ("File access denied", "Invalid filename" ...).
    void open();
    /// Adds the sample to the buffer; writes the buffer out when it passes 1 MiB.
    /// `mark` goes into the CSV row's alarm column.
    void append(const store::Sample &s, store::SampleMark mark = store::SampleMark::None);
    /// Adds a CSV row of several values (see CsvRows::appendTick).
    void appendTick(double days, const double *values, double calculated, store::SampleMark mark);
    /// Writes the buffer out and syncs it to the disk.
    void flush();
    /// flush(), closes and renames the file over the target.
    void commit();

private:
    void writeBuffer();
    void writeWhenFull();

    QString fileName_;
    StreamFormat format_;
    CsvRows rows_;
    QByteArray header_;
    ReplacingFile file_;
    QByteArray buffer_;
};

} // namespace kal::files
