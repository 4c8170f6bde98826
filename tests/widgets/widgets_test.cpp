// The instrument widgets: digit layout, dial scale and clamping, captions, lamp,
// accessible descriptions, and what each of them actually paints.
#include "widgets/digit_group.h"
#include "widgets/lamp.h"
#include "widgets/needle_dial.h"
#include "widgets/pictures.h"
#include "widgets/styled_label.h"

#include <QAccessible>
#include <QImage>
#include <QPainter>
#include <QVBoxLayout>
#include <QtTest>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>

using namespace kal::widgets;

namespace {

const std::pair<const char *, ButtonPicture> ButtonPictures[] = {
    {"printer", ButtonPicture::Printer},         {"floppy disk", ButtonPicture::FloppyDisk},
    {"open folder", ButtonPicture::OpenFolder},  {"spreadsheet", ButtonPicture::Spreadsheet},
    {"information", ButtonPicture::Information}, {"exit door", ButtonPicture::ExitDoor},
};

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

QString description(QWidget *w)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
    return iface ? iface->text(QAccessible::Description) : QString();
}

// Paint events that reach a widget, from the moment it is made.
struct PaintCounter : QObject {
    explicit PaintCounter(QWidget *w) { w->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        count += event->type() == QEvent::Paint;
        return false;
    }
    int count = 0;
};

// The region of the paint events that reach a widget while it records.
struct PaintRegion : QObject {
    explicit PaintRegion(QWidget *w) { w->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (recording && event->type() == QEvent::Paint)
            region += static_cast<QPaintEvent *>(event)->region();
        return false;
    }
    bool recording = false;
    QRegion region;
};

// A widget, property settings that change nothing, and one that changes what it shows.
struct Scenario {
    std::function<QWidget *()> make;
    std::function<void(QWidget *)> same;
    std::function<void(QWidget *)> change;
};

QImage render(QWidget &w, QSize size)
{
    w.resize(size);
    return w.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// Pixels that differ from the image's top left corner, within `area`.
int markedPixels(const QImage &image, const QRect &area)
{
    const QRgb background = image.pixel(0, 0);
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            count += image.pixel(x, y) != background;
    }
    return count;
}

int opaquePixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 128;
    }
    return count;
}

// First row in which two renderings of the same size differ; -1 when they are equal.
int firstDifferentRow(const QImage &a, const QImage &b)
{
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y))
                return y;
        }
    }
    return -1;
}

bool isGreen(QColor c)
{
    return c.green() > 100 && c.red() < 80 && c.blue() < 80;
}

// The centre of the dial's lime dot, which sits on the needle's pivot.
QPointF pivotOf(const QImage &image)
{
    QPointF sum;
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.green() > 230 && c.red() < 40 && c.blue() < 40) {
                sum += QPointF(x, y);
                ++count;
            }
        }
    }
    return count > 0 ? sum / count : QPointF(-1, -1);
}

bool isRed(QColor c)
{
    return c.red() > 180 && c.green() < 70 && c.blue() < 70;
}

bool isGrey(QColor c)
{
    return c.red() > 90 && qAbs(c.red() - c.green()) < 12 && qAbs(c.red() - c.blue()) < 12;
}

void setRange(NeedleDial &dial, double r, int decimals)
{
    // The window's order: the top first, then the bottom.
    dial.setMaximum(r);
    dial.setMinimum(-r);
    dial.setDecimals(decimals);
}

} // namespace

Q_DECLARE_METATYPE(Scenario)

class WidgetsTest : public QObject {
    Q_OBJECT

private slots:
    void layDigits_data();
    void layDigits();
    void digitGroupStartsAtItsFirstReading();
    void digitGroupPaintsOnlyLitCells();

    void scaleLabels_data();
    void scaleLabels();
    void rangeChangeKeepsPositionInside_data();
    void rangeChangeKeepsPositionInside();
    void positionIsClamped_data();
    void positionIsClamped();
    void limitsThatAreNoNumbersAreIgnored();
    void captionLines_data();
    void captionLines();
    void captionIsDrawnBelowThePivot();
    void emptyCaptionPieceIsAnEmptyLine();
    void needlePointsAtPosition_data();
    void needlePointsAtPosition();

    void lampFollowsActive();
    void lampPaintsRedWhenLitAndGreyWhenDark();
    void styledLabelLooks();

    void descriptionsFollowState();
    void repaintsOnlyOnChange_data();
    void repaintsOnlyOnChange();
    void repaintsOnlyWhatChanged_data();
    void repaintsOnlyWhatChanged();

    void pictures_data();
    void pictures();
    void buttonPicturesDiffer();
    void stopPictureIsRedWithWhiteLetters();

    void panelShowsAllWidgets();
};

void WidgetsTest::layDigits_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("cells");

    QTest::newRow("start-up") << -6.3211111 << 2 << "    -6,32";
    QTest::newRow("two dark cells") << 1.23456 << 5 << "  1,23456";
    QTest::newRow("six decimals") << -0.012345 << 6 << "-0,012345";
    QTest::newRow("no comma in field") << 12345.0 << 8 << "12345,000";
    QTest::newRow("overload, 4 decimals") << 8888.8888 << 4 << "8888,8888";
    QTest::newRow("overload, 2 decimals") << 8888.8888 << 2 << "  8888,89";
    QTest::newRow("whole number") << 20.0 << 0 << "      20";
    QTest::newRow("rounding carries") << 9.999 << 2 << "    10,00";
    QTest::newRow("cut at the right") << 1234567.891 << 3 << "1234567,8";
    QTest::newRow("comma after last cell") << 12345678.0 << 2 << "12345678,";
    QTest::newRow("eight digits fit") << -1234567.0 << 0 << "-1234567";
    QTest::newRow("zero") << 0.0 << 2 << "     0,00";
    QTest::newRow("negative zero") << -0.0 << 2 << "     0,00";
    QTest::newRow("rounds to zero") << -0.001 << 2 << "     0,00";
    QTest::newRow("negative decimals") << 5.6 << -1 << "       6";
    QTest::newRow("integer part too long") << 123456789.0 << 0 << "--------";
    QTest::newRow("sign makes it too long") << -12345678.0 << 0 << "--------";
    QTest::newRow("rounds up past the cells") << 99999999.996 << 2 << "--------";
    QTest::newRow("huge") << 1e300 << 2 << "--------";
    QTest::newRow("NaN") << kNaN << 2 << "--------";
    QTest::newRow("infinity") << kInf << 5 << "--------";
    QTest::newRow("minus infinity") << -kInf << 0 << "--------";
}

void WidgetsTest::layDigits()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(QString, cells);

    const QVector<DigitCell> laid = kal::widgets::layDigits(value, decimals);
    QCOMPARE(laid.size(), 8);
    QCOMPARE(cellsText(laid), cells);
}

void WidgetsTest::digitGroupStartsAtItsFirstReading()
{
    DigitGroup digits;
    QCOMPARE(digits.value(), -6.3211111);
    QCOMPARE(digits.decimals(), 2);
    QCOMPARE(digits.digits(), 8);
    QCOMPARE(digits.shownText(), QStringLiteral("    -6,32"));

    digits.setValue(8888.8888);
    digits.setDecimals(4);
    QCOMPARE(digits.shownText(), QStringLiteral("8888,8888"));
}

void WidgetsTest::digitGroupPaintsOnlyLitCells()
{
    DigitGroup digits;
    digits.setValue(1.23456);
    digits.setDecimals(5);
    const QImage image = render(digits, {240, 60});
    const int cell = 30;

    QCOMPARE(markedPixels(image, QRect(0, 0, 2 * cell, 60)), 0);
    for (int i = 2; i < 8; ++i)
        QVERIFY2(markedPixels(image, QRect(i * cell, 0, cell, 60)) > 20, qPrintable(QString::number(i)));

    // "1" lights two segments, "8" all seven: the cell of the 8 holds far more paint.
    digits.setValue(8.0);
    digits.setDecimals(0);
    const QImage eight = render(digits, {240, 60});
    digits.setValue(1.0);
    const QImage one = render(digits, {240, 60});
    const QRect last(7 * cell, 0, cell, 60);
    QVERIFY(markedPixels(eight, last) > 2 * markedPixels(one, last));
    QVERIFY(markedPixels(one, last) > 0);
}

void WidgetsTest::scaleLabels_data()
{
    QTest::addColumn<double>("range");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QStringList>("labels");

    QTest::newRow("0,2") << 0.2 << 2
                         << QStringList{"-0,20", "-0,15", "-0,10", "-0,05", "0,00", "0,05", "0,10", "0,15", "0,20"};
    QTest::newRow("2") << 2.0 << 1 << QStringList{"-2,0", "-1,5", "-1,0", "-0,5", "0,0", "0,5", "1,0", "1,5", "2,0"};
    QTest::newRow("20") << 20.0 << 0 << QStringList{"-20", "-15", "-10", "-5", "0", "5", "10", "15", "20"};
    QTest::newRow("400") << 400.0 << 0 << QStringList{"-400", "-300", "-200", "-100", "0", "100", "200", "300", "400"};
    QTest::newRow("600") << 600.0 << 0 << QStringList{"-600", "-450", "-300", "-150", "0", "150", "300", "450", "600"};
}

void WidgetsTest::scaleLabels()
{
    QFETCH(double, range);
    QFETCH(int, decimals);
    QFETCH(QStringList, labels);

    NeedleDial dial;
    setRange(dial, 20, 0); // leave the start-up span first
    setRange(dial, range, decimals);
    QCOMPARE(dial.minimum(), -range);
    QCOMPARE(dial.maximum(), range);
    QCOMPARE(dial.scaleLabels(), labels);
}

void WidgetsTest::rangeChangeKeepsPositionInside_data()
{
    QTest::addColumn<double>("position");
    QTest::addColumn<double>("range");
    QTest::addColumn<double>("kept");

    QTest::newRow("inside stays") << 1.5 << 2.0 << 1.5;
    QTest::newRow("above the new top") << 15.0 << 2.0 << 2.0;
    QTest::newRow("below the new bottom") << -15.0 << 2.0 << -2.0;
    QTest::newRow("down to 0,2") << -1.0 << 0.2 << -0.2;
    QTest::newRow("wider range") << 20.0 << 600.0 << 20.0;
}

void WidgetsTest::rangeChangeKeepsPositionInside()
{
    QFETCH(double, position);
    QFETCH(double, range);
    QFETCH(double, kept);

    NeedleDial dial;
    setRange(dial, 20, 0);
    dial.setPosition(position);
    QCOMPARE(dial.position(), position);
    setRange(dial, range, 0);
    QCOMPARE(dial.position(), kept);
}

void WidgetsTest::positionIsClamped_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("kept");

    QTest::newRow("inside") << 0.15 << 0.15;
    QTest::newRow("the top itself") << 0.2 << 0.2;
    QTest::newRow("above") << 0.25 << 0.2;
    QTest::newRow("far below") << -700.0 << -0.2;
    QTest::newRow("infinity") << kInf << 0.2;
    QTest::newRow("minus infinity") << -kInf << -0.2;
    QTest::newRow("NaN leaves it") << kNaN << 0.1;
}

void WidgetsTest::positionIsClamped()
{
    QFETCH(double, value);
    QFETCH(double, kept);

    NeedleDial dial;
    QCOMPARE(dial.minimum(), -0.2);
    QCOMPARE(dial.maximum(), 0.2);
    QCOMPARE(dial.position(), 0.2);
    dial.setPosition(0.1);
    dial.setPosition(value);
    QCOMPARE(dial.position(), kept);
}

void WidgetsTest::limitsThatAreNoNumbersAreIgnored()
{
    NeedleDial dial;
    dial.setMaximum(kNaN);
    dial.setMinimum(-kInf);
    dial.setMaximum(kInf);
    QCOMPARE(dial.minimum(), -0.2);
    QCOMPARE(dial.maximum(), 0.2);
    QCOMPARE(dial.position(), 0.2);
    QCOMPARE(dial.scaleLabels().first(), QStringLiteral("-0,20"));
}

void WidgetsTest::captionLines_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("start-up") << "|Напряжение|В" << QStringList{"", "Напряжение", "В"};
    QTest::newRow("quantity") << "|Постоянный ток|А" << QStringList{"", "Постоянный ток", "А"};
    QTest::newRow("empty piece inside") << "А||Б" << QStringList{"А", "", "Б"};
    QTest::newRow("no cut") << "Частота" << QStringList{"Частота"};
    QTest::newRow("trailing cut") << "кОм|" << QStringList{"кОм", ""};
}

void WidgetsTest::captionLines()
{
    QFETCH(QString, caption);
    QFETCH(QStringList, lines);

    NeedleDial dial;
    QCOMPARE(dial.caption(), QStringLiteral("|Напряжение|В"));
    dial.setCaption(caption);
    QCOMPARE(dial.caption(), caption);
    QCOMPARE(dial.captionLines(), lines);
}

void WidgetsTest::captionIsDrawnBelowThePivot()
{
    NeedleDial dial;
    dial.setCaption(QString());
    const QImage bare = render(dial, {300, 300});
    dial.setCaption(QStringLiteral("|Напряжение|В"));
    const QImage captioned = render(dial, {300, 300});

    const int top = firstDifferentRow(bare, captioned);
    QVERIFY2(top > pivotOf(bare).y(), qPrintable(QString::number(top)));
    QVERIFY(pivotOf(bare).y() > 0);
}

void WidgetsTest::emptyCaptionPieceIsAnEmptyLine()
{
    NeedleDial dial;
    dial.setCaption(QString());
    const QImage bare = render(dial, {300, 300});
    dial.setCaption(QStringLiteral("Ток"));
    const int firstLine = firstDifferentRow(bare, render(dial, {300, 300}));
    dial.setCaption(QStringLiteral("|Ток"));
    const int secondLine = firstDifferentRow(bare, render(dial, {300, 300}));

    QVERIFY(firstLine > 0);
    // Even the smallest caption letters make a line of 8 pixels or more.
    QVERIFY2(secondLine - firstLine >= 8, qPrintable(QStringLiteral("%1 %2").arg(firstLine).arg(secondLine)));
}

void WidgetsTest::needlePointsAtPosition_data()
{
    QTest::addColumn<double>("position");
    QTest::addColumn<QPointF>("direction");

    const double d = std::sqrt(0.5);
    QTest::newRow("middle: straight up") << 0.0 << QPointF(0, -1);
    QTest::newRow("top: lower right") << 0.2 << QPointF(d, d);
    QTest::newRow("bottom: lower left") << -0.2 << QPointF(-d, d);
    QTest::newRow("clamped above") << 5.0 << QPointF(d, d);
}

void WidgetsTest::needlePointsAtPosition()
{
    QFETCH(double, position);
    QFETCH(QPointF, direction);

    NeedleDial dial;
    dial.setCaption(QString());
    dial.setPosition(position);
    const QImage image = render(dial, {300, 300});
    const QPointF pivot = pivotOf(image);
    const double reach = 40;

    const QPoint onNeedle = (pivot + direction * reach).toPoint();
    QVERIFY2(isGreen(image.pixelColor(onNeedle)), qPrintable(image.pixelColor(onNeedle).name()));
    // Straight up unless the needle points there.
    const QPoint up = (pivot + QPointF(0, -reach)).toPoint();
    QCOMPARE(isGreen(image.pixelColor(up)), direction == QPointF(0, -1));
}

void WidgetsTest::lampFollowsActive()
{
    Lamp lamp;
    QVERIFY(!lamp.active());
    lamp.setActive(true);
    QVERIFY(lamp.active());
    lamp.setActive(false);
    QVERIFY(!lamp.active());
}

void WidgetsTest::lampPaintsRedWhenLitAndGreyWhenDark()
{
    Lamp lamp;
    const QImage dark = render(lamp, {24, 24});
    QVERIFY2(isGrey(dark.pixelColor(12, 12)), qPrintable(dark.pixelColor(12, 12).name()));
    lamp.setActive(true);
    const QImage lit = render(lamp, {24, 24});
    QVERIFY2(isRed(lit.pixelColor(12, 12)), qPrintable(lit.pixelColor(12, 12).name()));
    QVERIFY(!isRed(lit.pixelColor(0, 0))); // round, not a square
}

void WidgetsTest::styledLabelLooks()
{
    StyledLabel label(QStringLiteral("ПЕРЕГРУЗКА"), 13);
    QCOMPARE(label.text(), QStringLiteral("ПЕРЕГРУЗКА"));
    QCOMPARE(label.font().pixelSize(), 13);
    QCOMPARE(label.font().families().first(), QStringLiteral("Arial"));
    QVERIFY(label.font().families().contains(QStringLiteral("DejaVu Sans")));
    const QColor cream = label.palette().color(QPalette::WindowText);
    QVERIFY(cream.red() == 255 && cream.green() > 240 && cream.blue() > 180 && cream.blue() < 230);

    const QImage image = render(label, label.sizeHint());
    QVERIFY(markedPixels(image, image.rect()) > 20);
}

void WidgetsTest::descriptionsFollowState()
{
    DigitGroup digits;
    QCOMPARE(description(&digits), QStringLiteral("Показание: -6,32"));
    digits.setValue(1.23456);
    digits.setDecimals(5);
    QCOMPARE(description(&digits), QStringLiteral("Показание: 1,23456"));
    digits.setValue(kNaN);
    QCOMPARE(description(&digits), QStringLiteral("Показание: --------"));

    NeedleDial dial;
    QCOMPARE(description(&dial), QStringLiteral("Стрелка: 0,200; шкала от -0,20 до 0,20; Напряжение, В"));
    setRange(dial, 20, 0);
    dial.setPosition(-1.5);
    dial.setCaption(QStringLiteral("|Постоянный ток|А"));
    QCOMPARE(description(&dial), QStringLiteral("Стрелка: -1,5; шкала от -20 до 20; Постоянный ток, А"));
    dial.setCaption(QString());
    QCOMPARE(description(&dial), QStringLiteral("Стрелка: -1,5; шкала от -20 до 20"));

    Lamp lamp;
    QCOMPARE(description(&lamp), QStringLiteral("не горит"));
    lamp.setActive(true);
    QCOMPARE(description(&lamp), QStringLiteral("горит"));

    // A styled label is read by its own text, and follows it as it changes.
    StyledLabel label(QStringLiteral("ЦЕНА ДЕЛЕНИЯ: 0,005"), 16);
    QCOMPARE(QAccessible::queryAccessibleInterface(&label)->text(QAccessible::Name),
             QStringLiteral("ЦЕНА ДЕЛЕНИЯ: 0,005"));
    label.setText(QStringLiteral("ЦЕНА ДЕЛЕНИЯ: 5"));
    QCOMPARE(QAccessible::queryAccessibleInterface(&label)->text(QAccessible::Name), QStringLiteral("ЦЕНА ДЕЛЕНИЯ: 5"));

    for (QWidget *w : std::initializer_list<QWidget *>{&digits, &dial, &lamp})
        QVERIFY(!QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name).isEmpty());
}

void WidgetsTest::repaintsOnlyOnChange_data()
{
    QTest::addColumn<Scenario>("scenario");

    QTest::newRow("dial") << Scenario{[] { return new NeedleDial; },
                                      [](QWidget *w) {
                                          auto *dial = static_cast<NeedleDial *>(w);
                                          dial->setPosition(0.2);
                                          dial->setPosition(0.3); // kept at 0.2
                                          dial->setMaximum(0.2);
                                          dial->setMinimum(-0.2);
                                          dial->setDecimals(2);
                                          dial->setCaption(QStringLiteral("|Напряжение|В"));
                                          dial->setTicks(80);
                                          dial->setLabels(8);
                                      },
                                      [](QWidget *w) { static_cast<NeedleDial *>(w)->setPosition(0.1); }};
    QTest::newRow("digits") << Scenario{[] { return new DigitGroup; },
                                        [](QWidget *w) {
                                            static_cast<DigitGroup *>(w)->setValue(-6.3211111);
                                            static_cast<DigitGroup *>(w)->setDecimals(2);
                                        },
                                        [](QWidget *w) { static_cast<DigitGroup *>(w)->setDecimals(3); }};
    QTest::newRow("digits without a number")
        << Scenario{[] {
                        auto *digits = new DigitGroup;
                        digits->setValue(kNaN);
                        return digits;
                    },
                    [](QWidget *w) { static_cast<DigitGroup *>(w)->setValue(kNaN); },
                    [](QWidget *w) { static_cast<DigitGroup *>(w)->setValue(0); }};
    QTest::newRow("lamp") << Scenario{[] { return new Lamp; },
                                      [](QWidget *w) { static_cast<Lamp *>(w)->setActive(false); },
                                      [](QWidget *w) { static_cast<Lamp *>(w)->setActive(true); }};
    QTest::newRow("label") << Scenario{
        [] { return new StyledLabel(QStringLiteral("ПЕРЕГРУЗКА"), 13); },
        [](QWidget *w) { static_cast<StyledLabel *>(w)->setText(QStringLiteral("ПЕРЕГРУЗКА")); },
        [](QWidget *w) { static_cast<StyledLabel *>(w)->setText(QStringLiteral("НОРМА")); }};
}

void WidgetsTest::repaintsOnlyOnChange()
{
    QFETCH(Scenario, scenario);

    std::unique_ptr<QWidget> widget(scenario.make());
    widget->resize(200, 100);
    widget->show();
    QVERIFY(QTest::qWaitForWindowExposed(widget.get()));
    QCoreApplication::sendPostedEvents(); // the first paint
    PaintCounter paints(widget.get());

    scenario.same(widget.get());
    QCoreApplication::sendPostedEvents();
    QCOMPARE(paints.count, 0);

    scenario.change(widget.get());
    QCoreApplication::sendPostedEvents();
    QCOMPARE(paints.count, 1);
}

// A new reading repaints the part that shows it: every pixel that differs lies in the painted
// region, and a part that stays (a far label of the dial, a digit that stays) is left alone.
void WidgetsTest::repaintsOnlyWhatChanged_data()
{
    QTest::addColumn<Scenario>("scenario");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("untouched");

    QTest::newRow("dial") << Scenario{[] { return new NeedleDial; }, {},
                                      [](QWidget *w) { static_cast<NeedleDial *>(w)->setPosition(-0.05); }}
                          << QSize(360, 300) << QPoint(10, 10);
    QTest::newRow("dial to its end") << Scenario{[] {
                                                     auto *dial = new NeedleDial;
                                                     dial->setPosition(-0.2);
                                                     return dial;
                                                 },
                                                 {},
                                                 [](QWidget *w) { static_cast<NeedleDial *>(w)->setPosition(0.2); }}
                                     << QSize(360, 300) << QPoint(180, 10);
    QTest::newRow("last digit") << Scenario{[] {
                                                auto *digits = new DigitGroup;
                                                digits->setDecimals(5);
                                                digits->setValue(1.23456);
                                                return digits;
                                            },
                                            {},
                                            [](QWidget *w) { static_cast<DigitGroup *>(w)->setValue(1.23457); }}
                                << QSize(240, 60) << QPoint(3 * 30 + 15, 30);
    QTest::newRow("sign and digits") << Scenario{[] {
                                                     auto *digits = new DigitGroup;
                                                     digits->setValue(12.5);
                                                     return digits;
                                                 },
                                                 {},
                                                 [](QWidget *w) { static_cast<DigitGroup *>(w)->setValue(-12.25); }}
                                     << QSize(240, 60) << QPoint(15, 30);
}

void WidgetsTest::repaintsOnlyWhatChanged()
{
    QFETCH(Scenario, scenario);
    QFETCH(QSize, size);
    QFETCH(QPoint, untouched);

    std::unique_ptr<QWidget> widget(scenario.make());
    widget->resize(size);
    widget->show();
    QVERIFY(QTest::qWaitForWindowExposed(widget.get()));
    QCoreApplication::sendPostedEvents();
    const QImage before = widget->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    PaintRegion painted(widget.get());
    painted.recording = true;
    scenario.change(widget.get());
    QCoreApplication::sendPostedEvents();
    painted.recording = false;
    const QImage after = widget->grab().toImage().convertToFormat(QImage::Format_ARGB32);

    QVERIFY(!painted.region.isEmpty());
    QVERIFY(before != after);
    QVERIFY(!painted.region.contains(untouched));
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y))
                QVERIFY2(painted.region.contains(QPoint(x, y)), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
}

void WidgetsTest::pictures_data()
{
    QTest::addColumn<QIcon>("icon");
    QTest::addColumn<QSize>("size");

    QTest::newRow("dial") << dialPicture() << QSize(24, 22);
    QTest::newRow("stop") << stopPicture() << QSize(20, 20);
    for (const auto &[name, which] : ButtonPictures)
        QTest::newRow(name) << buttonPicture(which) << QSize(20, 20);
}

void WidgetsTest::pictures()
{
    QFETCH(QIcon, icon);
    QFETCH(QSize, size);

    QVERIFY(!icon.isNull());
    QVERIFY(icon.availableSizes().contains(size));
    const QImage image = icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(image.size(), size);
    const int area = size.width() * size.height();
    QVERIFY2(opaquePixels(image) > area / 4, qPrintable(QString::number(opaquePixels(image))));
    QVERIFY(opaquePixels(image) < area); // a shape, not a filled square
}

void WidgetsTest::buttonPicturesDiffer()
{
    QStringList names;
    QList<QImage> images;
    for (const auto &[name, which] : ButtonPictures) {
        names << QString::fromLatin1(name);
        images << buttonPicture(which).pixmap(20, 20).toImage();
    }
    for (int i = 0; i < images.size(); ++i) {
        for (int j = i + 1; j < images.size(); ++j)
            QVERIFY2(images[i] != images[j], qPrintable(names[i] + " " + names[j]));
    }
}

void WidgetsTest::stopPictureIsRedWithWhiteLetters()
{
    const QImage image = stopPicture().pixmap(20, 20).toImage();
    QVERIFY(isRed(image.pixelColor(10, 1)));
    QVERIFY(isRed(image.pixelColor(1, 10)));
    int white = 0;
    for (int x = 4; x < 16; ++x)
        white += image.pixelColor(x, 10).lightness() > 200;
    QVERIFY(white >= 3);
}

void WidgetsTest::panelShowsAllWidgets()
{
    QWidget panel;
    panel.setAutoFillBackground(true);
    QPalette face = panel.palette();
    face.setColor(QPalette::Window, QColor(0x20, 0x24, 0x30));
    panel.setPalette(face);

    auto *dial = new NeedleDial(&panel);
    dial->setGeometry(16, 16, 380, 340);
    dial->setPosition(0.15);
    auto *digits = new DigitGroup(&panel);
    digits->setGeometry(416, 40, 280, 70);
    digits->setValue(1.23456);
    digits->setDecimals(5);
    auto *lamp = new Lamp(&panel);
    lamp->setGeometry(416, 150, 24, 24);
    lamp->setActive(true);
    auto *overload = new StyledLabel(QStringLiteral("ПЕРЕГРУЗКА"), 13, &panel);
    overload->move(450, 155);
    auto *price = new StyledLabel(QStringLiteral("ЦЕНА ДЕЛЕНИЯ: 0,005"), 16, &panel);
    price->move(416, 200);
    price->adjustSize();
    overload->adjustSize();
    auto *dark = new Lamp(&panel);
    dark->setGeometry(416, 250, 24, 24);

    const QImage image = render(panel, {720, 372});
    for (QWidget *w : panel.findChildren<QWidget *>())
        QVERIFY2(markedPixels(image, w->geometry()) > 20, w->metaObject()->className());
    QVERIFY(isRed(image.pixelColor(lamp->geometry().center())));
    QVERIFY(isGrey(image.pixelColor(dark->geometry().center())));

    // Set KALINTOR_WIDGETS_PNG to a file name to look at the panel.
    const QString saveAs = qEnvironmentVariable("KALINTOR_WIDGETS_PNG");
    if (!saveAs.isEmpty())
        QVERIFY(image.save(saveAs));
}

QTEST_MAIN(WidgetsTest)
#include "widgets_test.moc"
