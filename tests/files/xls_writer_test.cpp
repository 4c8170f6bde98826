#include "files/xls_writer.h"

#include "file_test_support.h"
#include "files/ansi_text.h"
#include "test_registry.h"
#include "text/user_error.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <sys/stat.h>

using kal::UserError;
using kal::files::exportSpreadsheet;
using kal::files::toAnsi;
using kal::files::writeXlsBof;
using kal::files::writeXlsEof;
using kal::files::writeXlsLabel;
using kal::files::XlsMaxRows;
using namespace kal::files::test;

namespace {

using CellTexts = std::function<QString(int column, int row)>;

struct Cell {
    int row;
    int column;
    QByteArray text;
    bool operator==(const Cell &o) const { return row == o.row && column == o.column && text == o.text; }
};

quint16 wordAt(const QByteArray &bytes, qsizetype at)
{
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

// Reads a sheet back record by record; fails the test on anything but BOF, LABELs, EOF.
QList<Cell> parseSheet(const QByteArray &bytes)
{
    QList<Cell> cells;
    if (bytes.left(12) != QByteArray::fromHex("090808000000100000000000")
        || !bytes.endsWith(QByteArray::fromHex("0A000000"))) {
        QTest::qFail("no BOF or EOF", __FILE__, __LINE__);
        return cells;
    }
    for (qsizetype at = 12; at < bytes.size() - 4;) {
        const quint16 length = wordAt(bytes, at + 2);
        if (wordAt(bytes, at) != 0x0204 || wordAt(bytes, at + 8) != 0 || wordAt(bytes, at + 10) + 8 != length) {
            QTest::qFail("malformed LABEL", __FILE__, __LINE__);
            return cells;
        }
        cells.append({wordAt(bytes, at + 4), wordAt(bytes, at + 6), bytes.mid(at + 12, length - 8)});
        at += 4 + length;
    }
    return cells;
}

QString exportError(const QString &path, int rows, const CellTexts &cell)
{
    try {
        exportSpreadsheet(path, rows, cell);
    } catch (const UserError &e) {
        return e.text();
    }
    return {};
}

// One CSV line as LibreOffice writes it: fields split by ';', '"' quoting with "" for a quote.
QStringList csvFields(const QString &line)
{
    QStringList fields{QString()};
    bool quoted = false;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c == QLatin1Char('"') && quoted && i + 1 < line.size() && line[i + 1] == QLatin1Char('"'))
            fields.last() += line[++i];
        else if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (c == QLatin1Char(';') && !quoted)
            fields.append(QString());
        else
            fields.last() += c;
    }
    return fields;
}

QString timeText(int r)
{
    const int ms = 250 * r + 37;
    return QStringLiteral("%1:%2:%3:%4")
        .arg(ms / 3600000)
        .arg(ms / 60000 % 60, 2, 10, QLatin1Char('0'))
        .arg(ms / 1000 % 60, 2, 10, QLatin1Char('0'))
        .arg(ms % 1000, 3, 10, QLatin1Char('0'));
}

// Values as the table writes them: general text, exponents, six fixed decimals.
QString valueText(int r)
{
    const QStringList forms{"1,5", "-0,000123", "1,23456789012345E-5", "12,500000", "0", "-7E20", "230,1"};
    return forms[r % forms.size()];
}

} // namespace

class XlsWriterTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        dir_.reset(new QTemporaryDir);
        QVERIFY(dir_->isValid());
    }

    void bofAndEof_data()
    {
        QTest::addColumn<int>("build");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("build 0") << 0 << QByteArray::fromHex("090808000000100000000000");
        QTest::newRow("build 0x1234") << 0x1234 << QByteArray::fromHex("090808000000100034120000");
    }
    void bofAndEof()
    {
        QFETCH(int, build);
        QFETCH(QByteArray, expected);
        QByteArray out("head");
        writeXlsBof(out, static_cast<quint16>(build));
        QCOMPARE(out.toHex(), (QByteArray("head") + expected).toHex());
        writeXlsEof(out);
        QCOMPARE(out.mid(16).toHex(), QByteArray("0a000000"));
    }

    void label_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("row");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("row before column")
            << 1 << 2 << QByteArray("1,5") << QByteArray::fromHex("04020b000200010000000300312c35");
        QTest::newRow("empty text") << 0 << 0 << QByteArray() << QByteArray::fromHex("040208000000000000000000");
        QTest::newRow("last row") << 0 << 65535 << QByteArray("0") << QByteArray::fromHex("04020900ffff00000000010030");
    }
    void label()
    {
        QFETCH(int, column);
        QFETCH(int, row);
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, expected);
        QByteArray out;
        writeXlsLabel(out, static_cast<quint16>(column), static_cast<quint16>(row), text);
        QCOMPARE(out.toHex(), expected.toHex());
    }

    void labelCutsTextARecordCannotHold()
    {
        QByteArray out;
        writeXlsLabel(out, 0, 0, QByteArray(70000, 'x'));
        QCOMPARE(wordAt(out, 2), quint16{0xFFFF});
        QCOMPARE(wordAt(out, 10), quint16{0xFFF7});
        QCOMPARE(out.size(), 12 + 0xFFF7);
    }

    void ansiText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("ASCII") << "1,5E-5 0:00:01:000" << QByteArray("1,5E-5 0:00:01:000");
        QTest::newRow("Cyrillic") << "Время Значение" << QByteArray::fromHex("c2f0e5ecff20c7ede0f7e5ede8e5");
        QTest::newRow("letters outside А-я") << "ЁёЎў№«»" << QByteArray::fromHex("a8b8a1a2b9abbb");
        QTest::newRow("not in the code page") << "a中😀b" << QByteArray("a??b");
    }
    void ansiText()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, expected);
        QCOMPARE(toAnsi(text).toHex(), expected.toHex());
    }

    void emptyExport()
    {
        const QString path = file("empty.xls");
        QCOMPARE(exportError(path, 0, [](int, int) { return QString(); }), QString());
        QCOMPARE(readBytes(path).toHex(), QByteArray("09080800000010000000000"
                                                     "00a000000"));
    }

    void oneRowExport()
    {
        const QString path = file("one.xls");
        const QStringList texts{"0:00:01:000", "1,5"};
        QCOMPARE(exportError(path, 1, [&](int column, int) { return texts[column]; }), QString());
        const QByteArray expected =
            QByteArray::fromHex("090808000000100000000000") + QByteArray::fromHex("040213000000000000000b00")
            + "0:00:01:000" + QByteArray::fromHex("04020b000000010000000300") + "1,5" + QByteArray::fromHex("0a000000");
        QCOMPARE(readBytes(path).toHex(), expected.toHex());
        QCOMPARE(expected.size(), 54);
    }

    void tableRowsBecomeSheetRows()
    {
        const QString path = file("rows.xls");
        const CellTexts cell = [](int column, int row) {
            return column == 0 ? timeText(row) : QStringLiteral("знач %1").arg(row);
        };
        QCOMPARE(exportError(path, 3, cell), QString());
        QList<Cell> expected;
        for (int r = 0; r < 3; ++r) {
            expected.append({r, 0, timeText(r).toLatin1()});
            expected.append({r, 1, toAnsi(QStringLiteral("знач %1").arg(r))});
        }
        QCOMPARE(parseSheet(readBytes(path)), expected);
    }

    void rowLimit_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("expected");
        QTest::newRow("65,536 rows fit") << XlsMaxRows << QString();
        QTest::newRow("one row too many")
            << XlsMaxRows + 1
            << QStringLiteral("Таблица не сохранена в Excel: строк в ней — 65537, а лист Excel вмещает не более 65536. "
                              "Сохраните эти данные в файл измерений кнопкой «Сохранить».");
    }
    void rowLimit()
    {
        QFETCH(int, rows);
        QFETCH(QString, expected);
        const QString path = file("limit.xls");
        int calls = 0;
        const QString error = exportError(path, rows, [&](int, int row) {
            ++calls;
            return QString::number(row);
        });
        QCOMPARE(error, expected);
        if (!expected.isEmpty()) {
            QCOMPARE(calls, 0);
            QVERIFY(entriesIn(dir_->path()).isEmpty());
            return;
        }
        const QList<Cell> cells = parseSheet(readBytes(path));
        QCOMPARE(cells.size(), 2 * rows);
        QCOMPARE(cells.last(), (Cell{65535, 1, "65535"}));
    }

    void cannotCreate_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("read-only target") << "locked.xls";
        QTest::newRow("missing folder") << "absent/run.xls";
        QTest::newRow("a folder as target") << "folder.xls";
    }
    void cannotCreate()
    {
        QFETCH(QString, name);
        const QString locked = file("locked.xls");
        writeBytes(locked, "old");
        QVERIFY(::chmod(QFile::encodeName(locked).constData(), 0444) == 0);
        QVERIFY(QDir(dir_->path()).mkdir("folder.xls"));
        const QStringList before = entriesIn(dir_->path());

        const QString path = file(name);
        QCOMPARE(exportError(path, 1, [](int, int) { return QStringLiteral("1"); }),
                 QStringLiteral("Cannot create file %1").arg(path));
        QCOMPARE(entriesIn(dir_->path()), before);
        QCOMPARE(readBytes(locked), QByteArray("old"));
    }

    void exportOnFullDisk()
    {
        SmallTmpfs disk(file("disk"), 64);
        if (!disk.isMounted())
            KAL_SKIP(disk.error());
        const QString old = disk.path() + "/old.xls";
        writeBytes(old, "old");

        // 5,000 rows of about 50 bytes each on a 64 KiB disk.
        QCOMPARE(exportError(old, 5000, [](int column, int row) { return column ? valueText(row) : timeText(row); }),
                 QStringLiteral("Stream write error"));
        QCOMPARE(readBytes(old), QByteArray("old"));
        QCOMPARE(entriesIn(disk.path()), QStringList{"old.xls"});
    }

    void libreOfficeReadsEveryCell()
    {
        const QString soffice = QStandardPaths::findExecutable("soffice");
        if (soffice.isEmpty())
            KAL_SKIP(QStringLiteral("soffice (LibreOffice) is not installed"));
        const int rows = 40;
        const QString path = file("sheet.xls");
        QCOMPARE(exportError(path, rows, [](int column, int row) { return column ? valueText(row) : timeText(row); }),
                 QString());

        // A private profile and HOME: works as root and beside other runs.
        QProcess office;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", file("home"));
        office.setProcessEnvironment(env);
        office.setProcessChannelMode(QProcess::MergedChannels);
        office.start(soffice,
                     {"-env:UserInstallation=file://" + file("profile"), "--headless", "--norestore", "--convert-to",
                      "csv:Text - txt - csv (StarCalc):59,34,76", "--outdir", file("out"), path});
        QVERIFY2(office.waitForFinished(300000), "soffice did not finish");
        const QByteArray log = office.readAll();

        // soffice exits with 0 even when it fails: the CSV is the proof.
        QFile csv(file("out/sheet.csv"));
        QVERIFY2(csv.open(QIODevice::ReadOnly), log.constData());
        const QStringList lines = QString::fromUtf8(csv.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), rows);
        for (int r = 0; r < rows; ++r)
            QCOMPARE(csvFields(lines[r].trimmed()), (QStringList{timeText(r), valueText(r)}));
    }

private:
    QString file(const QString &name) const { return dir_->filePath(name); }
    std::unique_ptr<QTemporaryDir> dir_;
};

KAL_FILES_TEST(XlsWriterTest)
#include "xls_writer_test.moc"
