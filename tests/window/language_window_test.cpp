// The window in each language: every text it shows, the words of its main controls, a change of
// language while a recording is shown, typed numbers with either decimal sign, how the language is
// chosen at start, and the output machines read, which is the same in every language.
#include "chart/chart_glue.h"
#include "chart/store_series.h"
#include "meter/live_reading.h"
#include "mqtt/mqtt_publisher.h"
#include "scripted_dialogs.h"
#include "sources/meter_source.h"
#include "store/clock.h"
#include "support/listed_ports.h"
#include "support/window_controls.h"
#include "text/language.h"
#include "text/mark_texts.h"
#include "text/texts.h"
#include "window/dialogs.h"
#include "window/main_window.h"
#include "window/translations.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

#include <functional>

using namespace kal;

namespace {

// Everything a screen reader can hear from `object` and all it contains: names, descriptions, values.
void collectTexts(QAccessibleInterface *node, QStringList &texts, int depth = 0)
{
    if (node == nullptr || depth > 40)
        return;
    for (QAccessible::Text kind : {QAccessible::Name, QAccessible::Description, QAccessible::Value})
        texts << node->text(kind);
    for (int i = 0; i < node->childCount(); ++i)
        collectTexts(node->child(i), texts, depth + 1);
}

QStringList accessibleTexts(QObject *object)
{
    QStringList texts;
    collectTexts(QAccessible::queryAccessibleInterface(object), texts);
    texts.removeAll(QString());
    return texts;
}

QStringList cyrillicTexts(const QStringList &texts)
{
    static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
    QStringList found;
    for (const QString &t : texts) {
        if (cyrillic.match(t).hasMatch())
            found << t;
    }
    return found;
}

} // namespace

class LanguageWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void startLanguage_data();
    void startLanguage();
    void wholeWindowSpeaksTheLanguage_data();
    void wholeWindowSpeaksTheLanguage();
    void switchingKeepsTheRecording();
    void machineOutputIsTheSameInEveryLanguage();
    void typedNumbersTakeEitherSign_data();
    void typedNumbersTakeEitherSign();
    void theLanguageBoxAppliesAtOnce();

private:
    std::unique_ptr<window::MainWindow> makeWindow();
    void tick(window::MainWindow &form, double value);
    test::ScriptedDialogs dialogs;
    store::ManualClock clock{5'000'000'000LL};
    test::ListedPorts ports;
};

void LanguageWindowTest::init()
{
    dialogs = {};
    qputenv("KALINTOR_COM1", "/nonexistent/kalintor-test-device");
}

void LanguageWindowTest::cleanup()
{
    qunsetenv("KALINTOR_LANG");
    window::installLanguage(text::Language::Russian);
}

std::unique_ptr<window::MainWindow> LanguageWindowTest::makeWindow()
{
    window::StartOptions options;
    options.discovery = &ports;
    return std::make_unique<window::MainWindow>(dialogs, clock, 1000, options);
}

void LanguageWindowTest::tick(window::MainWindow &form, double value)
{
    form.liveReading().setCurrentValue(value);
    clock.advanceMilliseconds(1000);
    form.takeSample();
}

void LanguageWindowTest::startLanguage_data()
{
    QTest::addColumn<QByteArray>("override");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QByteArray>("system");
    QTest::addColumn<QString>("chosen");

    QTest::newRow("system ru") << QByteArray() << QString() << QByteArray("ru_RU.UTF-8") << QStringLiteral("ru");
    QTest::newRow("system en") << QByteArray() << QString() << QByteArray("en_GB.UTF-8") << QStringLiteral("en");
    QTest::newRow("system de") << QByteArray() << QString() << QByteArray("de_AT.UTF-8@euro") << QStringLiteral("de");
    QTest::newRow("system fr: English") << QByteArray() << QString() << QByteArray("fr_FR.UTF-8")
                                        << QStringLiteral("en");
    QTest::newRow("system C: Russian") << QByteArray() << QString() << QByteArray("C.UTF-8") << QStringLiteral("ru");
    QTest::newRow("system POSIX: Russian") << QByteArray() << QString() << QByteArray("POSIX") << QStringLiteral("ru");
    QTest::newRow("system unset: Russian") << QByteArray() << QString() << QByteArray() << QStringLiteral("ru");
    QTest::newRow("stored over system") << QByteArray() << QStringLiteral("de") << QByteArray("en_US.UTF-8")
                                        << QStringLiteral("de");
    QTest::newRow("nonsense stored: system")
        << QByteArray() << QStringLiteral("xx") << QByteArray("de_DE") << QStringLiteral("de");
    QTest::newRow("override over stored")
        << QByteArray("en") << QStringLiteral("de") << QByteArray("ru_RU") << QStringLiteral("en");
    QTest::newRow("nonsense override: stored")
        << QByteArray("klingon") << QStringLiteral("de") << QByteArray() << QStringLiteral("de");
}

void LanguageWindowTest::startLanguage()
{
    QFETCH(QByteArray, override);
    QFETCH(QString, stored);
    QFETCH(QByteArray, system);
    QFETCH(QString, chosen);
#ifdef Q_OS_WIN
    if (system.isEmpty() && override.isEmpty() && stored.isEmpty())
        QSKIP("Windows names the user's language in its own settings when the environment names none");
#endif
    const QByteArray lcAll = qgetenv("LC_ALL");
    const QByteArray lang = qgetenv("LANG");
    const QByteArray messages = qgetenv("LC_MESSAGES");
    qunsetenv("LC_ALL");
    qunsetenv("LC_MESSAGES");
    if (system.isEmpty())
        qunsetenv("LANG");
    else
        qputenv("LANG", system);
    if (!override.isEmpty())
        qputenv("KALINTOR_LANG", override);
    const text::Language language = text::startLanguage(stored);
    qputenv("LC_ALL", lcAll);
    qputenv("LANG", lang);
    if (!messages.isEmpty())
        qputenv("LC_MESSAGES", messages);
    QCOMPARE(text::languageCode(language), chosen);
}

void LanguageWindowTest::wholeWindowSpeaksTheLanguage_data()
{
    QTest::addColumn<QByteArray>("code");
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QStringList>("alarms");

    QTest::newRow("ru") << QByteArray("ru") << QStringList{"Настройки", "График", "Таблица", "Индикаторы", "Пределы",
                                                           "Пуск",      "Стоп",   "Печать",  "Сохранить",  "Загрузить",
                                                           "Excel",     "Инфо",   "Выход",   "Прибор",     "Язык"}
                        << QStringList{"Ниже предела", "Выше предела", "Перегрузка", "Нет показаний"};
    QTest::newRow("en") << QByteArray("en") << QStringList{"Settings", "Chart", "Table", "Indicators", "Limits",
                                                           "Start",    "Stop",  "Print", "Save",       "Load",
                                                           "Excel",    "Info",  "Exit",  "Meter",      "Language"}
                        << QStringList{"Below limit", "Above limit", "Overload", "No readings"};
    QTest::newRow("de") << QByteArray("de")
                        << QStringList{"Einstellungen", "Diagramm", "Tabelle", "Anzeigen",  "Grenzwerte",
                                       "Start",         "Stopp",    "Drucken", "Speichern", "Laden",
                                       "Excel",         "Info",     "Beenden", "Messgerät", "Sprache"}
                        << QStringList{"Unter Grenzwert", "Über Grenzwert", "Überlast", "Keine Messwerte"};
}

// Started as the program starts: KALINTOR_LANG set, the language installed, then the window. Every page
// and every dialog it opens is heard through the accessibility tree.
void LanguageWindowTest::wholeWindowSpeaksTheLanguage()
{
    QFETCH(QByteArray, code);
    QFETCH(QStringList, words);
    QFETCH(QStringList, alarms);
    qputenv("KALINTOR_LANG", code);
    QVERIFY(window::installLanguage(text::startLanguage(QStringLiteral("ru"))));
    auto form = makeWindow();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));

    QStringList heard;
    auto *pages = test::control<QTabWidget>(*form, "PageControl1");
    for (int i = 0; i < pages->count(); ++i) {
        pages->setCurrentIndex(i);
        heard += accessibleTexts(form.get());
    }
    // The info box, a real dialog, heard while it is open.
    QStringList aboutTexts;
    QTimer::singleShot(0, form.get(), [&] {
        aboutTexts = accessibleTexts(test::control<QDialog>(*form, "Form3"));
        test::control<QPushButton>(*form, "OKButton")->click();
    });
    test::control<QPushButton>(*form, "BitBtn7")->click();
    QVERIFY(!aboutTexts.isEmpty());
    heard += aboutTexts;

    // An error box through the dialogs seam: a limit that is no number.
    auto *low = test::control<QLineEdit>(*form, "EditLow");
    low->setText(QStringLiteral("x"));
    low->setModified(true);
    emit low->editingFinished();
    QCOMPARE(dialogs.errors.size(), 1);
    heard += dialogs.errors;
    // The message that the port is missing, shown at start.
    QVERIFY(!dialogs.messages.isEmpty());
    heard += dialogs.messages;

    // The file dialog: its filter through the seam, and the real open dialog's own texts.
    test::control<QPushButton>(*form, "BitBtn3")->click();
    QVERIFY(!dialogs.filters.isEmpty());
    heard += dialogs.filters;
    const auto open = window::makeOpenDialog(form.get(), QStringLiteral("MMT|*.mmt"));
    open->show();
    heard += accessibleTexts(open.get());
    open->reject();

    // Recording shows «Стоп» in place of «Пуск».
    test::control<QPushButton>(*form, "BitBtn6")->click();
    QVERIFY(form->isRecording());
    tick(*form, 1.5);
    heard += accessibleTexts(form.get());
    test::control<QPushButton>(*form, "BitBtn6")->click();

    heard += dialogs.questions;

    for (const QString &word : std::as_const(words))
        QVERIFY2(heard.contains(word), qPrintable(word));
    const QStringList marks{text::sampleMarkText(store::SampleMark::Low), text::sampleMarkText(store::SampleMark::High),
                            text::sampleMarkText(store::SampleMark::Overload),
                            text::sampleMarkText(store::SampleMark::Silent)};
    QCOMPARE(marks, alarms);
    // «Язык» names each language in itself: «Русский» stays Russian in every language.
    heard.removeAll(text::languageName(text::Language::Russian));
    if (code != "ru") {
        const QStringList cyrillic = cyrillicTexts(heard);
        QVERIFY2(cyrillic.isEmpty(), qPrintable(cyrillic.join(QStringLiteral(" | "))));
    } else {
        QVERIFY(!cyrillicTexts(heard).isEmpty());
    }
}

// A recording in the table and on the chart, the language changed twice while it is shown: the captions
// follow, the samples stay, and the decimal sign follows in the table, the chart's axis and the statistics.
void LanguageWindowTest::switchingKeepsTheRecording()
{
    auto form = makeWindow();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    test::control<QPushButton>(*form, "BitBtn6")->click();
    for (double v : {1.5, -0.25, 2.75})
        tick(*form, v);
    test::control<QPushButton>(*form, "BitBtn6")->click();
    auto *pages = test::control<QTabWidget>(*form, "PageControl1");
    pages->setCurrentIndex(1);
    auto *table = test::control<QAbstractItemView>(*form, "StringGrid1");
    auto cell = [table](int column, int row) { return table->model()->index(row, column).data().toString(); };
    auto *mean = test::control<QLabel>(*form, "MeanValue");
    QTRY_VERIFY(mean->text().startsWith(QLatin1String("1,333")));
    const QString russianMean = mean->text();
    QCOMPARE(cell(1, 2), QStringLiteral("-0,25"));
    const QString russianTitle = cell(1, 0);
    const QString englishMean = QString(russianMean).replace(QLatin1Char(','), QLatin1Char('.'));

    struct Step {
        text::Language language;
        const char *tab;
        const char *save;
        QString value;
        QString mean;
    };
    const Step steps[] = {
        {text::Language::English, "Chart", "Save", QStringLiteral("-0.25"), englishMean},
        {text::Language::German, "Diagramm", "Speichern", QStringLiteral("-0,25"), russianMean},
        {text::Language::Russian, "График", "Сохранить", QStringLiteral("-0,25"), russianMean},
    };
    for (const Step &step : steps) {
        window::installLanguage(step.language);
        QTRY_COMPARE(pages->tabText(1), QString::fromUtf8(step.tab));
        QCOMPARE(test::control<QPushButton>(*form, "BitBtn4")->text(), QString::fromUtf8(step.save));
        QCOMPARE(form->samples().count(), 3u);
        QCOMPARE(cell(1, 2), step.value);
        QCOMPARE(cell(0, 1), QStringLiteral("0:00:01:000"));
        QTRY_COMPARE(mean->text(), step.mean);
        QVERIFY(step.language == text::Language::Russian ? cell(1, 0) == russianTitle : cell(1, 0) != russianTitle);
        // The chart's value axis writes its numbers with the same sign.
        const QString axisNumber = text::axisValueText(0.5);
        QCOMPARE(axisNumber,
                 step.value.startsWith(QLatin1String("-0.")) ? QStringLiteral("0.5") : QStringLiteral("0,5"));
    }
    QCOMPARE(form->chart().series()->dataCount(), 3);
}

void LanguageWindowTest::machineOutputIsTheSameInEveryLanguage()
{
    auto form = makeWindow();
    form->liveReading().receive("xx\r\n+1.23456V\r\n+1.23456V\r\n");
    form->liveReading().parseStep();
    test::control<QPushButton>(*form, "BitBtn6")->click();
    for (double v : {1.5, -0.25, 2.75})
        tick(*form, v);
    test::control<QPushButton>(*form, "BitBtn6")->click();

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QDateTime time(QDate(2026, 3, 4), QTime(5, 6, 7, 890), Qt::OffsetFromUTC, 3600);
    const double elapsed = 1.5;
    struct Output {
        QByteArray csv;
        QByteArray json; ///< with the heading, the one field in the window's language, taken out
        QString heading;
    };
    QList<Output> outputs;
    for (const text::Language language : {text::Language::Russian, text::Language::English, text::Language::German}) {
        window::installLanguage(language);
        const QString file = folder.filePath(QStringLiteral("rows-%1.csv").arg(outputs.size()));
        dialogs.fileNames = {file};
        dialogs.fileTypes = {1};
        form->exportSpreadsheet();
        QFile written(file);
        QVERIFY2(written.open(QIODevice::ReadOnly), qPrintable(file));

        const mqtt::Value value = mqtt::valueOf(1.5, form->meter().currentReading());
        QByteArray json = mqtt::payload(value, time, &elapsed);
        // The heading as JSON writes it, quotes included, stands for itself in every language.
        const QByteArray quoted = QJsonDocument(QJsonArray{value.heading}).toJson(QJsonDocument::Compact).mid(1).chopped(1);
        QVERIFY2(json.contains(quoted), json.constData());
        json.replace(quoted, "\"HEADING\"");
        outputs.append({written.readAll(), json, value.heading});
    }
    QVERIFY2(outputs[0].csv.contains("\r\n1,1.5,V,"), outputs[0].csv.constData());
    QVERIFY2(outputs[0].json.contains("\"unit\":\"V\""), outputs[0].json.constData());
    QVERIFY2(outputs[0].json.contains("\"quantity\":\"dc_voltage\""), outputs[0].json.constData());
    QCOMPARE(outputs[0].heading, QStringLiteral("Постоянное напряжение, В:"));
    QCOMPARE(outputs[1].heading, QStringLiteral("DC voltage, V:"));
    QCOMPARE(outputs[2].heading, QStringLiteral("Gleichspannung, V:"));
    for (const Output &output : outputs) {
        QCOMPARE(output.csv, outputs[0].csv);
        QCOMPARE(output.json, outputs[0].json);
    }
}

void LanguageWindowTest::typedNumbersTakeEitherSign_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("low");
    QTest::addColumn<QString>("hold");
    for (text::Language language : text::languages()) {
        const QByteArray code = text::languageCode(language).toLatin1();
        QTest::newRow((code + " comma").constData()) << int(language) << QStringLiteral("0,8") << QStringLiteral("1,5");
        QTest::newRow((code + " point").constData()) << int(language) << QStringLiteral("0.8") << QStringLiteral("1.5");
    }
}

// A limit and a time typed with a comma or a point are taken in every language; the interval, a whole
// number of milliseconds, is taken as typed.
void LanguageWindowTest::typedNumbersTakeEitherSign()
{
    QFETCH(int, language);
    QFETCH(QString, low);
    QFETCH(QString, hold);
    window::installLanguage(text::Language(language));
    auto form = makeWindow();
    auto type = [&](const char *name, const QString &text) {
        auto *edit = test::control<QLineEdit>(*form, name);
        edit->setText(text);
        edit->setModified(true);
        emit edit->editingFinished();
    };
    type("EditLow", low);
    type("EditHold", hold);
    type("EditPreTrigger", hold);
    QCOMPARE(dialogs.errors, QStringList());
    type("Edit3", QStringLiteral("250"));
    QCOMPARE(form->samplingInterval(), 250);
    // A word is refused in the language spoken.
    type("EditLow", QStringLiteral("abc"));
    QCOMPARE(dialogs.errors.size(), 1);
    QVERIFY(dialogs.errors.front().contains(QStringLiteral("abc")));
    QCOMPARE(cyrillicTexts(dialogs.errors).isEmpty(), text::Language(language) != text::Language::Russian);
}

// «Язык» lists each language in itself, shows the one spoken, and a pick applies at once.
void LanguageWindowTest::theLanguageBoxAppliesAtOnce()
{
    auto form = makeWindow();
    auto *box = test::control<QComboBox>(*form, "ComboBoxLanguage");
    QCOMPARE(box->accessibleName(), QStringLiteral("Язык"));
    QCOMPARE(box->count(), 3);
    QCOMPARE(box->itemText(0), QStringLiteral("Русский"));
    QCOMPARE(box->itemText(1), QStringLiteral("English"));
    QCOMPARE(box->itemText(2), QStringLiteral("Deutsch"));
    QCOMPARE(box->currentIndex(), 0);
    emit box->activated(2);
    QTRY_COMPARE(test::control<QPushButton>(*form, "BitBtn1")->text(), QStringLiteral("Beenden"));
    QCOMPARE(box->accessibleName(), QStringLiteral("Sprache"));
    QCOMPARE(box->currentIndex(), 2);
    QCOMPARE(window::installedLanguage(), text::Language::German);
    QCOMPARE(text::decimalSign(), QLatin1Char(','));
    emit box->activated(1);
    QTRY_COMPARE(test::control<QPushButton>(*form, "BitBtn1")->text(), QStringLiteral("Exit"));
    QCOMPARE(text::decimalSign(), QLatin1Char('.'));
    QCOMPARE(box->itemText(0), QStringLiteral("Русский"));
}

QTEST_MAIN(LanguageWindowTest)
#include "language_window_test.moc"
