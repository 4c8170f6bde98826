// The main window: creation, connections, shutdown, the page guard and the information box.
#include "app/unit1.h"

#include "app/controls.h"
#include "app/dialogs.h"
#include "app/unit3.h"
#include "common/user_error.h"
#include "link/serial_link.h"
#include "reading/reader_thread.h"
#include "recording/chart_glue.h"
#include "recording/sample_table_model.h"
#include "widgets/needle_dial.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <new>
#include <qcustomplot.h>

namespace kal::app {

// Builds every control before connecting handlers, since connectHandlers reads the control
// pointers; FormCreate then opens the port and starts the reader, and the information dialog is
// made last.
TForm1::TForm1(Dialogs &dialogs, recording::Clock &clock, std::uint32_t storeCapacity, QWidget *parent)
    : QWidget(parent), dialogs_(dialogs), clock_(clock),
      samples_(std::make_unique<recording::SampleStore>(storeCapacity))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("КАЛИНТОР"));
    // The fixed 901×647 size matches the absolute geometries the build methods give each control.
    setFixedSize(901, 647);
    QFont base = font();
    base.setPixelSize(11);
    setFont(base);

    buildHeader();
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setGeometry(8, 56, 881, 521);
    const char *pageNames[] = {"TabSheet1", "TabSheet2", "TabSheet3", "TabSheet4"};
    const QString captions[] = {QStringLiteral("Настройки"), QStringLiteral("График"), QStringLiteral("Таблица"),
                                QStringLiteral("Индикаторы")};
    // Pointers to the member pointers, so the loop fills TabSheet1..4 in place.
    QWidget **pages[] = {&TabSheet1, &TabSheet2, &TabSheet3, &TabSheet4};
    for (int i = 0; i < 4; ++i) {
        *pages[i] = new QWidget;
        (*pages[i])->setObjectName(QLatin1String(pageNames[i]));
        PageControl1->addTab(*pages[i], captions[i]);
    }
    PageControl1->setCurrentIndex(0);
    // The pages have their size only once the tab widget has laid them out.
    PageControl1->ensurePolished();
    // Each page is sized to the tab widget's contents shrunk by 4 wide and 28 high, so build
    // methods that read a page's rect get a real size.
    for (QWidget *page : {TabSheet1, TabSheet2, TabSheet3, TabSheet4})
        page->resize(PageControl1->contentsRect().size() - QSize(4, 28));

    buildSettingsPage();
    buildChartPage();
    buildTablePage();
    buildIndicatorPage();
    buildButtonBar();

    // Both timers start at 1000 ms and are not started here; Timer1 asks for precise timing.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    Timer1->setTimerType(Qt::PreciseTimer);
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(1000);
    Com1 = new link::SerialLink(this);
    Com1->setObjectName(QStringLiteral("Com1"));

    // Centred on the primary screen's free area; with no screen the window keeps its default
    // place.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    connectHandlers();
    FormCreate();
    Form3 = new TForm3(this);
}

// FormClose returns at once if closeEvent already ran it.
TForm1::~TForm1()
{
    FormClose();
}

void TForm1::connectHandlers()
{
    // Wraps each slot in guarded, so a UserError or out-of-memory from any handler ends as an
    // error box.
    auto on = [this](auto *sender, auto signal, void (TForm1::*handler)()) {
        connect(sender, signal, this, [this, handler] { guarded([this, handler] { (this->*handler)(); }); });
    };
    on(BitBtn1, &QPushButton::clicked, &TForm1::BitBtn1Click);
    on(BitBtn7, &QPushButton::clicked, &TForm1::BitBtn7Click);
    on(BitBtn6, &QPushButton::clicked, &TForm1::BitBtn6Click);
    on(BitBtn5, &QPushButton::clicked, &TForm1::BitBtn5Click);
    on(BitBtn4, &QPushButton::clicked, &TForm1::BitBtn4Click);
    on(BitBtn3, &QPushButton::clicked, &TForm1::BitBtn3Click);
    on(BitBtn2, &QPushButton::clicked, &TForm1::BitBtn2Click);
    on(PageControl1, &QTabWidget::currentChanged, &TForm1::PageControl1Change);
    on(Timer1, &QTimer::timeout, &TForm1::Timer1Timer);
    on(Timer2, &QTimer::timeout, &TForm1::Timer2Timer);
    on(Button1, &QPushButton::clicked, &TForm1::Button1Click);
    on(RadioGroup1, &RadioGroup::Click, &TForm1::RadioGroup1Click);
    on(RadioGroup2, &RadioGroup::Click, &TForm1::RadioGroup2Click);
    on(CheckBox2, &QCheckBox::clicked, &TForm1::CheckBox2Click);
    on(Edit3, &QLineEdit::textChanged, &TForm1::Edit3Change);
    on(UpDown3, &UpDown::Click, &TForm1::UpDown3Click);
    on(Edit1, &QLineEdit::textChanged, &TForm1::Edit1Change);
    on(UpDown2, &UpDown::Click, &TForm1::UpDown2Click);
    on(Chart1, &QCustomPlot::afterReplot, &TForm1::applyLeftAxisStep);

    // Each mode button sends its own command byte; the byte is copied to c because a lambda cannot
    // capture a structured binding before C++20.
    const std::pair<QPushButton *, quint8> modes[] = {
        {Button8, '5'}, {Button9, '6'}, {Button10, '7'}, {Button11, '8'},
        {Button12, '9'}, {Button13, 'A'}, {Button14, 'B'}, {Button15, 'C'},
    };
    for (const auto &[button, command] : modes) {
        const quint8 c = command;
        connect(button, &QPushButton::clicked, this, [this, c] { guarded([this, c] { SendCommand(c); }); });
    }

    // The operator picking an entry runs Click, then Change; typing runs Change; leaving runs Exit.
    connect(ComboBox1, &QComboBox::activated, this, [this] {
        guarded([this] {
            ComboBox1Click();
            ComboBox1Change();
        });
    });
    // A typed name selects the entry it matches ignoring case, or -1 when none; signals are
    // blocked so the index change notifies nothing, and only Change runs.
    connect(ComboBox1->lineEdit(), &QLineEdit::textEdited, this, [this](const QString &typed) {
        guarded([this, &typed] {
            const int entry = ComboBox1->findText(typed, Qt::MatchFixedString);
            const QSignalBlocker quiet(ComboBox1);
            ComboBox1->setCurrentIndex(entry);
            ComboBox1Change();
        });
    });
    // Both the box and its text field are watched, so focus leaving either can reach
    // ComboBox1Exit.
    ComboBox1->installEventFilter(this);
    ComboBox1->lineEdit()->installEventFilter(this);

    connect(Com1, &link::SerialLink::dataReceived, this,
            [this](const QByteArray &chunk) { guarded([this, &chunk] { Com1ReceiveData(chunk); }); });
    // The reader sleeps until something a parse step reads has changed.
    connect(CheckBox1, &QCheckBox::toggled, this, [this] {
        if (ReaderThread)
            ReaderThread->notifyChanged();
    });
}

// Only UserError and std::bad_alloc are caught; any other exception passes on.
void TForm1::guarded(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (const UserError &e) {
        dialogs_.errorBox(this, errorBoxText(e.text()));
    } catch (const std::bad_alloc &) {
        dialogs_.errorBox(this, errorBoxText(QStringLiteral("Out of memory")));
    }
}

// Opens port 1, matching the box's first entry; a failed open is only reported, and the reader
// still starts.
void TForm1::FormCreate()
{
    TableDecimals = 6;
    YDivisions = 20;
    Com1->setPort(1);
    Com1->open();
    if (!Com1->isOpen())
        dialogs_.message(this, QStringLiteral("Порт ") + ComboBox1->itemText(ComboBox1->currentIndex())
                                   + QStringLiteral(" занят или отсутствует!"));
    // ParseReply is the reader's parse step; the thread runs at low priority.
    ReaderThread = new reading::ReaderThread(this, [this] { ParseReply(); }, this);
    ReaderThread->start(QThread::LowPriority);
    ReaderThread->resume();
    // The table's titles "Время" / "Значение" are row 0 of its model.
    CheckBox1->setChecked(true);
}

// closed_ makes the body run once, whether reached from closeEvent or the destructor; the reader
// is suspended and stopped before the port closes.
void TForm1::FormClose()
{
    if (closed_)
        return;
    closed_ = true;
    if (ReaderThread) {
        ReaderThread->suspend();
        ReaderThread->stop();
    }
    if (Com1->isOpen())
        Com1->close();
}

void TForm1::closeEvent(QCloseEvent *event)
{
    FormClose();
    QWidget::closeEvent(event);
}

// Exit runs only once the box itself no longer has focus; the event is always passed on.
bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == ComboBox1 || watched == ComboBox1->lineEdit()) && event->type() == QEvent::FocusOut
        && !ComboBox1->hasFocus())
        guarded([this] { ComboBox1Exit(); });
    return QWidget::eventFilter(watched, event);
}

void TForm1::BitBtn1Click()
{
    close();
}

void TForm1::BitBtn7Click()
{
    Form3->exec();
}

// selectingPage_ is held true for the switch and restored after, so PageControl1Change ignores
// switches made by code.
void TForm1::selectPage(int index)
{
    const QScopedValueRollback<bool> fromCode(selectingPage_, true);
    PageControl1->setCurrentIndex(index);
}

void TForm1::PageControl1Change()
{
    if (selectingPage_)
        return;
    // While Timer1 runs, choosing the settings page (0) jumps to the chart page (1).
    if (Timer1->isActive() && PageControl1->currentIndex() == 0)
        selectPage(1);
}

} // namespace kal::app
