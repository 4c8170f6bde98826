// The UT61E+ in the real window, offscreen, with the simulated meter behind a cable (the hidapi
// shim preloaded): picked in «Прибор», its readings in the header, its own buttons in place of the
// function buttons, «Удерж.» pressed, a recording taken and saved; our own meter's buttons back
// when it is picked again.
#include "../window/scripted_dialogs.h"
#include "store/clock.h"
#include "support/meter_sim_process.h"
#include "support/window_controls.h"
#include "window/main_window.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace kal;

namespace {

constexpr int WaitMs = 10000;

using test::pickMeter;
using test::shownText;

} // namespace

class UnitWindowTest : public QObject {
    Q_OBJECT
private:
    test::ScriptedDialogs dialogs;
    store::ManualClock clock;
    QTemporaryDir directory_;

private slots:
    void initTestCase()
    {
        if (test::MeterSimProcess::program().isEmpty())
            QSKIP("KALINTOR_METER_SIM is not set");
        QVERIFY(directory_.isValid());
        qputenv("XDG_CONFIG_HOME", directory_.filePath(QStringLiteral("config")).toLocal8Bit());
        qputenv("XDG_DATA_HOME", directory_.filePath(QStringLiteral("data")).toLocal8Bit());
        qputenv("KALINTOR_COM1", "/nonexistent/kalintor-test-device");
        qputenv("KALINTOR_HID_SIM_DEVICE", directory_.filePath(QStringLiteral("meter")).toLocal8Bit());
        qunsetenv("KALINTOR_HID_SIM_LOG");
    }

    void pickedReadHeldRecordedAndSaved()
    {
        test::MeterSimProcess sim;
        QVERIFY(sim.start({"--protocol", "ut61eplus", "--link", directory_.filePath(QStringLiteral("meter"))}));
        QVERIFY(sim.send("show dcv 1 12.345"));

        window::MainWindow form(dialogs, clock);
        auto *ownMode = test::control<QPushButton>(form, "Button8");
        pickMeter(form, QStringLiteral("UNI-T UT61E+ (USB)"));
        QTRY_COMPARE_WITH_TIMEOUT(shownText(form, "Label8"), QStringLiteral("Постоянное напряжение, В:"), WaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(shownText(form, "Label4"), QStringLiteral("12,345"), WaitMs);
        // The meter's own name for its model is the heading's tooltip.
        QTRY_COMPARE_WITH_TIMEOUT(test::control<QLabel>(form, "Label8")->toolTip(), QStringLiteral("UT61E+"), WaitMs);
        QCOMPARE(shownText(form, "LabelModes"), QStringLiteral("АВТО"));

        // The meter's own buttons stand where the function buttons were.
        QVERIFY(ownMode->isHidden());
        auto *hold = test::control<QPushButton>(form, "unitHoldButton");
        QCOMPARE(hold->text(), QStringLiteral("Удерж."));
        QVERIFY(!hold->isHidden() && hold->isEnabled());
        for (const char *name : {"unitRelativeButton", "unitRangeButton", "unitAutoButton", "unitMinMaxButton",
                                 "unitSelectButton", "unitBacklightButton"})
            QVERIFY2(!test::control<QPushButton>(form, name)->isHidden(), name);
        hold->click();
        QTRY_COMPARE_WITH_TIMEOUT(shownText(form, "LabelModes"), QStringLiteral("АВТО УДЕРЖ"), WaitMs);

        QVERIFY(sim.send("show dcv 1 -1.250"));
        QTRY_COMPARE_WITH_TIMEOUT(shownText(form, "Label4"), QStringLiteral("-1,250"), WaitMs);
        test::control<QPushButton>(form, "BitBtn6")->click();
        for (int i = 0; i < 3; ++i) {
            clock.advanceMilliseconds(100);
            form.takeSample();
        }
        test::control<QPushButton>(form, "BitBtn6")->click();
        QCOMPARE(form.samples().count(), 3u);
        for (quint32 i = 1; i <= 3; ++i)
            QCOMPARE(form.samples().at(i).value, -1.25);

        const QString file = directory_.filePath(QStringLiteral("held.mmt"));
        dialogs.fileNames = {file, file};
        test::control<QPushButton>(form, "BitBtn4")->click();
        QVERIFY2(dialogs.errors.isEmpty(), qPrintable(dialogs.errors.join(QLatin1Char('\n'))));
        QVERIFY(QFile::exists(file));

        // Our own meter again: its buttons are back, the meter's are gone.
        pickMeter(form, test::control<QComboBox>(form, "ComboBoxMeter")->itemText(0));
        QVERIFY(!ownMode->isHidden());
        QVERIFY(!form.findChild<QPushButton *>(QStringLiteral("unitHoldButton")));
    }
};

QTEST_MAIN(UnitWindowTest)
#include "unit_window_test.moc"
