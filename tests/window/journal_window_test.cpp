// A recording is never lost through the window: the questions before an unsaved recording is
// thrown away, and the journal a crashed program leaves behind, offered again at the next start
// with the marks of its samples.
#include "files/measurement_file.h"
#include "meter/live_reading.h"
#include "scripted_dialogs.h"
#include "store/clock.h"
#include "support/window_controls.h"
#include "window/main_window.h"

#include <QAbstractItemView>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace kal;

class JournalWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void exitGuard_data();
    void exitGuard();
    void startGuard_data();
    void startGuard();
    void crashedRecordingIsOffered_data();
    void crashedRecordingIsOffered();
    void unreadableJournalIsSetAside();
    void recoveredRecordingKeepsItsMarks();

private:
    std::unique_ptr<window::MainWindow> makeWindow();
    void record(window::MainWindow &window, const QList<double> &values);
    QStringList journals() const;
    test::ScriptedDialogs dialogs;
    store::ManualClock clock;
    std::unique_ptr<QTemporaryDir> folder;
};

void JournalWindowTest::init()
{
    dialogs = {};
    folder = std::make_unique<QTemporaryDir>();
    qputenv("KALINTOR_COM1", "/nonexistent/kalintor-test-device");
}

std::unique_ptr<window::MainWindow> JournalWindowTest::makeWindow()
{
    window::StartOptions options;
    options.journalFolder = folder->path();
    auto window = std::make_unique<window::MainWindow>(dialogs, clock, 1000, options);
    dialogs.messages.clear();
    return window;
}

void JournalWindowTest::record(window::MainWindow &window, const QList<double> &values)
{
    test::control<QPushButton>(window, "BitBtn6")->click();
    for (double v : values) {
        window.liveReading().setCurrentValue(v);
        clock.advanceMilliseconds(1000);
        window.takeSample();
    }
    test::control<QPushButton>(window, "BitBtn6")->click();
}

QStringList JournalWindowTest::journals() const
{
    return QDir(folder->path()).entryList({QStringLiteral("*.kjr")}, QDir::Files);
}

void JournalWindowTest::exitGuard_data()
{
    QTest::addColumn<bool>("recorded");
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QString>("saveAs");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("saved");

    QTest::newRow("nothing recorded") << false << QList<int>{} << QString() << true << false;
    QTest::newRow("yes, saved") << true << QList<int>{0} << QStringLiteral("kept") << true << true;
    QTest::newRow("yes, save cancelled") << true << QList<int>{0} << QString() << false << false;
    QTest::newRow("no") << true << QList<int>{1} << QString() << true << false;
    QTest::newRow("cancel") << true << QList<int>{2} << QString() << false << false;
    QTest::newRow("box closed") << true << QList<int>{-1} << QString() << false << false;
}

void JournalWindowTest::exitGuard()
{
    QFETCH(bool, recorded);
    QFETCH(QList<int>, answers);
    QFETCH(QString, saveAs);
    QFETCH(bool, closes);
    QFETCH(bool, saved);
    auto window = makeWindow();
    window->show();
    if (recorded)
        record(*window, {1.5, 2.5});
    QCOMPARE(window->hasUnsavedRecording(), recorded);
    QCOMPARE(journals().size(), recorded ? 1 : 0);
    dialogs.answers = answers;
    const QString target = saveAs.isEmpty() ? QString() : folder->filePath(saveAs);
    dialogs.fileNames = {target};

    test::control<QPushButton>(*window, "BitBtn1")->click();
    QCOMPARE(dialogs.questions,
             recorded ? QStringList{QStringLiteral("Сохранить запись перед выходом?")} : QStringList{});
    QCOMPARE(window->isVisible(), !closes);
    QCOMPARE(QFile::exists(target + QStringLiteral(".mmt")), saved);
    // The journal goes only with the recording: saved, or let go on purpose.
    QCOMPARE(journals().size(), closes ? 0 : 1);
    QVERIFY(dialogs.errors.isEmpty());
}

void JournalWindowTest::startGuard_data()
{
    QTest::addColumn<bool>("recorded");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("starts");

    QTest::newRow("nothing unsaved") << false << -1 << true;
    QTest::newRow("unsaved, yes") << true << 0 << true;
    QTest::newRow("unsaved, no") << true << 1 << false;
}

void JournalWindowTest::startGuard()
{
    QFETCH(bool, recorded);
    QFETCH(int, answer);
    QFETCH(bool, starts);
    auto window = makeWindow();
    if (recorded)
        record(*window, {1.5, 2.5, 3.5});
    dialogs.answers = {answer};
    test::control<QPushButton>(*window, "BitBtn6")->click();
    QCOMPARE(dialogs.questions.size(), recorded ? 1 : 0);
    if (recorded)
        QCOMPARE(dialogs.questions.first(), QStringLiteral("Начать новую запись? Несохранённая запись будет удалена."));
    QCOMPARE(window->isRecording(), starts);
    QCOMPARE(window->samples().count(), starts ? 0u : 3u);
    QCOMPARE(journals().size(), recorded || starts ? 1 : 0);
}

void JournalWindowTest::crashedRecordingIsOffered_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("recover") << 0;
    QTest::newRow("delete") << 1;
    QTest::newRow("box closed") << -1;
}

void JournalWindowTest::crashedRecordingIsOffered()
{
    QFETCH(int, answer);
    const QList<double> values{1.5, -0.25, 1e-5, 42.0};
    {
        auto crashed = makeWindow();
        record(*crashed, values);
        crashed->hide();
        // Gone without closing: as after a kill, the journal stays behind.
    }
    QCOMPARE(journals().size(), 1);

    auto window = makeWindow();
    dialogs.answers = {answer};
    window->recoverLeftoverJournals();
    QCOMPARE(dialogs.questions.size(), 1);
    QVERIFY2(dialogs.questions.first().startsWith(QStringLiteral("Найдена несохранённая запись: 4 замера, начата ")),
             qPrintable(dialogs.questions.first()));
    QVERIFY(dialogs.questions.first().endsWith(QStringLiteral(". Восстановить её?")));
    QCOMPARE(journals().size(), answer == 1 ? 0 : 1);
    QCOMPARE(window->hasUnsavedRecording(), answer == 0);
    if (answer != 0) {
        QCOMPARE(window->samples().count(), 0u);
        return;
    }
    QCOMPARE(window->samples().count(), 4u);
    for (int i = 0; i < values.size(); ++i) {
        QCOMPARE(window->samples().at(i + 1).value, values[i]);
        QCOMPARE(window->samples().at(i + 1).time, (i + 1) / 86400.0);
    }
    QCOMPARE(test::control<QLabel>(*window, "Label16")->text(), QStringLiteral("4"));

    // Saved, the recovered journal goes.
    dialogs.fileNames = {folder->filePath(QStringLiteral("recovered.mmt"))};
    test::control<QPushButton>(*window, "BitBtn4")->click();
    QVERIFY(!window->hasUnsavedRecording());
    QCOMPARE(journals().size(), 0);
}

void JournalWindowTest::unreadableJournalIsSetAside()
{
    QFile damaged(folder->filePath(QStringLiteral("journal-1-1.kjr")));
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    damaged.write("not a journal at all, just bytes");
    damaged.close();

    auto window = makeWindow();
    window->recoverLeftoverJournals();
    QVERIFY(dialogs.questions.isEmpty());
    QCOMPARE(dialogs.messages.size(), 1);
    QVERIFY(journals().isEmpty());
    const QStringList kept = QDir(folder->path()).entryList(QDir::Files);
    QCOMPARE(kept.size(), 1);
    QVERIFY2(dialogs.messages.first().contains(kept.first()), qPrintable(dialogs.messages.first()));
}

// A sample taken while the meter was silent keeps its mark through a crash.
void JournalWindowTest::recoveredRecordingKeepsItsMarks()
{
    {
        auto crashed = makeWindow();
        test::control<QPushButton>(*crashed, "BitBtn6")->click();
        clock.advanceMilliseconds(1000);
        crashed->takeSample();
        clock.advanceMilliseconds(3000);
        QTRY_COMPARE(test::control<QLabel>(*crashed, "LabelAlarm")->text(), QStringLiteral("Нет показаний"));
        crashed->takeSample();
        test::control<QPushButton>(*crashed, "BitBtn6")->click();
        crashed->hide();
    }
    auto window = makeWindow();
    dialogs.answers = {0};
    window->recoverLeftoverJournals();
    QCOMPARE(window->samples().count(), 2u);
    const QAbstractItemModel *table = test::control<QAbstractItemView>(*window, "StringGrid1")->model();
    QCOMPARE(table->index(1, 1).data(Qt::AccessibleDescriptionRole).toString(), QString());
    QCOMPARE(table->index(2, 1).data(Qt::AccessibleDescriptionRole).toString(), QStringLiteral("Нет показаний"));
}

QTEST_MAIN(JournalWindowTest)
#include "journal_window_test.moc"
