// The journal: round trip, cuts at random offsets, the leftover outcomes, the lock, write faults.
#include "files/measurement_file.h"
#include "journal/crc32.h"
#include "journal/journal.h"
#include "journal/journal_texts.h"
#include "journal/leftover_journal.h"
#include "text/user_error.h"

#include <QFile>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <csignal>
#include <cstring>
#include <sys/resource.h>

using namespace kal::journal;

namespace {

JournalHeader sampleHeader()
{
    JournalHeader h;
    h.startTime = QDateTime(QDate(2025, 2, 3), QTime(14, 5, 9, 250), Qt::OffsetFromUTC, 3 * 3600);
    h.intervalMs = 100;
    h.quantity.quantity = kal::measure::Quantity::Voltage;
    h.quantity.flags = kal::measure::Flag::Dc;
    h.quantity.unit = kal::measure::Unit::Volt;
    h.quantity.exponent = -3;
    return h;
}

// The header of a journal of version 1 or 2, which kept the quantity as the heading's text.
QByteArray olderHeader(quint16 version, const JournalHeader &h, const QString &heading)
{
    const QByteArray text = heading.toUtf8();
    QByteArray out(JournalTag, sizeof JournalTag);
    const auto put = [&out](auto value) {
        char bytes[sizeof value];
        qToLittleEndian(value, bytes);
        out.append(bytes, sizeof bytes);
    };
    put(version);
    put(quint16(JournalFixedHeaderSize + text.size()));
    put(qint64(h.startTime.toMSecsSinceEpoch()));
    put(qint32(h.startTime.offsetFromUtc()));
    put(quint32(h.intervalMs));
    put(quint16(text.size()));
    out.append(text);
    put(crc32(out.constData(), static_cast<std::size_t>(out.size())));
    return out;
}

kal::store::Sample sampleAt(quint32 i)
{
    return kal::store::Sample{(i + 1) * 100.0 / 86'400'000.0, 1.0 / (i + 3) - 0.1 * i};
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

// A finished journal of `count` samples, its bytes returned; the file is removed.
QByteArray journalBytes(quint32 count)
{
    QTemporaryDir dir;
    Journal journal(dir.path());
    if (!journal.start(sampleHeader()))
        return {};
    for (quint32 i = 0; i < count; ++i)
        journal.append(sampleAt(i));
    journal.stop();
    const QByteArray bytes = readAll(journal.filePath());
    journal.discard();
    return bytes;
}

int headerSize()
{
    return static_cast<int>(encodeJournalHeader(sampleHeader()).size());
}

// A start at sample 5 and an alarm over samples 10..19 of every hundred.
kal::store::SampleMark markAt(quint32 i)
{
    if (i == 5)
        return kal::store::SampleMark::Trigger;
    return i % 100 >= 10 && i % 100 < 20 ? kal::store::SampleMark::High : kal::store::SampleMark::None;
}

bool sameBits(const kal::store::Sample &a, const kal::store::Sample &b)
{
    return std::memcmp(&a, &b, sizeof(kal::store::Sample)) == 0;
}

} // namespace

class JournalTest : public QObject {
    Q_OBJECT
private slots:
    void checksumOfKnownText();
    void roundTrip();
    void olderJournalsAreStillRecovered_data();
    void olderJournalsAreStillRecovered();
    void durableWithinASecondWhileRecording();
    void cutAtRandomOffsets();
    void failingRecordEndsTheRecording();
    void outcomes_data();
    void outcomes();
    void journalsOfRunningProgramsAreLeftAlone();
    void startRemovesTheObjectsPreviousJournal();
    void recoveredJournalStaysUntilRemoved();
    void loadRefusesMoreThanTheStoreHolds();
    void unfinishedJournalsAreCleared();
    void unwritableFolder();
    void writeFailureStopsJournaling();
    void recoveryQuestionText_data();
    void recoveryQuestionText();
};

void JournalTest::checksumOfKnownText()
{
    QCOMPARE(crc32("123456789", 9), 0xCBF43926u);
    QCOMPARE(crc32("6789", 4, crc32("12345", 5)), 0xCBF43926u);
}

void JournalTest::roundTrip()
{
    QTemporaryDir dir;
    constexpr quint32 Count = 5000;
    QString path;
    {
        Journal journal(dir.path());
        QVERIFY(journal.start(sampleHeader()));
        QVERIFY(journal.isActive());
        for (quint32 i = 0; i < Count; ++i)
            journal.append(sampleAt(i), markAt(i));
        path = journal.filePath();
        QVERIFY(path.startsWith(dir.path() + QStringLiteral("/journal-")));
        QVERIFY(path.endsWith(QStringLiteral(".kjr")));
    } // gone without discard: as after a crash
    QCOMPARE(readAll(path).size(), headerSize() + qsizetype{Count} * JournalRecordSize);

    auto found = LeftoverJournal::findAll(dir.path());
    QCOMPARE(found.size(), std::size_t{1});
    LeftoverJournal &leftover = *found.front();
    QCOMPARE(leftover.state(), LeftoverJournal::State::Recoverable);
    QCOMPARE(leftover.path(), path);
    QCOMPARE(leftover.sampleCount(), Count);
    const JournalHeader expected = sampleHeader();
    QCOMPARE(leftover.header().startTime, expected.startTime);
    QCOMPARE(leftover.header().startTime.offsetFromUtc(), 3 * 3600);
    QCOMPARE(leftover.header().intervalMs, expected.intervalMs);
    QCOMPARE(leftover.header().quantity.quantity, expected.quantity.quantity);
    QCOMPARE(leftover.header().quantity.flags, expected.quantity.flags);
    QCOMPARE(leftover.header().quantity.unit, expected.quantity.unit);
    QCOMPARE(leftover.header().quantity.exponent, expected.quantity.exponent);

    kal::store::SampleStore store(Count + 10);
    kal::store::SampleMarks marks;
    store.append({9, 9});
    marks.mark(1, kal::store::SampleMark::Low);
    bool cleared = false;
    leftover.load(store, marks, [&] { cleared = true; });
    QVERIFY(cleared);
    QCOMPARE(store.count(), Count);
    for (quint32 i = 0; i < Count; ++i) {
        QVERIFY(sameBits(store.at(i + 1), sampleAt(i)));
        QCOMPARE(marks.at(i + 1), markAt(i));
    }

    leftover.remove();
    QVERIFY(!QFile::exists(path));
}

// Journals earlier versions left: the heading's text in the header; version 1 with 20-byte
// records without marks. The quantity and unit are read back from the heading.
void JournalTest::olderJournalsAreStillRecovered_data()
{
    QTest::addColumn<quint16>("version");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<int>("quantity");
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("exponent");
    using kal::measure::Quantity;
    using kal::measure::Unit;
    QTest::newRow("1, volts") << quint16(1) << "Постоянное напряжение, В:" << int(Quantity::Voltage) << int(Unit::Volt)
                              << 0;
    QTest::newRow("2, millivolts") << quint16(2) << "Переменное напряжение, мВ:" << int(Quantity::Voltage)
                                   << int(Unit::Volt) << -3;
    QTest::newRow("2, kiloohms") << quint16(2) << "Сопротивление, кОм:" << int(Quantity::Resistance) << int(Unit::Ohm)
                                 << 3;
    QTest::newRow("2, nothing named") << quint16(2) << "Текущее напряжение" << int(Quantity::Unknown) << int(Unit::None)
                                      << 0;
}

void JournalTest::olderJournalsAreStillRecovered()
{
    QFETCH(quint16, version);
    QFETCH(QString, heading);
    QFETCH(int, quantity);
    QFETCH(int, unit);
    QFETCH(int, exponent);

    QByteArray bytes = olderHeader(version, sampleHeader(), heading);
    constexpr quint32 Count = 7;
    for (quint32 i = 0; i < Count; ++i) {
        if (version == 1) {
            unsigned char record[20];
            kal::files::encodeRecord(sampleAt(i), record);
            unsigned char number[4];
            qToLittleEndian(i, number);
            qToLittleEndian(crc32(record, 16, crc32(number, sizeof number)), record + 16);
            bytes.append(reinterpret_cast<const char *>(record), sizeof record);
        } else {
            unsigned char record[JournalRecordSize];
            encodeJournalRecord(i, sampleAt(i), markAt(i), record);
            bytes.append(reinterpret_cast<const char *>(record), sizeof record);
        }
    }
    QTemporaryDir dir;
    writeFile(dir.filePath(QStringLiteral("journal-1-1.kjr")), bytes.left(bytes.size() - 3)); // the last one torn
    auto found = LeftoverJournal::findAll(dir.path());
    QCOMPARE(found.size(), std::size_t{1});
    QCOMPARE(found.front()->state(), LeftoverJournal::State::Recoverable);
    QCOMPARE(found.front()->sampleCount(), Count - 1);
    QCOMPARE(int(found.front()->header().quantity.quantity), quantity);
    QCOMPARE(int(found.front()->header().quantity.unit), unit);
    QCOMPARE(int(found.front()->header().quantity.exponent), exponent);
    QCOMPARE(found.front()->header().intervalMs, sampleHeader().intervalMs);
    kal::store::SampleStore store(Count);
    kal::store::SampleMarks marks;
    found.front()->load(store, marks, [] {});
    QCOMPARE(store.count(), Count - 1);
    for (quint32 i = 0; i + 1 < Count; ++i)
        QVERIFY(sameBits(store.at(i + 1), sampleAt(i)));
    QCOMPARE(marks.isPlain(), version == 1); // sample 5 of a version 2 journal starts its recording
}

void JournalTest::durableWithinASecondWhileRecording()
{
    QTemporaryDir dir;
    Journal journal(dir.path());
    QVERIFY(journal.start(sampleHeader()));
    for (quint32 i = 0; i < 7; ++i)
        journal.append(sampleAt(i));
    const qsizetype expected = headerSize() + 7 * JournalRecordSize;
    QTRY_COMPARE_WITH_TIMEOUT(QFileInfo(journal.filePath()).size(), expected, 1000);
    journal.discard();
}

void JournalTest::cutAtRandomOffsets()
{
    constexpr quint32 Count = 300;
    const QByteArray whole = journalBytes(Count);
    const int header = headerSize();
    QCOMPARE(whole.size(), header + qsizetype{Count} * JournalRecordSize);

    QRandomGenerator random(20250203);
    QList<qsizetype> cuts{0, 11, header - 1, header, header + 1, header + JournalRecordSize, whole.size() - 1};
    for (int k = 0; k < 60; ++k)
        cuts.append(random.bounded(whole.size()));
    for (const qsizetype cut : cuts) {
        QTemporaryDir dir;
        writeFile(dir.filePath(QStringLiteral("journal-cut.kjr")), whole.left(cut));
        auto found = LeftoverJournal::findAll(dir.path());
        QCOMPARE(found.size(), std::size_t{1});
        const LeftoverJournal &leftover = *found.front();
        if (cut < header) {
            QCOMPARE(leftover.state(), LeftoverJournal::State::Damaged);
            continue;
        }
        const auto records = static_cast<quint32>((cut - header) / JournalRecordSize);
        QCOMPARE(leftover.sampleCount(), records);
        QCOMPARE(leftover.state(), records > 0 ? LeftoverJournal::State::Recoverable : LeftoverJournal::State::Empty);
        kal::store::SampleStore store(Count);
        kal::store::SampleMarks marks;
        leftover.load(store, marks, [] {});
        QCOMPARE(store.count(), records);
        for (quint32 i = 0; i < records; ++i)
            QVERIFY(sameBits(store.at(i + 1), sampleAt(i)));
    }
}

void JournalTest::failingRecordEndsTheRecording()
{
    QByteArray bytes = journalBytes(20);
    bytes[headerSize() + 5 * JournalRecordSize + 3] =
        static_cast<char>(bytes[headerSize() + 5 * JournalRecordSize + 3] ^ 0x10);
    QTemporaryDir dir;
    writeFile(dir.filePath(QStringLiteral("journal-flipped.kjr")), bytes);
    auto found = LeftoverJournal::findAll(dir.path());
    QCOMPARE(found.size(), std::size_t{1});
    QCOMPARE(found.front()->sampleCount(), 5u);
}

void JournalTest::outcomes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("asideSuffix");

    const QByteArray good = journalBytes(3);
    QByteArray newer = good;
    qToLittleEndian<quint16>(JournalVersion + 1, newer.data() + 8);
    QByteArray headingFlipped = good;
    headingFlipped[31] = static_cast<char>(headingFlipped[31] ^ 1);
    QByteArray versionZero = good;
    qToLittleEndian<quint16>(0, versionZero.data() + 8);

    const auto state = [](LeftoverJournal::State s) { return static_cast<int>(s); };
    QTest::newRow("three samples") << good << state(LeftoverJournal::State::Recoverable) << QString();
    QTest::newRow("zero samples") << good.left(headerSize()) << state(LeftoverJournal::State::Empty) << QString();
    QTest::newRow("newer version") << newer << state(LeftoverJournal::State::NewerVersion) << QStringLiteral(".newer");
    QTest::newRow("heading damaged") << headingFlipped << state(LeftoverJournal::State::Damaged)
                                     << QStringLiteral(".damaged");
    QTest::newRow("version zero") << versionZero << state(LeftoverJournal::State::Damaged)
                                  << QStringLiteral(".damaged");
    QTest::newRow("not a journal") << QByteArray("elapsed_s,value,time\r\n") << state(LeftoverJournal::State::Damaged)
                                   << QStringLiteral(".damaged");
    QTest::newRow("empty file") << QByteArray() << state(LeftoverJournal::State::Damaged) << QStringLiteral(".damaged");
}

void JournalTest::outcomes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, state);
    QFETCH(QString, asideSuffix);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("journal-1-a.kjr"));
    writeFile(path, bytes);
    auto found = LeftoverJournal::findAll(dir.path());
    QCOMPARE(found.size(), std::size_t{1});
    LeftoverJournal &leftover = *found.front();
    QCOMPARE(static_cast<int>(leftover.state()), state);
    if (asideSuffix.isEmpty())
        return;

    writeFile(path + asideSuffix, "an older one set aside"); // the new name must not replace it
    const QString aside = leftover.setAside();
    QCOMPARE(aside, path + asideSuffix + QStringLiteral("-2"));
    QVERIFY(!QFile::exists(path));
    QCOMPARE(readAll(aside), bytes); // never deleted, never changed
    QCOMPARE(readAll(path + asideSuffix), QByteArray("an older one set aside"));
    QVERIFY(LeftoverJournal::findAll(dir.path()).empty());
    const QString text =
        leftover.state() == LeftoverJournal::State::NewerVersion ? newerJournalText(aside) : damagedJournalText(aside);
    QVERIFY(text.contains(aside));
}

void JournalTest::journalsOfRunningProgramsAreLeftAlone()
{
    QTemporaryDir dir;
    Journal first(dir.path());
    Journal second(dir.path());
    QVERIFY(first.start(sampleHeader()));
    QVERIFY(second.start(sampleHeader()));
    QVERIFY(first.filePath() != second.filePath());
    first.append(sampleAt(0));
    second.append(sampleAt(1));
    first.stop(); // stopped but alive: still its program's, not a leftover
    QVERIFY(LeftoverJournal::findAll(dir.path()).empty());

    second.discard();
    QVERIFY(!QFile::exists(second.filePath()));
    QVERIFY(QFile::exists(first.filePath()));
    QCOMPARE(readAll(first.filePath()).size(), headerSize() + JournalRecordSize);
    QVERIFY(LeftoverJournal::findAll(dir.path()).empty());
}

void JournalTest::startRemovesTheObjectsPreviousJournal()
{
    QTemporaryDir dir;
    Journal journal(dir.path());
    QVERIFY(journal.start(sampleHeader()));
    const QString previous = journal.filePath();
    QVERIFY(journal.start(sampleHeader()));
    QVERIFY(journal.filePath() != previous);
    QVERIFY(!QFile::exists(previous));
    journal.discard();
    QVERIFY(!QFile::exists(journal.filePath().isEmpty() ? previous : journal.filePath()));
    QVERIFY(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

void JournalTest::recoveredJournalStaysUntilRemoved()
{
    QTemporaryDir dir;
    writeFile(dir.filePath(QStringLiteral("journal-1-a.kjr")), journalBytes(4));
    auto found = LeftoverJournal::findAll(dir.path());
    QCOMPARE(found.size(), std::size_t{1});
    kal::store::SampleStore store(10);
    kal::store::SampleMarks marks;
    found.front()->load(store, marks, [] {});
    // Held by this program: another one starting now does not take it too.
    QVERIFY(LeftoverJournal::findAll(dir.path()).empty());
    found.clear();
    QCOMPARE(LeftoverJournal::findAll(dir.path()).size(), std::size_t{1});
}

void JournalTest::loadRefusesMoreThanTheStoreHolds()
{
    QTemporaryDir dir;
    writeFile(dir.filePath(QStringLiteral("journal-1-a.kjr")), journalBytes(4));
    auto found = LeftoverJournal::findAll(dir.path());
    kal::store::SampleStore store(3);
    kal::store::SampleMarks marks;
    store.append({1, 2});
    bool cleared = false;
    const auto load = [&] { found.front()->load(store, marks, [&] { cleared = true; }); };
    QVERIFY_THROWS_EXCEPTION(kal::UserError, load());
    QVERIFY(!cleared);
    QCOMPARE(store.count(), 1u);
}

void JournalTest::unfinishedJournalsAreCleared()
{
    QTemporaryDir dir;
    Journal running(dir.path());
    QVERIFY(running.start(sampleHeader()));
    const QString dead = dir.filePath(QStringLiteral(".journal-1-a.tmp"));
    writeFile(dead, encodeJournalHeader(sampleHeader()).left(10));
    const QString young = dir.filePath(QStringLiteral(".journal-2-b.tmp")); // perhaps being made now
    writeFile(young, QByteArray());
    {
        QFile old(dead);
        QVERIFY(old.open(QIODevice::ReadWrite));
        QVERIFY(old.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-120), QFileDevice::FileModificationTime));
    }
    const QString other = dir.filePath(QStringLiteral("notes.tmp"));
    writeFile(other, "not ours");
    QVERIFY(LeftoverJournal::findAll(dir.path()).empty());
    QVERIFY(!QFile::exists(dead));
    QVERIFY(QFile::exists(young));
    QVERIFY(QFile::exists(other));
    QVERIFY(QFile::exists(running.filePath()));
    running.discard();
}

void JournalTest::unwritableFolder()
{
    QTemporaryDir dir;
    writeFile(dir.filePath(QStringLiteral("plain-file")), "x");
    Journal journal(dir.filePath(QStringLiteral("plain-file/journal")));
    QSignalSpy failed(&journal, &Journal::failed);
    QVERIFY(!journal.start(sampleHeader()));
    QVERIFY(journal.hasFailed());
    QVERIFY(!journal.isActive());
    journal.append(sampleAt(0)); // the recording goes on; the journal takes nothing
    QTRY_COMPARE(failed.size(), 1);
    QVERIFY(failed.front().front().toString().startsWith(QStringLiteral("Журнал записи остановлен")));
}

void JournalTest::writeFailureStopsJournaling()
{
    // The file-size limit makes writes fail past a point, as a full disk does.
    QTemporaryDir dir;
    Journal journal(dir.path());
    QSignalSpy failed(&journal, &Journal::failed);
    QVERIFY(journal.start(sampleHeader()));
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit limited = previous;
    limited.rlim_cur = static_cast<rlim_t>(headerSize() + 10 * JournalRecordSize);
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    for (quint32 i = 0; i < 100; ++i)
        journal.append(sampleAt(i));
    QTRY_COMPARE_WITH_TIMEOUT(failed.size(), 1, 5000);
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &previous), 0);
    std::signal(SIGXFSZ, previousHandler);

    QVERIFY(journal.hasFailed());
    QVERIFY(!journal.isActive());
    journal.append(sampleAt(100));
    journal.stop();
    QCOMPARE(failed.size(), 1); // one message, however many samples follow
    QVERIFY(failed.front().front().toString().contains(QStringLiteral("только в памяти")));
}

void JournalTest::recoveryQuestionText_data()
{
    QTest::addColumn<quint32>("samples");
    QTest::addColumn<QString>("noun");
    QTest::newRow("1") << 1u << QStringLiteral("1 замер,");
    QTest::newRow("2") << 2u << QStringLiteral("2 замера,");
    QTest::newRow("5") << 5u << QStringLiteral("5 замеров,");
    QTest::newRow("11") << 11u << QStringLiteral("11 замеров,");
    QTest::newRow("14") << 14u << QStringLiteral("14 замеров,");
    QTest::newRow("21") << 21u << QStringLiteral("21 замер,");
    QTest::newRow("103") << 103u << QStringLiteral("103 замера,");
    QTest::newRow("36000") << 36000u << QStringLiteral("36000 замеров,");
}

void JournalTest::recoveryQuestionText()
{
    QFETCH(quint32, samples);
    QFETCH(QString, noun);
    const QDateTime start = QDateTime(QDate(2025, 2, 3), QTime(14, 5, 9));
    QCOMPARE(recoveryQuestion(samples, start),
             QStringLiteral("Найдена несохранённая запись: %1 начата 03.02.2025 14:05:09. Восстановить её?").arg(noun));
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    JournalTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "journal_test.moc"
