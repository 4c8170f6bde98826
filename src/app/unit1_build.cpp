// The main window's controls, placed and named as the window description gives them.
#include "app/controls.h"
#include "app/unit1.h"
#include "reading/indicator_rules.h"
#include "recording/chart_glue.h"
#include "recording/number_field.h"
#include "recording/sample_table_model.h"
#include "widgets/digit_group.h"
#include "widgets/lamp.h"
#include "widgets/needle_dial.h"
#include "widgets/pictures.h"
#include "widgets/styled_label.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <qcustomplot.h>

namespace kal::app {

namespace {

// Sets the object name and the same text as accessible name, so a control is found by its form
// name; the default empty rect leaves the geometry alone for widgets sized later.
template <typename W>
W *named(W *widget, const char *name, const QRect &geometry = {})
{
    widget->setObjectName(QLatin1String(name));
    widget->setAccessibleName(QLatin1String(name));
    if (geometry.isValid())
        widget->setGeometry(geometry);
    return widget;
}

// A copy of the base font, so every caller keeps the window font's family and only the pixel size
// and boldness change.
QFont pixelFont(const QFont &base, int pixels, bool bold = false)
{
    QFont f = base;
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

// Setting all three text roles lets one colour hold for labels, edit fields and buttons alike.
void setTextColor(QWidget *w, const QColor &c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::Text, c);
    p.setColor(QPalette::ButtonText, c);
    w->setPalette(p);
}

// A label at a fixed point sized to its text; a caller that changes the font afterwards must call
// adjustSize again, as the settings page does.
QLabel *label(QWidget *parent, const char *name, const QString &text, const QPoint &at)
{
    auto *l = named(new QLabel(text, parent), name);
    l->move(at);
    l->adjustSize();
    return l;
}

} // namespace

// The header above the tabs: the link circle, red at start, the current value in large bold type,
// and the measure time and count.
void TForm1::buildHeader()
{
    // 19 px bold is the large type used across the window.
    const QFont big = pixelFont(font(), 19, true);
    Shape1 = named(new CircleShape(this), "Shape1", {24, 14, 25, 25});
    Shape1->setBrushColor(QColor(255, 0, 0));
    Shape1->setToolTip(QStringLiteral("Наличие связи"));
    Label8 = named(new QLabel(QStringLiteral("Текущее напряжение"), this), "Label8", {80, 8, 540, 24});
    Label8->setFont(big);
    Label4 = named(new QLabel(QStringLiteral("0.000"), this), "Label4", {80, 32, 540, 24});
    Label4->setFont(big);
    // Labels 13 and 15 size to their text; their values sit beside them at x 760.
    Label13 = label(this, "Label13", QStringLiteral("Время замера: "), {656, 8});
    Label14 = named(new QLabel(QStringLiteral("00:00:00"), this), "Label14", {760, 8, 130, 16});
    Label15 = label(this, "Label15", QStringLiteral("Количество замеров: "), {624, 24});
    Label16 = named(new QLabel(QStringLiteral("0000"), this), "Label16", {760, 24, 130, 16});
}

void TForm1::buildSettingsPage()
{
    QWidget *page = TabSheet1;
    const QFont big = pixelFont(font(), 19, true);
    Label10 = label(page, "Label10",
                    QStringLiteral("Чтобы активировать мультиметр нажмите кнопки на его передней панели:"), {24, 16});
    Label10->setFont(big);
    Label10->adjustSize();
    // The key sequence for waking the meter, in larger dark-blue type.
    Label11 = label(page, "Label11", QStringLiteral("Shift, Svc, 5, 2, 7, 1, Y"), {24, 52});
    Label11->setFont(pixelFont(font(), 24, true));
    setTextColor(Label11, QColor(0, 0, 128));
    Label11->adjustSize();
    Label1 = label(page, "Label1", QStringLiteral("Выберите COM порт !"), {24, 122});
    Label1->setFont(big);
    Label1->adjustSize();

    // Editable so a port name can be typed; NoInsert and no completer keep typed text from
    // becoming an entry or being filled in, so the list stays COM1..COM4 and index i means port
    // i+1.
    ComboBox1 = named(new QComboBox(page), "ComboBox1", {280, 120, 145, 29});
    ComboBox1->setEditable(true);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->setCompleter(nullptr);
    ComboBox1->addItems({QStringLiteral("COM1"), QStringLiteral("COM2"), QStringLiteral("COM3"), QStringLiteral("COM4")});
    ComboBox1->setCurrentIndex(0);
    ComboBox1->setFont(big);
    setTextColor(ComboBox1, QColor(0, 0, 128));

    // Four rows of two mode buttons, 32 px apart from y 24, e.g. the fourth row at y 120, with
    // Restart below at y 160.
    GroupBox1 = named(new QGroupBox(QStringLiteral("Режим работы мультиметра"), page), "GroupBox1", {40, 192, 193, 201});
    const char *leftNames[] = {"Button8", "Button9", "Button10", "Button11"};
    const char *rightNames[] = {"Button12", "Button13", "Button14", "Button15"};
    const QString leftCaptions[] = {QStringLiteral("= U"), QStringLiteral("= I"), QStringLiteral("~U"), QStringLiteral("~I")};
    const QString rightCaptions[] = {QStringLiteral("R"), QStringLiteral("L"), QStringLiteral("C"), QStringLiteral("F")};
    QPushButton **left[] = {&Button8, &Button9, &Button10, &Button11};
    QPushButton **right[] = {&Button12, &Button13, &Button14, &Button15};
    for (int i = 0; i < 4; ++i) {
        *left[i] = named(new QPushButton(leftCaptions[i], GroupBox1), leftNames[i], {16, 24 + i * 32, 75, 25});
        *right[i] = named(new QPushButton(rightCaptions[i], GroupBox1), rightNames[i], {102, 24 + i * 32, 75, 25});
    }
    Button1 = named(new QPushButton(QStringLiteral("Перезапуск"), GroupBox1), "Button1", {16, 160, 161, 25});

    GroupBox2 = named(new QGroupBox(QStringLiteral("Настройки опроса"), page), "GroupBox2", {248, 192, 209, 201});
    Label6 = label(GroupBox2, "Label6", QStringLiteral("Интервал опроса"), {16, 24});
    // Both edits take only the keys recording::acceptsKey lets through.
    Edit3 = named(new FilteredEdit(QStringLiteral("1000"), recording::acceptsKey, GroupBox2), "Edit3", {16, 44, 73, 21});
    UpDown3 = named(new UpDown(1, 600, 10, GroupBox2), "UpDown3", {89, 44, 16, 21});
    Label7 = label(GroupBox2, "Label7", QStringLiteral("мл. сек."), {112, 48});
    Label2 = label(GroupBox2, "Label2", QStringLiteral("1 сек. = 1000 мл. сек."), {16, 72});
    // Index 0 is volts and 1 millivolts; the group starts at volts, matching ScaleMilli = false.
    RadioGroup2 = new RadioGroup(QStringLiteral("RadioGroup2"), QStringLiteral("Размер шкалы"),
                                 {QStringLiteral("В"), QStringLiteral("мВ")}, GroupBox2);
    named(RadioGroup2, "RadioGroup2", {16, 96, 177, 89});
    RadioGroup2->setCurrentIndex(0);

    GroupBox3 = named(new QGroupBox(QStringLiteral("Настройки графика"), page), "GroupBox3", {472, 192, 185, 129});
    CheckBox2 = named(new QCheckBox(QStringLiteral("Авто"), GroupBox3), "CheckBox2", {16, 24, 97, 17});
    CheckBox2->setChecked(true);
    Label3 = label(GroupBox3, "Label3", QStringLiteral("Дискретность по оси Y"), {16, 48});
    Edit1 = named(new FilteredEdit(QStringLiteral("20"), recording::acceptsKey, GroupBox3), "Edit1", {16, 72, 49, 21});
    UpDown2 = named(new UpDown(1, 20, 20, GroupBox3), "UpDown2", {65, 72, 16, 21});
    Label12 = label(GroupBox3, "Label12", QStringLiteral("делений"), {88, 76});
    // The division controls start disabled while Auto starts checked.
    for (QWidget *w : {static_cast<QWidget *>(Label3), static_cast<QWidget *>(Edit1),
                       static_cast<QWidget *>(UpDown2), static_cast<QWidget *>(Label12)})
        w->setEnabled(false);
}

// The plot fills the chart page, which already has its size; the chart helper draws from the same
// store the table reads.
void TForm1::buildChartPage()
{
    Chart1 = named(new QCustomPlot(TabSheet2), "Chart1");
    Chart1->setGeometry(TabSheet2->rect());
    chart_ = std::make_unique<recording::ChartGlue>(Chart1, *samples_);
    chart_->configure();
}

void TForm1::buildTablePage()
{
    // The model is parented to the window, so it lives as long as the window.
    model_ = new recording::SampleTableModel(*samples_, this);
    StringGrid1 = named(new QTableView(TabSheet3), "StringGrid1");
    StringGrid1->setGeometry(TabSheet3->rect());
    StringGrid1->setModel(model_);
    StringGrid1->setItemDelegate(new FixedCellsDelegate(StringGrid1));
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Row 0 and column 0 of the model are the grid's fixed title cells; Qt's own headers stay hidden.
    StringGrid1->horizontalHeader()->hide();
    StringGrid1->verticalHeader()->hide();
    // Fixed row heights keep a view of millions of rows instant to scroll.
    StringGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    StringGrid1->verticalHeader()->setDefaultSectionSize(20);
    // Only the first two columns get widths; the rest keep the view's default.
    StringGrid1->setColumnWidth(0, 160);
    StringGrid1->setColumnWidth(1, 200);
}

// The indicator page: a dark face with cream text, the needle dial, digits, the overload lamp and
// labels, the range choice and its auto box.
void TForm1::buildIndicatorPage()
{
    QWidget *page = TabSheet4;
    page->setAutoFillBackground(true);
    QPalette dark = page->palette();
    dark.setColor(QPalette::Window, QColor(32, 36, 48));
    dark.setColor(QPalette::WindowText, QColor(255, 253, 208));
    page->setPalette(dark);

    VrAngularMeter1 = named(new widgets::NeedleDial(page), "VrAngularMeter1", {16, 16, 440, 440});
    VrAngularMeter1->setCaption(QStringLiteral("|Напряжение|В"));
    VrDigitGroup1 = named(new widgets::DigitGroup(page), "VrDigitGroup1", {480, 24, 376, 96});
    VrUserLed1 = named(new widgets::Lamp(page), "VrUserLed1", {480, 144, 24, 24});
    VrLabel1 = named(new widgets::StyledLabel(QStringLiteral("ПЕРЕГРУЗКА"), 13, page), "VrLabel1", {516, 146, 160, 20});
    VrLabel2 = named(new widgets::StyledLabel(QStringLiteral("ЦЕНА ДЕЛЕНИЯ: 0,005"), 16, page), "VrLabel2",
                     {480, 184, 300, 24});
    // Range entries come from reading::rangeItems; the first starts selected.
    RadioGroup1 = new RadioGroup(QStringLiteral("RadioGroup1"), QStringLiteral("ПРЕДЕЛ"), reading::rangeItems(), page);
    named(RadioGroup1, "RadioGroup1", {480, 224, 185, 250});
    RadioGroup1->setFont(pixelFont(font(), 19));
    RadioGroup1->setCurrentIndex(0);
    // CheckBox1 starts unchecked and is checked in FormCreate, once the reader exists, so its
    // toggled connection wakes the reader.
    CheckBox1 = named(new QCheckBox(QStringLiteral("АВТО"), page), "CheckBox1", {688, 236, 120, 28});
    CheckBox1->setFont(pixelFont(font(), 19));
    // Cream captions on the dark face, but the marks of the choices dark on white as usual.
    QPalette marks = dark;
    marks.setColor(QPalette::Text, Qt::black);
    marks.setColor(QPalette::Base, Qt::white);
    for (QWidget *w : {static_cast<QWidget *>(RadioGroup1), static_cast<QWidget *>(CheckBox1)})
        w->setPalette(marks);
}

// The button bar along y 600: each entry names the pointer to fill, the object name, x, width,
// caption and tooltip, and the icon is looked up by the button's name.
void TForm1::buildButtonBar()
{
    struct Bar {
        QPushButton **button;
        const char *name;
        int left, width;
        QString caption, hint;
    };
    const Bar bar[] = {
        {&BitBtn6, "BitBtn6", 16, 121, QStringLiteral("Пуск"), QStringLiteral("Запуск самописца")},
        {&BitBtn5, "BitBtn5", 200, 81, QStringLiteral("Печать"), QStringLiteral("Печать графика")},
        {&BitBtn4, "BitBtn4", 336, 89, QStringLiteral("Сохранить"), QStringLiteral("Сохранить данные в файл")},
        {&BitBtn3, "BitBtn3", 432, 89, QStringLiteral("Загрузить"), QStringLiteral("Загрузить данные из файла")},
        {&BitBtn2, "BitBtn2", 528, 81, QStringLiteral("Excel"), QStringLiteral("Сохранить данные в таблицу Excel")},
        {&BitBtn7, "BitBtn7", 648, 65, QStringLiteral("Инфо"), QStringLiteral("Информация о программе")},
        {&BitBtn1, "BitBtn1", 720, 161, QStringLiteral("Выход"), QStringLiteral("Выход из программы")},
    };
    for (const Bar &b : bar) {
        *b.button = named(new QPushButton(b.caption, this), b.name, {b.left, 600, b.width, 33});
        (*b.button)->setToolTip(b.hint);
        (*b.button)->setIcon(widgets::buttonPicture(QLatin1String(b.name)));
    }
    // The Start button's icon is then replaced with the dial picture at 24×22.
    BitBtn6->setIcon(widgets::dialPicture());
    BitBtn6->setIconSize({24, 22});
}

} // namespace kal::app
