#pragma once
// The event loop run for a fixed wall time: what a meter does meanwhile is what a pass measures.
#include <QEventLoop>
#include <QTimer>

namespace kal::bench {

inline void runEventsFor(int milliseconds)
{
    QEventLoop loop;
    // A coarse timer may end 5 % early or late; the pass is meant to be the same length every time.
    QTimer::singleShot(milliseconds, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace kal::bench
