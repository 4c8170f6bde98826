// A recording program in miniature for the kill test: ticks at the interval as the window does,
// appends each sample to the store's journal first and then prints its number (what was "shown").
//   kalintor_journal_kill_child FOLDER INTERVAL_MS
#include "recording/clock.h"
#include "recording/journal.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (app.arguments().size() != 3)
        return 1;
    const int intervalMs = app.arguments()[2].toInt();
    kal::recording::Journal journal(app.arguments()[1]);
    if (!journal.start({QDateTime::currentDateTime(), static_cast<quint32>(intervalMs), QStringLiteral("Сопротивление, Ом:")}))
        return 2;
    kal::recording::SteadyClock clock;
    const std::int64_t startNs = clock.nowNanoseconds();
    quint32 taken = 0;
    QTimer ticks;
    ticks.setTimerType(Qt::PreciseTimer);
    ticks.setInterval(intervalMs);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        journal.append({kal::recording::elapsedDays(startNs, clock.nowNanoseconds()), 1000.0 + taken * 0.125});
        std::printf("%u\n", ++taken);
        std::fflush(stdout);
    });
    ticks.start();
    return app.exec();
}
