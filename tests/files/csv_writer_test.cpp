// CSV: the bytes, and every value read back exactly by Python's csv module.
#include "files/csv_writer.h"
#include "files/sample_stream_file.h"

#include "file_test_support.h"
#include "test_registry.h"
#include "text/user_error.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <cstring>
#include <limits>

using kal::UserError;
using kal::files::CsvRows;
using kal::files::saveCsvFile;
using kal::store::Sample;
using kal::store::SampleMark;
using kal::store::SampleMarks;
using kal::store::SampleStore;
using namespace kal::files::test;

// Checks the CSV writer against exact expected bytes and against the csv module of an external
// Python interpreter. Single rows come from CsvRows::append, which takes a start time and a unit
// and adds one line for each sample. Whole files come from saveCsvFile or a SampleStreamFile.
// Every test function gets a fresh temporary directory from init. Other tests check that a failed
// or uncommitted save leaves no partial file behind. Registering SampleMark as a metatype lets the
// data-driven alarm test put marks in its table.
Q_DECLARE_METATYPE(kal::store::SampleMark)

namespace {

// Reads the file with the csv module; per row: the bits of both numbers as hex, the time in
// milliseconds since 1970 UTC and its offset in seconds. The header row comes first as it is.
const char *const PythonReader = R"(
import csv, datetime, struct, sys
epoch = datetime.datetime(1970, 1, 1, tzinfo=datetime.timezone.utc)
with open(sys.argv[1], newline='', encoding='utf-8') as f:
    rows = list(csv.reader(f, dialect='excel', strict=True))
print(','.join(rows[0]))
for elapsed, value, unit, time, alarm in rows[1:]:
    t = datetime.datetime.fromisoformat(time)
    ms = (t - epoch) // datetime.timedelta(milliseconds=1)
    print(struct.pack('<d', float(elapsed)).hex(), struct.pack('<d', float(value)).hex(), unit.encode().hex(),
          ms, int(t.utcoffset().total_seconds()))
)";

// Copies the double's eight bytes in memory order and writes them as hex. On a little-endian host
// this equals the script's struct.pack('<d'), so a failed exact round trip shows up as a string
// mismatch.
QString bitsHex(double d)
{
    unsigned char b[8];
    std::memcpy(b, &d, sizeof b);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(b), 8).toHex());
}

// A fixed +03:00 offset rather than a zone, so each expected time string below is known exactly.
QDateTime startTime()
{
    return QDateTime(QDate(2025, 3, 30), QTime(1, 59, 58, 900), Qt::OffsetFromUTC, 3 * 3600);
}

// Values that need every digit to round-trip: 0.1 and 1/3, the smallest subnormal, negative zero,
// the largest double, 17-digit numbers, and the 1e15/1e16 edge where formats switch.
QList<double> trickyValues()
{
    return {
        0.1,      1.0 / 3,     -2.5e-300,          5e-324, -0.0, 1.7976931348623157e308, 123456789.12345679, 1e15, 1e16,
        -4.94e-5, 299792458.0, 0.30000000000000004};
}

} // namespace

class CsvWriterTest : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> dir_;

    // Paths inside the current test's temporary directory; dir_ is replaced before each test
    // function.
    QString file(const QString &name) const { return dir_->filePath(name); }

private slots:
    void init() { dir_ = std::make_unique<QTemporaryDir>(); }

    void rowBytes_data()
    {
        QTest::addColumn<double>("days");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QByteArray>("row");
        // Days are converted to seconds: 100/86,400,000 days is 0.1 s, and 01:59:58.900 plus 100
        // ms gives 01:59:59.000. The alarm field stays empty because no mark is passed.
        QTest::newRow("first tick") << 100.0 / 86'400'000 << 1.5 << "В"
                                    << QByteArray("0.1,1.5,В,2025-03-30T01:59:59.000+03:00,\r\n");
        QTest::newRow("negative, small") << 0.0 << -1.25e-7 << "мВ"
                                         << QByteArray("0,-1.25e-07,мВ,2025-03-30T01:59:58.900+03:00,\r\n");
        QTest::newRow("past midnight, unit not known")
            << 1.0 << 230.0 << "" << QByteArray("86400,230,,2025-03-31T01:59:58.900+03:00,\r\n");
        QTest::newRow("overload") << 0.0 << std::numeric_limits<double>::infinity() << "кОм"
                                  << QByteArray("0,inf,кОм,2025-03-30T01:59:58.900+03:00,\r\n");
        // A unit holding a comma and a quote is wrapped in quotes, and its quote is doubled.
        QTest::newRow("unit with a separator and a quote")
            << 0.0 << 2.0 << "a,\"b" << QByteArray("0,2,\"a,\"\"b\",2025-03-30T01:59:58.900+03:00,\r\n");
    }

    void rowBytes()
    {
        QFETCH(double, days);
        QFETCH(double, value);
        QFETCH(QString, unit);
        QFETCH(QByteArray, row);
        QByteArray out;
        // Each row ends in CRLF. append adds to out and does not replace it, so the buffer starts
        // empty.
        CsvRows(startTime(), unit).append(out, Sample{days, value});
        QCOMPARE(out, row);
    }

    // The time column is written by hand, a day's date once: it must read as QDateTime writes it, across
    // days, offsets, the epoch and the years beyond four digits.
    void timesAsQDateTimeWritesThem_data()
    {
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<QList<double>>("elapsedMs");
        const auto at = [](int year, int month, int day, int hour, int minute, int second, int ms, int offsetMinutes) {
            return QDateTime(QDate(year, month, day), QTime(hour, minute, second, ms), Qt::OffsetFromUTC,
                             offsetMinutes * 60);
        };
        // 0.4, 0.5 and 1.5 ms test rounding. The expected side uses llround, which rounds halves
        // away from zero, so 0.5 becomes 1 and 1.5 becomes 2. The other values step over seconds,
        // hours and whole days, and backward by one ms and just past a day.
        const QList<double> aroundADay{0, 0.4, 0.5, 1, 999, 1000, 59'999, 3'599'999, 86'400'000, -1, -86'400'001, 1.5};
        QTest::newRow("across midnight, +03:00") << at(2025, 3, 30, 23, 59, 59, 999, 180) << aroundADay;
        QTest::newRow("half an hour west") << at(2025, 7, 1, 0, 0, 0, 0, -210) << aroundADay;
        QTest::newRow("UTC") << at(2025, 1, 1, 0, 0, 0, 1, 0) << aroundADay;
        // 840 minutes is +14:00. A 14-hour forward step and a 10-hour backward step move the local
        // date while the offset stays the same.
        QTest::newRow("+14:00 and +05:45")
            << at(2030, 12, 31, 9, 59, 59, 500, 840) << QList<double>{0, 3'600'000 * 14.0, -3'600'000 * 10.0};
        QTest::newRow("into a leap day") << at(2024, 2, 28, 23, 59, 59, 500, 345) << aroundADay;
        QTest::newRow("before 1970") << at(1965, 6, 1, 0, 0, 0, 250, -300) << aroundADay;
        QTest::newRow("across 1970") << at(1969, 12, 31, 23, 59, 59, 999, 0) << aroundADay;
        // Starts two ms before the end of year 9999 at +01:00, so later values cross into year
        // 10000. The -400-day step goes back again.
        QTest::newRow("into year 10000") << at(9999, 12, 31, 23, 59, 59, 998, 60)
                                         << QList<double>{0, 1, 2, 86'400'000, 0, -86'400'000 * 400.0};
        QTest::newRow("a year of three digits")
            << at(1000, 1, 1, 0, 0, 0, 5, 0) << QList<double>{0, -6, -86'400'000 * 40.0, 0, 86'400'000 * 1e6};
    }

    void timesAsQDateTimeWritesThem()
    {
        QFETCH(QDateTime, start);
        QFETCH(QList<double>, elapsedMs);
        const CsvRows rows(start, QStringLiteral("V"));
        for (const double ms : elapsedMs) {
            QByteArray out;
            rows.append(out, Sample{ms / 86'400'000, 1});
            // The expected text comes from Qt itself, so the writer's own date arithmetic must
            // give the same string for each offset and year.
            const QByteArray time = start.addMSecs(std::llround(ms)).toString(Qt::ISODateWithMs).toLatin1();
            // The time must be the last field but one, followed by an empty alarm field and CRLF.
            QVERIFY2(out.endsWith("," + time + ",\r\n"), qPrintable(QString::number(ms) + ": " + out));
        }
    }

    void alarmColumn_data()
    {
        QTest::addColumn<SampleMark>("mark");
        QTest::addColumn<QByteArray>("alarm");
        // Only None gives an empty field. Every other mark is written as a lowercase word.
        QTest::newRow("none") << SampleMark::None << QByteArray();
        QTest::newRow("low") << SampleMark::Low << QByteArray("low");
        QTest::newRow("high") << SampleMark::High << QByteArray("high");
        QTest::newRow("overload") << SampleMark::Overload << QByteArray("overload");
        QTest::newRow("silent") << SampleMark::Silent << QByteArray("silent");
        QTest::newRow("the start") << SampleMark::Trigger << QByteArray("trigger");
    }

    void alarmColumn()
    {
        QFETCH(SampleMark, mark);
        QFETCH(QByteArray, alarm);
        QByteArray out;
        CsvRows(startTime(), QStringLiteral("В")).append(out, Sample{0, 1}, mark);
        QCOMPARE(out, "0,1,В,2025-03-30T01:59:58.900+03:00," + alarm + "\r\n");
    }

    void readBackByPython()
    {
        const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
        // The round-trip check needs python3, so the test is skipped when none is found.
        if (python.isEmpty())
            KAL_SKIP(QStringLiteral("python3 is not installed (scripts/install-deps brings it)"));
        const QList<double> values = trickyValues();
        SampleStore store(1000);
        for (int i = 0; i < 1000; ++i)
            store.append({(i + 1) * 0.1 / 86'400 + i * 1e-13, values[i % values.size()] * (1 + i / 7)});
        const QString path = file(QStringLiteral("run.csv"));
        const QString unit = QStringLiteral("мВ");
        saveCsvFile(path, store, startTime(), unit);

        const QByteArray bytes = readBytes(path);
        QVERIFY(bytes.startsWith("elapsed_s,value,unit,time,alarm\r\n"));
        // A header plus 1000 rows. Matching counts of '\n' and "\r\n" show that every line break
        // is CRLF.
        QCOMPARE(bytes.count("\r\n"), 1001);
        QCOMPARE(bytes.count('\n'), 1001); // no bare line feeds

        QProcess reader;
        reader.start(python, {QStringLiteral("-c"), QString::fromLatin1(PythonReader), path});
        QVERIFY(reader.waitForFinished(30000));
        // Empty stderr and exit code 0 mean the strict reader accepted every row and every time
        // string parsed.
        QCOMPARE(reader.readAllStandardError(), QByteArray());
        QCOMPARE(reader.exitCode(), 0);
        const QStringList lines = QString::fromLatin1(reader.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 1001);
        QCOMPARE(lines.front(), QStringLiteral("elapsed_s,value,unit,time,alarm"));
        const qint64 startMs = startTime().toMSecsSinceEpoch();
        // The store is indexed from 1, so line i of the script's output belongs to store.at(i).
        for (quint32 i = 1; i <= store.count(); ++i) {
            const Sample &s = store.at(i);
            const QString expected =
                QStringLiteral("%1 %2 %3 %4 %5")
                    .arg(bitsHex(s.time * 86'400), bitsHex(s.value), QString::fromLatin1(unit.toUtf8().toHex()))
                    .arg(startMs + std::llround(s.time * 86'400'000))
                    .arg(3 * 3600);
            QCOMPARE(lines[static_cast<int>(i)], expected);
        }
    }

    // Each row carries the mark its sample was taken under, the rows between alarms none.
    void marksGoToTheirRows()
    {
        SampleStore store(6);
        SampleMarks marks;
        const SampleMark taken[] = {SampleMark::None, SampleMark::Trigger, SampleMark::Low,
                                    SampleMark::Low,  SampleMark::None,    SampleMark::Silent};
        for (std::uint32_t i = 1; i <= 6; ++i) {
            store.append({i / 86'400.0, 1.0});
            // Marks are keyed by the same 1-based index as the samples they belong to.
            marks.mark(i, taken[i - 1]);
        }
        const QString path = file(QStringLiteral("marked.csv"));
        saveCsvFile(path, store, startTime(), QStringLiteral("В"), &marks);
        QList<QByteArray> alarms;
        for (const QByteArray &line : readBytes(path).split('\n'))
            if (!line.isEmpty())
                alarms.append(line.mid(line.lastIndexOf(',') + 1).chopped(1));
        // The header comes first, then one alarm per row. Samples marked None give empty fields.
        QCOMPARE(alarms, (QList<QByteArray>{"alarm", "", "trigger", "low", "low", "", "silent"}));
    }

    void noRowLimit()
    {
        SampleStore store(70'000);
        for (int i = 0; i < 70'000; ++i)
            store.append({i / 864'000.0, i * 0.5});
        const QString path = file(QStringLiteral("long.csv"));
        saveCsvFile(path, store, startTime());
        const QByteArray bytes = readBytes(path);
        QCOMPARE(bytes.count('\n'), 70'001);
        // The last sample, i = 69,999, is 6,999.9 s in, with value 34,999.5. 01:59:58.900 plus
        // 1:56:39.900 is 03:56:38.800. The unit field is empty because none is passed.
        QVERIFY(bytes.endsWith("34999.5,,2025-03-30T03:56:38.800+03:00,\r\n"));
    }

    void failedSaveKeepsTheOldFile()
    {
        const QString path = file(QStringLiteral("old.csv"));
        writeBytes(path, "old");
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner));
        SampleStore store(2);
        store.append({0, 1});
        // The target is read-only, so the save must throw. Afterwards the directory must hold only
        // the untouched old file, with no temporary file left over.
        QVERIFY_THROWS_EXCEPTION(UserError, saveCsvFile(path, store, startTime()));
        QCOMPARE(readBytes(path), QByteArray("old"));
        QCOMPARE(entriesIn(dir_->path()), QStringList{"old.csv"});
        try {
            saveCsvFile(file(QStringLiteral("missing/new.csv")), store, startTime());
            QFAIL("saved into a missing folder");
        } catch (const UserError &e) {
            // A parent folder that does not exist is reported as "Invalid filename".
            QCOMPARE(e.text(), QStringLiteral("Invalid filename"));
        }
    }

    void saveOnFullDisk()
    {
        SmallTmpfs disk(file(QStringLiteral("disk")), 64);
        if (!disk.isMounted())
            KAL_SKIP(disk.error());
        // At 10,000 rows the output is far larger than the 64 KiB filesystem, so the write must
        // fail partway through.
        SampleStore store(10000); // about 500,000 bytes on a 64 KiB disk
        for (int k = 0; k < 10000; ++k)
            store.append({k / 864'000.0, k * 2.0});
        try {
            saveCsvFile(disk.path() + QStringLiteral("/full.csv"), store, startTime());
            QFAIL("saved on a full disk");
        } catch (const UserError &e) {
            QCOMPARE(e.text(), QStringLiteral("Disk full"));
        }
        // A failed save leaves nothing on the disk, not even a partial or temporary file.
        QVERIFY(entriesIn(disk.path()).isEmpty());
    }

    void streamedFileAppearsOnlyWhenCommitted()
    {
        const QString path = file(QStringLiteral("stream.csv"));
        kal::files::SampleStreamFile stream(path, kal::files::StreamFormat::Csv, startTime(), QStringLiteral("В"));
        stream.open();
        stream.append({0, 1});
        stream.flush();
        // Until commit, flushed rows go to one other file in the directory and not to the target
        // path.
        QVERIFY(!QFile::exists(path));
        const QStringList during = entriesIn(dir_->path());
        QCOMPARE(during.size(), 1);
        QCOMPARE(readBytes(dir_->filePath(during.front())),
                 QByteArray("elapsed_s,value,unit,time,alarm\r\n0,1,В,2025-03-30T01:59:58.900+03:00,\r\n"));
        stream.append({1.0 / 864'000, 2});
        stream.commit();
        // Commit puts the file at its final name and leaves no other entry. The file holds a
        // header and two rows, each ending in CRLF.
        QCOMPARE(entriesIn(dir_->path()), QStringList{"stream.csv"});
        QCOMPARE(readBytes(path).count("\r\n"), 3);
    }
};

KAL_FILES_TEST(CsvWriterTest)

#include "csv_writer_test.moc"
