// Save, load and export through the real window with scripted file dialogs.
#include "chart/chart_glue.h"
#include "chart/store_series.h"
#include "meter/live_reading.h"
#include "scripted_dialogs.h"
#include "store/clock.h"
#include "support/pty_pair.h"
#include "support/window_controls.h"
#include "widgets/controls.h"
#include "window/main_window.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QtEndian>
#include <QtTest>
#include <qcustomplot.h>

using namespace kal;

class FilesWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void recordSaveLoadExport();
    void loadWithScaleMilli();
    void exportsCsv();
    void fileNamedAtStartIsLoaded();
    void failedLoadKeepsTheRecording();
    void cancelledDialogsChangeNothing();
    void exportRefusesTooManyRows();

private:
    void record(window::MainWindow &form, const QList<double> &values);
    static QList<QPair<QString, QString>> readSpreadsheet(const QString &path);
    QString cell(window::MainWindow &form, int column, int row)
    {
        return test::control<QAbstractItemView>(form, "StringGrid1")->model()->index(row, column).data().toString();
    }
    test::ScriptedDialogs dialogs;
    store::ManualClock clock;
    std::unique_ptr<QTemporaryDir> dir; // a fresh folder for every test
};

void FilesWindowTest::init()
{
    dialogs = {};
    dir = std::make_unique<QTemporaryDir>();
    qputenv("KALINTOR_COM1", "/nonexistent/kalintor-test-device");
}

void FilesWindowTest::record(window::MainWindow &form, const QList<double> &values)
{
    test::control<QPushButton>(form, "BitBtn6")->click();
    for (double v : values) {
        form.liveReading().setCurrentValue(v);
        clock.advanceMilliseconds(500);
        form.takeSample();
    }
    test::control<QPushButton>(form, "BitBtn6")->click();
}

// The text cells of a spreadsheet export as (column 0, column 1) pairs by row.
QList<QPair<QString, QString>> FilesWindowTest::readSpreadsheet(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    QList<QPair<QString, QString>> rows;
    for (qsizetype at = 0; at + 4 <= bytes.size();) {
        const auto *p = reinterpret_cast<const uchar *>(bytes.constData() + at);
        const quint16 type = qFromLittleEndian<quint16>(p);
        const quint16 length = qFromLittleEndian<quint16>(p + 2);
        if (type == 0x0204) {
            const quint16 row = qFromLittleEndian<quint16>(p + 4);
            const quint16 column = qFromLittleEndian<quint16>(p + 6);
            const quint16 n = qFromLittleEndian<quint16>(p + 10);
            const QString text = QString::fromLatin1(bytes.mid(at + 12, n));
            if (rows.size() <= row)
                rows.resize(row + 1);
            (column == 0 ? rows[row].first : rows[row].second) = text;
        }
        at += 4 + length;
    }
    return rows;
}

void FilesWindowTest::fileNamedAtStartIsLoaded()
{
    // `kalintor FILE` hands FILE to the same rule as «Загрузить»: ".mmt" added to a name without a dot.
    {
        window::MainWindow recorder(dialogs, clock);
        record(recorder, {1.5, -0.125});
        dialogs.fileNames = {dir->filePath(QStringLiteral("named.mmt"))};
        test::control<QPushButton>(recorder, "BitBtn4")->click();
    }
    window::MainWindow form(dialogs, clock);
    form.loadRecordingFrom(dir->filePath(QStringLiteral("named")));
    QCOMPARE(form.samples().count(), 2u);
    QCOMPARE(cell(form, 1, 2), QStringLiteral("-0,125000"));
    QVERIFY(!form.hasUnsavedRecording());

    form.loadRecordingFrom(dir->filePath(QStringLiteral("missing.mmt")));
    QCOMPARE(dialogs.errors, QStringList(QStringLiteral("File not found.")));
    QCOMPARE(form.samples().count(), 2u);
}

void FilesWindowTest::exportsCsv()
{
    window::MainWindow form(dialogs, clock);
    record(form, {1.5, -0.125, 2e-7});
    const QDateTime started = form.startTime();
    // CSV chosen as the type: ".csv" goes to a name without a dot.
    dialogs.fileNames = {dir->filePath(QStringLiteral("readings"))};
    dialogs.fileTypes = {1};
    test::control<QPushButton>(form, "BitBtn2")->click();
    QVERIFY(dialogs.errors.isEmpty());
    QFile csv(dir->filePath(QStringLiteral("readings.csv")));
    QVERIFY(csv.open(QIODevice::ReadOnly));
    const QList<QByteArray> rows = csv.readAll().split('\n');
    QCOMPARE(rows.size(), 5); // header, three rows, and the empty rest after the last CRLF
    QCOMPARE(rows[0], QByteArray("elapsed_s,value,unit,time,alarm\r"));
    QCOMPARE(rows[1].left(rows[1].indexOf(',', 4)), QByteArray("0.5,1.5"));
    QCOMPARE(QDateTime::fromString(QString::fromLatin1(rows[3].split(',')[3].trimmed()), Qt::ISODateWithMs),
             started.addMSecs(1500));

    // A loaded file has no start time: its rows carry none.
    const QString mmt = dir->filePath(QStringLiteral("kept.mmt"));
    dialogs.fileNames = {mmt, mmt, dir->filePath(QStringLiteral("loaded.csv"))};
    test::control<QPushButton>(form, "BitBtn4")->click();
    test::control<QPushButton>(form, "BitBtn3")->click();
    test::control<QPushButton>(form, "BitBtn2")->click();
    QFile loaded(dir->filePath(QStringLiteral("loaded.csv")));
    QVERIFY(loaded.open(QIODevice::ReadOnly));
    QCOMPARE(loaded.readAll().split('\n').value(2), QByteArray("1,-0.125,,,\r"));
}

void FilesWindowTest::recordSaveLoadExport()
{
    // A live recording from the meter's lines, so the whole road is walked once.
    test::PtyPair pty;
    QVERIFY(pty.open());
    qputenv("KALINTOR_COM1", pty.slavePath().toLocal8Bit());
    window::MainWindow form(dialogs, clock);
    QVERIFY(pty.writeToMaster(QByteArray("+1.50000V\r\n").repeated(6)));
    QTRY_COMPARE(form.liveReading().currentValue(), 1.5);
    record(form, {form.liveReading().currentValue(), -0.125, 2e-7});
    QCOMPARE(cell(form, 1, 1), QStringLiteral("1,5"));

    const QString mmt = dir->filePath(QStringLiteral("run1"));
    dialogs.fileNames = {mmt};
    test::control<QPushButton>(form, "BitBtn4")->click();
    QVERIFY(dialogs.errors.isEmpty());
    QCOMPARE(dialogs.filters, QStringList(QStringLiteral("MMT|*.mmt")));
    QCOMPARE(QFileInfo(mmt + ".mmt").size(), 48);

    const QString liveXls = dir->filePath(QStringLiteral("live"));
    dialogs.fileNames = {liveXls};
    test::control<QPushButton>(form, "BitBtn2")->click();
    QVERIFY(dialogs.errors.isEmpty());
    const auto live = readSpreadsheet(liveXls + ".xls");
    QCOMPARE(live.size(), 3);
    for (int r = 0; r < 3; ++r)
        QCOMPARE(live[r], qMakePair(cell(form, 0, r + 1), cell(form, 1, r + 1)));
    QCOMPARE(live[2].second, QStringLiteral("2E-7"));

    // CSV names the unit of the heading the recording was taken under.
    const QString liveCsv = dir->filePath(QStringLiteral("live.csv"));
    dialogs.fileNames = {liveCsv};
    dialogs.fileTypes = {1};
    test::control<QPushButton>(form, "BitBtn2")->click();
    QFile csv(liveCsv);
    QVERIFY(csv.open(QIODevice::ReadOnly));
    const QList<QByteArray> csvLines = csv.readAll().split('\n');
    QCOMPARE(csvLines.value(1).split(',').value(2), QByteArray("V"));

    // Another recording, then the file comes back bit for bit in the fixed style.
    record(form, {9, 9, 9, 9});
    const auto startTime = form.startTime();
    test::control<QTabWidget>(form, "PageControl1")->setCurrentIndex(3);
    dialogs.fileNames = {mmt};
    test::control<QPushButton>(form, "BitBtn3")->click();
    QVERIFY(dialogs.errors.isEmpty());
    QCOMPARE(form.samples().count(), 3u);
    QCOMPARE(form.samples().at(2).value, -0.125);
    QCOMPARE(form.samples().at(3).time, 1.5 / 86400);
    QCOMPARE(cell(form, 1, 1), QStringLiteral("1,500000"));
    QCOMPARE(cell(form, 1, 3), QStringLiteral("0,000000"));
    QCOMPARE(cell(form, 0, 2), QStringLiteral("0:00:01:000"));
    QCOMPARE(test::control<QAbstractItemView>(form, "StringGrid1")->model()->rowCount(), 5);
    QCOMPARE(form.chart().series()->dataCount(), 3);
    QCOMPARE(test::control<QLabel>(form, "Label14")->text(), QStringLiteral("00:00:00"));
    QCOMPARE(test::control<QLabel>(form, "Label16")->text(), QStringLiteral("0"));
    QCOMPARE(form.startTime(), startTime);
    QCOMPARE(test::control<QTabWidget>(form, "PageControl1")->currentIndex(), 3);

    const QString loadedXls = dir->filePath(QStringLiteral("loaded.xls"));
    dialogs.fileNames = {loadedXls};
    test::control<QPushButton>(form, "BitBtn2")->click();
    const auto loaded = readSpreadsheet(loadedXls);
    QCOMPARE(loaded.size(), 3);
    QCOMPARE(loaded[1], qMakePair(QStringLiteral("0:00:01:000"), QStringLiteral("-0,125000")));
}

void FilesWindowTest::loadWithScaleMilli()
{
    window::MainWindow form(dialogs, clock);
    record(form, {0.0123, 0.5});
    const QString mmt = dir->filePath(QStringLiteral("scaled.mmt"));
    dialogs.fileNames = {mmt};
    test::control<QPushButton>(form, "BitBtn4")->click();
    test::control<QTabWidget>(form, "PageControl1")->setCurrentIndex(0);
    form.findChild<QAbstractButton *>(QStringLiteral("RadioGroup2_item1"))->click();
    dialogs.fileNames = {mmt};
    test::control<QPushButton>(form, "BitBtn3")->click();
    QCOMPARE(form.samples().at(1).value, 0.0123);
    QCOMPARE(cell(form, 1, 1), QStringLiteral("0,012300"));
    QCOMPARE(form.chart().series()->point(0).y(), 0.0123 * 1000);
    QCOMPARE(form.chart().series()->point(1).y(), 500.0);
}

void FilesWindowTest::failedLoadKeepsTheRecording()
{
    window::MainWindow form(dialogs, clock);
    record(form, {1, 2});
    dialogs.fileNames = {dir->filePath(QStringLiteral("missing.mmt")),
                         dir->filePath(QStringLiteral("no/such/folder/x.mmt"))};
    test::control<QPushButton>(form, "BitBtn3")->click();
    test::control<QPushButton>(form, "BitBtn3")->click();
    QCOMPARE(dialogs.errors, QStringList({QStringLiteral("File not found."), QStringLiteral("Invalid filename.")}));
    QCOMPARE(form.samples().count(), 2u);
    QCOMPARE(cell(form, 1, 2), QStringLiteral("2"));
    QCOMPARE(form.chart().series()->dataCount(), 2);
    QCOMPARE(test::control<QLabel>(form, "Label16")->text(), QStringLiteral("2"));
}

void FilesWindowTest::cancelledDialogsChangeNothing()
{
    window::MainWindow form(dialogs, clock);
    record(form, {1});
    dialogs.fileNames = {QString(), QString(), QString()};
    test::control<QPushButton>(form, "BitBtn4")->click();
    test::control<QPushButton>(form, "BitBtn3")->click();
    test::control<QPushButton>(form, "BitBtn2")->click();
    QCOMPARE(dialogs.filters, QStringList({QStringLiteral("MMT|*.mmt"), QStringLiteral("MMT|*.mmt"),
                                           QStringLiteral("XLS|*.xls|CSV|*.csv")}));
    QVERIFY(dialogs.errors.isEmpty());
    QCOMPARE(form.samples().count(), 1u);
    QVERIFY(QDir(dir->path()).isEmpty());
}

void FilesWindowTest::exportRefusesTooManyRows()
{
    window::MainWindow form(dialogs, clock);
    QList<double> many(65537, 1.0);
    record(form, many);
    const QString xls = dir->filePath(QStringLiteral("big.xls"));
    dialogs.fileNames = {xls};
    test::control<QPushButton>(form, "BitBtn2")->click();
    QCOMPARE(dialogs.errors.size(), 1);
    QVERIFY(dialogs.errors[0].contains(QStringLiteral("65")));
    QVERIFY(!QFile::exists(xls));
}

QTEST_MAIN(FilesWindowTest)
#include "files_window_test.moc"
