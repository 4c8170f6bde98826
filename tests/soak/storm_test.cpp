// An operator storm: thousands of seeded random actions on the real window while the meter
// streams, each followed by the window's invariants. The operator only reaches what is shown
// and enabled; every dialog answers from the script, the information box is closed by its OK
// button. Whatever the storm did, "Выход" ends the program cleanly.
//
// KALINTOR_STORM_ACTIONS sets the number of actions, KALINTOR_STORM_SEED the seed.
#include "files/file_name_rule.h"
#include "meter/live_reading.h"
#include "meter/reader_thread.h"
#include "meter/reply_parser.h"
#include "ports/serial_link.h"
#include "store/clock.h"
#include "support/listed_ports.h"
#include "support/meter_sim_process.h"
#include "support/window_controls.h"
#include "widgets/controls.h"
#include "window/about_box.h"
#include "window/main_window.h"
#include "window/scripted_dialogs.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <cstring>
#include <functional>

using namespace kal;

namespace {

constexpr int DefaultActions = 3000;
constexpr quint32 DefaultSeed = 1905;
constexpr int DataWaitMs = 120;
/// Ten times what an action takes on average, waits for data included.
constexpr qint64 MsPerActionAtMost = 100;

const QString RestartMessage = QStringLiteral("После перезапуска мультиметра\rнеобходимо заново его активировать!!!");

qint64 environmentNumber(const char *name, qint64 fallback)
{
    bool ok = false;
    const qint64 value = qEnvironmentVariable(name).toLongLong(&ok);
    return ok && value >= 0 ? value : fallback;
}

bool reachable(const QWidget *w)
{
    return w->isVisible() && w->isEnabled();
}

QString portMessage(const QString &name)
{
    return QStringLiteral("Порт ") + name + QStringLiteral(" занят или отсутствует!");
}

QString notAnInteger(const QString &text)
{
    return QStringLiteral("'%1' is not a valid integer value.").arg(text);
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// The texts an action may raise; anything else it shows is a fault.
struct Allowed {
    QStringList errors;
    QStringList messages;
};

/// One kind of operator action: how often it is drawn, whether the operator can reach it now,
/// and what it does (returning the texts it may raise).
struct Action {
    const char *name;
    int weight;
    std::function<bool()> reachable;
    std::function<Allowed()> perform;
};

class Storm {
public:
    Storm(window::MainWindow &form, test::ScriptedDialogs &dialogs, quint32 seed, const QString &folder)
        : form_(form), dialogs_(dialogs), random_(seed), folder_(folder)
    {
        dialogs_.onPrinter = [this](QPrinter &printer) { return answerPrinter(printer); };
        QDir(folder_).mkdir(QStringLiteral("folder.mmt"));
        defineActions();
    }

    /// Draws and performs one reachable action, lets the window run, checks it.
    void step(int number)
    {
        const Action &action = draw();
        Tally &tally = performed[QLatin1String(action.name)];
        ++tally.count;
        QElapsedTimer took;
        took.start();
        const qsizetype errorsBefore = dialogs_.errors.size();
        const qsizetype messagesBefore = dialogs_.messages.size();
        const Allowed allowed = action.perform();
        QCoreApplication::processEvents();
        tally.ms += took.elapsed();
        const QString where = QStringLiteral("action %1 (%2)").arg(number).arg(QLatin1String(action.name));
        checkNew(dialogs_.errors.mid(errorsBefore), allowed.errors, where + QStringLiteral(": error "));
        checkNew(dialogs_.messages.mid(messagesBefore), allowed.messages, where + QStringLiteral(": message "));
        checkInvariants(where);
        if (form_.serialLink().isOpen())
            ++actionsWithPortOpen;
    }

    int kinds() const { return static_cast<int>(actions_.size()); }

    QStringList faults;
    int actionsWithPortOpen = 0;
    struct Tally {
        int count = 0;
        qint64 ms = 0;
    };
    QMap<QString, Tally> performed;
    /// What the window must have sent the meter: each command it wrote while the port was open.
    QByteArray commandsSent;

private:
    void defineActions();
    const Action &draw();
    void checkNew(const QStringList &shown, const QStringList &allowed, const QString &where);
    void checkInvariants(const QString &where);
    void fault(const QString &what) { faults << what; }

    Allowed clickModeButton();
    Allowed restart();
    Allowed print();
    bool answerPrinter(QPrinter &printer);
    Allowed save();
    Allowed load();
    Allowed exportTable();
    Allowed showInformation();
    Allowed typeInto(QLineEdit *edit);
    Allowed pasteInto(QLineEdit *edit);
    Allowed clickUpDown(widgets::UpDown *upDown);
    Allowed clickRadioItem(widgets::RadioGroup *group);
    Allowed switchTab();
    Allowed pickPort();
    Allowed typePortName();
    Allowed waitForData();
    Allowed tick();
    Allowed look();

    QString fileName(const QString &stem) { return QDir(folder_).filePath(stem + QString::number(++files_)); }
    QString garbageFile();
    int pick(int count) { return static_cast<int>(random_.bounded(count)); }
    bool chance(int percent) { return pick(100) < percent; }
    Allowed portMessages() const;

    window::MainWindow &form_;
    test::ScriptedDialogs &dialogs_;
    QRandomGenerator random_;
    QString folder_;
    QList<Action> actions_;
    QStringList saved_;
    QString printedTo_;
    int files_ = 0;
};

void Storm::defineActions()
{
    window::MainWindow &f = form_;
    auto shown = [](QWidget *w) { return [w] { return reachable(w); }; };
    auto click = [](QAbstractButton *b) {
        return [b] {
            b->click();
            return Allowed{};
        };
    };
    actions_ = {
        {"mode button", 8, shown(test::control<QGroupBox>(f, "GroupBox1")), [this] { return clickModeButton(); }},
        {"restart", 2, shown(test::control<QPushButton>(f, "Button1")), [this] { return restart(); }},
        {"start/stop", 3, shown(test::control<QPushButton>(f, "BitBtn6")),
         click(test::control<QPushButton>(f, "BitBtn6"))},
        {"print", 2, shown(test::control<QPushButton>(f, "BitBtn5")), [this] { return print(); }},
        {"save", 4, shown(test::control<QPushButton>(f, "BitBtn4")), [this] { return save(); }},
        {"load", 4, shown(test::control<QPushButton>(f, "BitBtn3")), [this] { return load(); }},
        {"export", 3, shown(test::control<QPushButton>(f, "BitBtn2")), [this] { return exportTable(); }},
        {"information", 2, shown(test::control<QPushButton>(f, "BitBtn7")), [this] { return showInformation(); }},
        {"type interval", 8, shown(test::control<QLineEdit>(f, "Edit3")),
         [this] { return typeInto(test::control<QLineEdit>(form_, "Edit3")); }},
        {"paste interval", 5, shown(test::control<QLineEdit>(f, "Edit3")),
         [this] { return pasteInto(test::control<QLineEdit>(form_, "Edit3")); }},
        {"type divisions", 6, shown(test::control<QLineEdit>(f, "Edit1")),
         [this] { return typeInto(test::control<QLineEdit>(form_, "Edit1")); }},
        {"paste divisions", 4, shown(test::control<QLineEdit>(f, "Edit1")),
         [this] { return pasteInto(test::control<QLineEdit>(form_, "Edit1")); }},
        {"interval arrows", 6, shown(test::control<widgets::UpDown>(f, "UpDown3")),
         [this] { return clickUpDown(test::control<widgets::UpDown>(form_, "UpDown3")); }},
        {"divisions arrows", 5, shown(test::control<widgets::UpDown>(f, "UpDown2")),
         [this] { return clickUpDown(test::control<widgets::UpDown>(form_, "UpDown2")); }},
        {"range item", 6, shown(test::control<widgets::RadioGroup>(f, "RadioGroup1")),
         [this] { return clickRadioItem(test::control<widgets::RadioGroup>(form_, "RadioGroup1")); }},
        {"scale item", 4, shown(test::control<widgets::RadioGroup>(f, "RadioGroup2")),
         [this] { return clickRadioItem(test::control<widgets::RadioGroup>(form_, "RadioGroup2")); }},
        {"auto range box", 4, shown(test::control<QCheckBox>(f, "CheckBox1")),
         click(test::control<QCheckBox>(f, "CheckBox1"))},
        {"auto axis box", 4, shown(test::control<QCheckBox>(f, "CheckBox2")),
         click(test::control<QCheckBox>(f, "CheckBox2"))},
        {"tab", 12, shown(test::control<QTabWidget>(f, "PageControl1")), [this] { return switchTab(); }},
        {"port pick", 4, shown(test::control<QComboBox>(f, "ComboBox1")), [this] { return pickPort(); }},
        {"port typing", 2, shown(test::control<QComboBox>(f, "ComboBox1")), [this] { return typePortName(); }},
        {"wait for data", 10, [] { return true; }, [this] { return waitForData(); }},
        {"tick", 10, [this] { return form_.isRecording(); }, [this] { return tick(); }},
        {"look", 3, [] { return true; }, [this] { return look(); }},
    };
}

const Action &Storm::draw()
{
    QList<const Action *> open;
    int total = 0;
    for (const Action &a : actions_) {
        if (a.reachable()) {
            open << &a;
            total += a.weight;
        }
    }
    int roll = pick(total);
    for (const Action *a : open) {
        roll -= a->weight;
        if (roll < 0)
            return *a;
    }
    return *open.constLast();
}

void Storm::checkNew(const QStringList &shown, const QStringList &allowed, const QString &where)
{
    for (const QString &text : shown) {
        if (!allowed.contains(text))
            fault(where + QStringLiteral("'%1' (allowed: '%2')").arg(text, allowed.join(QStringLiteral("', '"))));
    }
}

void Storm::checkInvariants(const QString &where)
{
    window::MainWindow &f = form_;
    const quint32 count = f.samples().count();
    const int rows = test::control<QAbstractItemView>(f, "StringGrid1")->model()->rowCount();
    if (static_cast<qint64>(count) + 2 != rows)
        fault(where + QStringLiteral(": %1 samples but %2 table rows").arg(count).arg(rows));
    const bool recording = f.isRecording();
    for (QPushButton *b : {test::control<QPushButton>(f, "BitBtn5"), test::control<QPushButton>(f, "BitBtn4"),
                           test::control<QPushButton>(f, "BitBtn3"), test::control<QPushButton>(f, "BitBtn2")}) {
        if (b->isEnabled() == recording)
            fault(where
                  + QStringLiteral(": %1 enabled %2 while recording %3")
                        .arg(b->objectName())
                        .arg(b->isEnabled())
                        .arg(recording));
    }
    if (recording && test::control<QTabWidget>(f, "PageControl1")->currentIndex() == 0)
        fault(where + QStringLiteral(": settings page shown while recording"));
    if (recording && test::control<QLabel>(f, "Label16")->text() != QString::number(count))
        fault(where
              + QStringLiteral(": count '%1' beside %2 samples")
                    .arg(test::control<QLabel>(f, "Label16")->text())
                    .arg(count));
    if (recording != (test::control<QPushButton>(f, "BitBtn6")->text() == QStringLiteral("Стоп")))
        fault(where + QStringLiteral(": start button says '%1'").arg(test::control<QPushButton>(f, "BitBtn6")->text()));
    // COM1 is the meter; COM2..COM4 lead nowhere.
    if (f.serialLink().isOpen() != (f.serialLink().port() == 1))
        fault(where + QStringLiteral(": port %1 open %2").arg(f.serialLink().port()).arg(f.serialLink().isOpen()));
    if (test::control<QDialog>(f, "Form3")->isVisible())
        fault(where + QStringLiteral(": information box left open"));
    // The header shows its first text, the overload, or the current value's own field.
    const QString shown = test::control<QLabel>(f, "Label4")->text();
    if (shown != QStringLiteral("0.000") && shown != QStringLiteral("ПЕРЕГРУЗКА")
        && meter::convertField(shown) != f.liveReading().currentValue())
        fault(
            where
            + QStringLiteral(": reading '%1' beside current value %2").arg(shown).arg(f.liveReading().currentValue()));
}

Allowed Storm::clickModeButton()
{
    const QList<QPushButton *> buttons = {
        test::control<QPushButton>(form_, "Button8"),  test::control<QPushButton>(form_, "Button9"),
        test::control<QPushButton>(form_, "Button10"), test::control<QPushButton>(form_, "Button11"),
        test::control<QPushButton>(form_, "Button12"), test::control<QPushButton>(form_, "Button13"),
        test::control<QPushButton>(form_, "Button14"), test::control<QPushButton>(form_, "Button15")};
    const char commands[] = "56789ABC";
    const int i = pick(static_cast<int>(buttons.size()));
    if (form_.serialLink().isOpen())
        commandsSent += QByteArray(1, commands[i]) + '\r';
    buttons[i]->click();
    return {};
}

Allowed Storm::restart()
{
    if (form_.serialLink().isOpen())
        commandsSent += "47\r";
    test::control<QPushButton>(form_, "Button1")->click();
    if (form_.liveReading().readerThread()->isSuspended())
        fault(QStringLiteral("restart left the reader suspended"));
    return {{}, {RestartMessage}};
}

bool Storm::answerPrinter(QPrinter &printer)
{
    if (chance(40))
        return false;
    printedTo_ = fileName(QStringLiteral("chart")) + QStringLiteral(".pdf");
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printedTo_);
    return true;
}

Allowed Storm::print()
{
    printedTo_.clear();
    const qsizetype errors = dialogs_.errors.size();
    test::control<QPushButton>(form_, "BitBtn5")->click();
    if (!printedTo_.isEmpty() && dialogs_.errors.size() == errors && QFileInfo(printedTo_).size() == 0)
        fault(QStringLiteral("print reported nothing but left no page in %1").arg(printedTo_));
    return {};
}

Allowed Storm::save()
{
    const QString missing = QDir(folder_).filePath(QStringLiteral("missing/rec.mmt"));
    const QStringList choices = {QString(), fileName(QStringLiteral("rec")), missing};
    const QString chosen = choices[pick(3)];
    dialogs_.fileNames.append(chosen);
    test::control<QPushButton>(form_, "BitBtn4")->click();
    if (chosen == missing)
        return {{QStringLiteral("Invalid filename.")}, {}};
    if (chosen.isEmpty())
        return {};
    const QString written = files::applyFileNameRule(chosen, QStringLiteral(".mmt"));
    const QByteArray bytes = fileBytes(written);
    const auto size = static_cast<qsizetype>(form_.samples().count()) * 16;
    if (bytes.size() != size
        || std::memcmp(bytes.constData(), form_.samples().samples(), static_cast<size_t>(size)) != 0)
        fault(QStringLiteral("saved %1 bytes for %2 samples").arg(bytes.size()).arg(form_.samples().count()));
    saved_ << written;
    return {};
}

// Random bytes of any length: times and values of every kind, NaN and infinities among them.
QString Storm::garbageFile()
{
    const QString path = fileName(QStringLiteral("garbage")) + QStringLiteral(".mmt");
    QByteArray bytes(pick(16 * 24 + 16), Qt::Uninitialized);
    for (char &b : bytes)
        b = static_cast<char>(pick(256));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        fault(QStringLiteral("cannot write %1").arg(path));
    return path;
}

Allowed Storm::load()
{
    const QDir dir(folder_);
    struct Choice {
        QString name;
        QString error;
    };
    QList<Choice> choices = {
        {QString(), {}},
        {garbageFile(), {}},
        {dir.filePath(QStringLiteral("nothing.mmt")), QStringLiteral("File not found.")},
        {dir.filePath(QStringLiteral("missing/rec.mmt")), QStringLiteral("Invalid filename.")},
        {dir.filePath(QStringLiteral("folder.mmt")), QStringLiteral("File access denied.")},
    };
    if (!saved_.isEmpty())
        choices.append({saved_[pick(static_cast<int>(saved_.size()))], {}});
    const Choice chosen = choices[pick(static_cast<int>(choices.size()))];
    dialogs_.fileNames.append(chosen.name);
    const qsizetype errors = dialogs_.errors.size();
    test::control<QPushButton>(form_, "BitBtn3")->click();
    if (!chosen.name.isEmpty() && chosen.error.isEmpty() && dialogs_.errors.size() == errors) {
        const QByteArray bytes = fileBytes(chosen.name);
        const qsizetype whole = bytes.size() / 16 * 16;
        const auto held = static_cast<qsizetype>(form_.samples().count()) * 16;
        if (held != whole || std::memcmp(bytes.constData(), form_.samples().samples(), static_cast<size_t>(held)) != 0)
            fault(QStringLiteral("loaded %1 samples from %2 bytes").arg(form_.samples().count()).arg(bytes.size()));
    }
    return {chosen.error.isEmpty() ? QStringList() : QStringList{chosen.error}, {}};
}

Allowed Storm::exportTable()
{
    const QString missing = QDir(folder_).filePath(QStringLiteral("missing/table.xls"));
    const QStringList choices = {QString(), fileName(QStringLiteral("table")), missing};
    const QString chosen = choices[pick(3)];
    dialogs_.fileNames.append(chosen);
    test::control<QPushButton>(form_, "BitBtn2")->click();
    if (chosen == missing)
        return {{QStringLiteral("Cannot create file %1.").arg(missing)}, {}};
    const QString written = files::applyFileNameRule(chosen, QStringLiteral(".xls"));
    if (!chosen.isEmpty() && QFileInfo(written).size() == 0)
        fault(QStringLiteral("export left no %1").arg(written));
    return {};
}

Allowed Storm::showInformation()
{
    QTimer::singleShot(0, test::control<QPushButton>(form_, "OKButton"), &QPushButton::click);
    test::control<QPushButton>(form_, "BitBtn7")->click();
    if (test::control<QLabel>(form_, "DateLabel")->text() != window::AboutBox::dateLine(QDate::currentDate()))
        fault(QStringLiteral("information box dated '%1'").arg(test::control<QLabel>(form_, "DateLabel")->text()));
    return {};
}

// Keys as an operator presses them: digits, letters and signs (which the box swallows), editing keys.
Allowed Storm::typeInto(QLineEdit *edit)
{
    const char typed[] = "0123456789019azZ,.-+ ";
    const Qt::Key editing[] = {Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Home, Qt::Key_End, Qt::Key_Left};
    if (chance(70))
        QTest::keyClick(edit, typed[pick(sizeof typed - 1)]);
    else
        QTest::keyClick(edit, editing[pick(5)]);
    return {{notAnInteger(edit->text())}, {}};
}

Allowed Storm::pasteInto(QLineEdit *edit)
{
    static const QStringList texts = {
        QString(),
        QStringLiteral("0"),
        QStringLiteral("1"),
        QStringLiteral("7"),
        QStringLiteral("20"),
        QStringLiteral("21"),
        QStringLiteral("99"),
        QStringLiteral("100"),
        QStringLiteral("250"),
        QStringLiteral("60000"),
        QStringLiteral("60001"),
        QStringLiteral("2147483647"),
        QStringLiteral("2147483648"),
        QStringLiteral("99999999999999999999"),
        QStringLiteral("-5"),
        QStringLiteral("+300"),
        QStringLiteral("abc"),
        QStringLiteral("12a"),
        QStringLiteral(" 5"),
        QStringLiteral("1,5"),
        QStringLiteral("1e3"),
        QStringLiteral("٣٤"),
        QStringLiteral("５０"),
        QStringLiteral("мс"),
    };
    QString text = texts[pick(static_cast<int>(texts.size()))];
    if (chance(20))
        text = QString::number(random_.bounded(Q_UINT64_C(1) << 40));
    if (chance(50)) {
        edit->setText(text);
    } else {
        edit->setCursorPosition(pick(static_cast<int>(edit->text().size()) + 1));
        edit->insert(text);
    }
    return {{notAnInteger(edit->text())}, {}};
}

Allowed Storm::clickUpDown(widgets::UpDown *upDown)
{
    if (chance(50))
        upDown->clickUp();
    else
        upDown->clickDown();
    return {};
}

Allowed Storm::clickRadioItem(widgets::RadioGroup *group)
{
    const int item = pick(static_cast<int>(group->items().size()));
    auto *button = group->findChild<QRadioButton *>(QStringLiteral("%1_item%2").arg(group->objectName()).arg(item));
    if (!button)
        fault(QStringLiteral("%1 has no item %2").arg(group->objectName()).arg(item));
    else
        button->click();
    return {};
}

Allowed Storm::switchTab()
{
    QTabBar *tabs = test::control<QTabWidget>(form_, "PageControl1")->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(pick(tabs->count())).center());
    return {};
}

Allowed Storm::portMessages() const
{
    return {{},
            {portMessage(QString()), portMessage(QStringLiteral("COM2")), portMessage(QStringLiteral("COM3")),
             portMessage(QStringLiteral("COM4"))}};
}

Allowed Storm::pickPort()
{
    // Up, towards COM1, more often: an operator who picked a dead port goes back to the meter.
    QTest::keyClick(test::control<QComboBox>(form_, "ComboBox1"), chance(65) ? Qt::Key_Up : Qt::Key_Down);
    return portMessages();
}

Allowed Storm::typePortName()
{
    const char typed[] = "COM12345x";
    if (chance(75))
        QTest::keyClick(test::control<QComboBox>(form_, "ComboBox1")->lineEdit(), typed[pick(sizeof typed - 1)]);
    else
        QTest::keyClick(test::control<QComboBox>(form_, "ComboBox1")->lineEdit(), Qt::Key_Backspace);
    return portMessages();
}

Allowed Storm::waitForData()
{
    if (!form_.serialLink().isOpen())
        return {};
    QSignalSpy received(&form_.serialLink(), &ports::SerialLink::dataReceived);
    received.wait(DataWaitMs);
    return {};
}

Allowed Storm::tick()
{
    form_.takeSample();
    return {};
}

// Paints the page now shown: the chart, the table or the instruments as they stand.
Allowed Storm::look()
{
    if (test::control<QTabWidget>(form_, "PageControl1")->currentWidget()->grab().isNull())
        fault(QStringLiteral("page %1 did not paint")
                  .arg(test::control<QTabWidget>(form_, "PageControl1")->currentIndex()));
    return {};
}

int stormActions()
{
    return static_cast<int>(environmentNumber("KALINTOR_STORM_ACTIONS", DefaultActions));
}

} // namespace

class StormTest : public QObject {
    Q_OBJECT
public:
    // A long storm outlasts QtTest's five-minute watchdog: give it the time its length needs.
    StormTest()
    {
        if (!qEnvironmentVariableIsSet("QTEST_FUNCTION_TIMEOUT"))
            qputenv("QTEST_FUNCTION_TIMEOUT", QByteArray::number(stormActions() * MsPerActionAtMost + 120000));
    }

private slots:
    void randomOperatorWhileStreaming();
};

void StormTest::randomOperatorWhileStreaming()
{
    const int actions = stormActions();
    const auto seed = static_cast<quint32>(environmentNumber("KALINTOR_STORM_SEED", DefaultSeed));
    qInfo("storm: %d actions, seed %u (KALINTOR_STORM_SEED repeats a run)", actions, seed);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    test::MeterSimProcess sim;
    QVERIFY2(sim.start({QStringLiteral("--rate"), QStringLiteral("50"), QStringLiteral("--seed"), QString::number(seed),
                        QStringLiteral("--reactivate-ms"), QStringLiteral("200")}),
             qPrintable(sim.errorOutput()));
    qputenv("KALINTOR_COM1", QFile::encodeName(sim.devicePath()));
    for (const char *port : {"KALINTOR_COM2", "KALINTOR_COM3", "KALINTOR_COM4"})
        qputenv(port, QFile::encodeName(dir.filePath(QStringLiteral("absent-") + QLatin1String(port))));

    test::ScriptedDialogs dialogs;
    store::SteadyClock clock;
    // The box holds COM1 … COM4 only: the storm's rules know which of them open, whatever serial
    // devices the machine running it has.
    test::ListedPorts noDevices;
    window::StartOptions options;
    options.discovery = &noDevices;
    window::MainWindow form(dialogs, clock, store::SampleStore::DefaultCapacity, options);
    form.show();
    QVERIFY(form.serialLink().isOpen());
    QVERIFY(dialogs.messages.isEmpty());

    QSignalSpy chunks(&form.serialLink(), &ports::SerialLink::dataReceived);
    Storm storm(form, dialogs, seed, dir.path());
    QElapsedTimer elapsed;
    elapsed.start();
    for (int i = 1; i <= actions; ++i) {
        storm.step(i);
        QVERIFY2(storm.faults.isEmpty(), qPrintable(storm.faults.join(QLatin1Char('\n'))));
    }
    const qint64 stormMs = elapsed.elapsed();
    QTRY_COMPARE(sim.receivedBytes(), storm.commandsSent);

    QPointer<meter::ReaderThread> reader = form.liveReading().readerThread();
    const qsizetype messages = dialogs.messages.size();
    const qsizetype errors = dialogs.errors.size();
    const bool unsaved = form.hasUnsavedRecording();
    dialogs.questions.clear();
    dialogs.answers = {1}; // "Нет": leave without saving what the storm recorded
    test::control<QPushButton>(form, "BitBtn1")->click();
    QCOMPARE(dialogs.questions.size(), unsaved ? 1 : 0);
    QVERIFY(!form.isVisible());
    QVERIFY(!form.serialLink().isOpen());
    QVERIFY(reader && reader->isFinished());
    QCOMPARE(dialogs.messages.size(), messages);
    QCOMPARE(dialogs.errors.size(), errors);

    QStringList done;
    for (auto it = storm.performed.cbegin(); it != storm.performed.cend(); ++it)
        done << QStringLiteral("%1 %2 (%3 ms)").arg(it.key()).arg(it->count).arg(it->ms);
    qInfo("storm: %d actions in %.1f s: %s", actions, static_cast<double>(stormMs) / 1000,
          qPrintable(done.join(QStringLiteral(", "))));
    qInfo("storm: port open after %d of the actions", storm.actionsWithPortOpen);
    qInfo(
        "storm: %lld chunks received, %lld error boxes, %lld messages, %u samples at the end, %lld command bytes sent",
        static_cast<long long>(chunks.size()), static_cast<long long>(errors), static_cast<long long>(messages),
        form.samples().count(), static_cast<long long>(storm.commandsSent.size()));
    // A storm this long reaches every kind of action.
    if (actions >= DefaultActions)
        QCOMPARE(storm.performed.size(), storm.kinds());
}

QTEST_MAIN(StormTest)
#include "storm_test.moc"
