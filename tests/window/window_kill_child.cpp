// The real main window recording, offscreen, for the kill test: the reading moves on after each
// sample, and each sample's number is printed once the header shows it.
//   kalintor_window_kill_child JOURNAL_FOLDER INTERVAL_MS
#include "meter/live_reading.h"
#include "scripted_dialogs.h"
#include "store/clock.h"
#include "support/window_controls.h"
#include "window/main_window.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <cstdio>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("KALINTOR_COM1", "/nonexistent/kalintor-kill-test-device");
    QApplication application(argc, argv);
    if (application.arguments().size() != 3)
        return 1;
    kal::test::ScriptedDialogs dialogs;
    kal::store::SteadyClock clock;
    kal::window::StartOptions options;
    options.journalFolder = application.arguments()[1];
    kal::window::MainWindow window(dialogs, clock, 100'000, options);
    kal::test::control<QLineEdit>(window, "Edit3")->setText(application.arguments()[2]);
    window.show();
    window.liveReading().setCurrentValue(1000.0);
    auto *count = kal::test::control<QLabel>(window, "Label16");
    QObject::connect(kal::test::control<QTimer>(window, "Timer1"), &QTimer::timeout, [&] {
        const quint32 shown = window.samples().count();
        if (count->text() != QString::number(shown))
            return;
        window.liveReading().setCurrentValue(1000.0 + shown * 0.125);
        std::printf("%u\n", shown);
        std::fflush(stdout);
    });
    kal::test::control<QPushButton>(window, "BitBtn6")->click();
    return QApplication::exec();
}
