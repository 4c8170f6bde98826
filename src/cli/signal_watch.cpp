#include "cli/signal_watch.h"

#include "platform/system_calls.h"

#include <QSocketNotifier>

namespace kal::cli {

SignalWatch::SignalWatch(QObject *parent) : QObject(parent)
{
    // Without the pipe (no descriptors left) the signals keep their old handling.
    const int readEnd = platform::routeTerminationSignals();
    if (readEnd < 0)
        return;
    notifier_ = std::make_unique<QSocketNotifier>(readEnd, QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &SignalWatch::drain);
}

SignalWatch::~SignalWatch()
{
    if (!notifier_)
        return;
    notifier_.reset();
    platform::restoreTerminationSignals();
}

void SignalWatch::drain()
{
    while (const int signalNumber = platform::takeTerminationSignal())
        emit received(signalNumber);
}

} // namespace kal::cli
