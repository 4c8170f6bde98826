// The real main window, offscreen, with scripted dialogs: controls, start-up, page guard, info box, shutdown.
#include "app/controls.h"
#include "app/unit1.h"
#include "app/unit3.h"
#include "link/serial_link.h"
#include "reading/reader_thread.h"
#include "recording/clock.h"
#include "scripted_dialogs.h"
#include "support/pty_pair.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QtTest>

using namespace kal;

class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void controls_data();
    void controls();
    void geometry();
    void startWithoutDevice();
    void startWithDevice();
    void pageGuard();
    void informationBoxShowsToday();
    void exitClosesPortAndStopsReader();

private:
    std::unique_ptr<app::TForm1> makeForm();
    test::ScriptedDialogs dialogs;
    recording::ManualClock clock;
};

void MainWindowTest::init()
{
    dialogs = {};
    qputenv("KALINTOR_COM1", "/nonexistent/kalintor-test-device");
}

std::unique_ptr<app::TForm1> MainWindowTest::makeForm()
{
    return std::make_unique<app::TForm1>(dialogs, clock);
}

void MainWindowTest::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<bool>("enabled");

    auto row = [](const char *name, const QString &text, const QString &hint = {}, bool enabled = true) {
        QTest::newRow(name) << QString::fromLatin1(name) << text << hint << enabled;
    };
    row("Label8", QStringLiteral("Текущее напряжение"));
    row("Label4", QStringLiteral("0.000"));
    row("Label13", QStringLiteral("Время замера: "));
    row("Label14", QStringLiteral("00:00:00"));
    row("Label15", QStringLiteral("Количество замеров: "));
    row("Label16", QStringLiteral("0000"));
    row("Label10", QStringLiteral("Чтобы активировать мультиметр нажмите кнопки на его передней панели:"));
    row("Label11", QStringLiteral("Shift, Svc, 5, 2, 7, 1, Y"));
    row("Label1", QStringLiteral("Выберите COM порт !"));
    row("GroupBox1", QStringLiteral("Режим работы мультиметра"));
    row("Button8", QStringLiteral("= U"));
    row("Button9", QStringLiteral("= I"));
    row("Button10", QStringLiteral("~U"));
    row("Button11", QStringLiteral("~I"));
    row("Button12", QStringLiteral("R"));
    row("Button13", QStringLiteral("L"));
    row("Button14", QStringLiteral("C"));
    row("Button15", QStringLiteral("F"));
    row("Button1", QStringLiteral("Перезапуск"));
    row("GroupBox2", QStringLiteral("Настройки опроса"));
    row("Label6", QStringLiteral("Интервал опроса"));
    row("Edit3", QStringLiteral("1000"));
    row("Label7", QStringLiteral("мл. сек."));
    row("Label2", QStringLiteral("1 сек. = 1000 мл. сек."));
    row("RadioGroup2", QStringLiteral("Размер шкалы"));
    row("GroupBox3", QStringLiteral("Настройки графика"));
    row("CheckBox2", QStringLiteral("Авто"));
    row("Label3", QStringLiteral("Дискретность по оси Y"), {}, false);
    row("Edit1", QStringLiteral("20"), {}, false);
    row("UpDown2", {}, {}, false);
    row("Label12", QStringLiteral("делений"), {}, false);
    row("VrLabel1", QStringLiteral("ПЕРЕГРУЗКА"));
    row("VrLabel2", QStringLiteral("ЦЕНА ДЕЛЕНИЯ: 0,005"));
    row("RadioGroup1", QStringLiteral("ПРЕДЕЛ"));
    row("CheckBox1", QStringLiteral("АВТО"));
    row("Shape1", {}, QStringLiteral("Наличие связи"));
    row("BitBtn6", QStringLiteral("Пуск"), QStringLiteral("Запуск самописца"));
    row("BitBtn5", QStringLiteral("Печать"), QStringLiteral("Печать графика"));
    row("BitBtn4", QStringLiteral("Сохранить"), QStringLiteral("Сохранить данные в файл"));
    row("BitBtn3", QStringLiteral("Загрузить"), QStringLiteral("Загрузить данные из файла"));
    row("BitBtn2", QStringLiteral("Excel"), QStringLiteral("Сохранить данные в таблицу Excel"));
    row("BitBtn7", QStringLiteral("Инфо"), QStringLiteral("Информация о программе"));
    row("BitBtn1", QStringLiteral("Выход"), QStringLiteral("Выход из программы"));
}

static QString shownText(QWidget *w)
{
    if (auto *l = qobject_cast<QLabel *>(w))
        return l->text();
    if (auto *b = qobject_cast<QAbstractButton *>(w))
        return b->text();
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->text();
    if (auto *g = qobject_cast<QGroupBox *>(w))
        return g->title();
    return {};
}

void MainWindowTest::controls()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, hint);
    QFETCH(bool, enabled);
    auto form = makeForm();
    auto *w = form->findChild<QWidget *>(name);
    QVERIFY2(w, qPrintable(name));
    QCOMPARE(shownText(w), text);
    QCOMPARE(w->toolTip(), hint);
    QCOMPARE(w->isEnabled(), enabled);
}

void MainWindowTest::geometry()
{
    auto form = makeForm();
    QCOMPARE(form->windowTitle(), QStringLiteral("КАЛИНТОР"));
    QCOMPARE(form->size(), QSize(901, 647));
    QCOMPARE(form->minimumSize(), form->maximumSize());
    QCOMPARE(form->PageControl1->geometry(), QRect(8, 56, 881, 521));
    QCOMPARE(form->PageControl1->count(), 4);
    const QStringList tabs = {QStringLiteral("Настройки"), QStringLiteral("График"), QStringLiteral("Таблица"),
                              QStringLiteral("Индикаторы")};
    for (int i = 0; i < 4; ++i)
        QCOMPARE(form->PageControl1->tabText(i), tabs[i]);
    QCOMPARE(form->PageControl1->currentIndex(), 0);
    QCOMPARE(form->GroupBox1->geometry(), QRect(40, 192, 193, 201));
    QCOMPARE(form->GroupBox2->geometry(), QRect(248, 192, 209, 201));
    QCOMPARE(form->GroupBox3->geometry(), QRect(472, 192, 185, 129));
    QCOMPARE(form->ComboBox1->pos(), QPoint(280, 120));
    QCOMPARE(form->Shape1->geometry(), QRect(24, 14, 25, 25));
    const std::pair<QPushButton *, QRect> bar[] = {
        {form->BitBtn6, {16, 600, 121, 33}}, {form->BitBtn5, {200, 600, 81, 33}},
        {form->BitBtn4, {336, 600, 89, 33}}, {form->BitBtn3, {432, 600, 89, 33}},
        {form->BitBtn2, {528, 600, 81, 33}}, {form->BitBtn7, {648, 600, 65, 33}},
        {form->BitBtn1, {720, 600, 161, 33}},
    };
    for (const auto &[button, rect] : bar) {
        QCOMPARE(button->geometry(), rect);
        QVERIFY(!button->icon().isNull());
    }
    QCOMPARE(form->ComboBox1->count(), 4);
    QCOMPARE(form->ComboBox1->currentText(), QStringLiteral("COM1"));
    QCOMPARE(form->UpDown3->position(), 10);
    QCOMPARE(form->UpDown3->minimum(), 1);
    QCOMPARE(form->UpDown3->maximum(), 600);
    QCOMPARE(form->UpDown2->position(), 20);
    QCOMPARE(form->RadioGroup2->items(), QStringList({QStringLiteral("В"), QStringLiteral("мВ")}));
    QCOMPARE(form->RadioGroup2->currentIndex(), 0);
    QCOMPARE(form->RadioGroup1->currentIndex(), 0);
    QVERIFY(form->CheckBox2->isChecked());
    QCOMPARE(form->Timer1->interval(), 1000);
    QVERIFY(!form->Timer1->isActive());
    QCOMPARE(form->YDivisions, 20);
    QCOMPARE(form->TableDecimals, 6);
    QCOMPARE(form->CurrentValue, 0.0);
}

void MainWindowTest::startWithoutDevice()
{
    auto form = makeForm();
    QCOMPARE(dialogs.messages, QStringList(QStringLiteral("Порт COM1 занят или отсутствует!")));
    QVERIFY(!form->Com1->isOpen());
    QCOMPARE(form->Shape1->brushColor(), QColor(255, 0, 0));
    QVERIFY(form->ReaderThread->isRunning());
    QVERIFY(form->CheckBox1->isChecked());
    QCOMPARE(form->StringGrid1->model()->index(0, 0).data().toString(), QStringLiteral("Время"));
    QCOMPARE(form->StringGrid1->model()->index(0, 1).data().toString(), QStringLiteral("Значение"));
    QCOMPARE(form->StringGrid1->model()->rowCount(), 2);
}

void MainWindowTest::startWithDevice()
{
    test::PtyPair pty;
    QVERIFY(pty.open());
    qputenv("KALINTOR_COM1", pty.slavePath().toLocal8Bit());
    auto form = makeForm();
    QVERIFY(dialogs.messages.isEmpty());
    QVERIFY(form->Com1->isOpen());
    QVERIFY(form->CheckBox1->isChecked());
}

void MainWindowTest::pageGuard()
{
    auto form = makeForm();
    QTabBar *tabs = form->PageControl1->tabBar();
    tabs->setCurrentIndex(2); // the operator reaches any page while stopped
    tabs->setCurrentIndex(0);
    QCOMPARE(form->PageControl1->currentIndex(), 0);

    form->BitBtn6->click();
    QVERIFY(form->Timer1->isActive());
    QCOMPARE(form->PageControl1->currentIndex(), 1);
    tabs->setCurrentIndex(0);
    QCOMPARE(form->PageControl1->currentIndex(), 1);
    tabs->setCurrentIndex(2);
    QCOMPARE(form->PageControl1->currentIndex(), 2);
    tabs->setCurrentIndex(3);
    QCOMPARE(form->PageControl1->currentIndex(), 3);

    form->BitBtn6->click();
    tabs->setCurrentIndex(0);
    QCOMPARE(form->PageControl1->currentIndex(), 0);
}

void MainWindowTest::informationBoxShowsToday()
{
    auto form = makeForm();
    QString shown;
    for (int i = 0; i < 2; ++i) {
        QTimer::singleShot(0, form.get(), [&] {
            shown = form->Form3->DateLabel->text();
            form->Form3->OKButton->click();
        });
        form->BitBtn7->click();
        QCOMPARE(shown, app::TForm3::dateLine(QDate::currentDate()));
        QVERIFY(!form->Form3->isVisible());
    }
    QVERIFY(shown.startsWith(QStringLiteral("Текущая дата: ")));
    QCOMPARE(app::TForm3::dateLine(QDate(2026, 3, 9)), QStringLiteral("Текущая дата: 09.03.2026"));
}

void MainWindowTest::exitClosesPortAndStopsReader()
{
    test::PtyPair pty;
    QVERIFY(pty.open());
    qputenv("KALINTOR_COM1", pty.slavePath().toLocal8Bit());
    auto form = makeForm();
    form->show();
    QVERIFY(form->Com1->isOpen());
    QPointer<reading::ReaderThread> reader = form->ReaderThread;
    form->BitBtn1->click();
    QVERIFY(!form->isVisible());
    QVERIFY(!form->Com1->isOpen());
    QVERIFY(reader->isFinished());
    QVERIFY(dialogs.messages.isEmpty());
}

QTEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
