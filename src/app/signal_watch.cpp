/*
 * Turns SIGINT and SIGTERM into a Qt signal: the handler writes the signal number as one byte into
 * one end of a local socket pair, and a notifier on the other end wakes the event loop, which
 * reads the bytes and emits received for each. The old handlers are kept and restored on
 * destruction.
 */
#include "app/signal_watch.h"

#include <QSocketNotifier>

#include <cerrno>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kal::app {
namespace {

volatile std::sig_atomic_t writeEnd = -1;

extern "C" void noteSignal(int signalNumber)
{
    // The write may change errno while interrupted code is using it, so it is put back.
    const int savedErrno = errno;
    const auto byte = static_cast<unsigned char>(signalNumber);
    [[maybe_unused]] const ssize_t n = ::write(writeEnd, &byte, 1);
    errno = savedErrno;
}

} // namespace

SignalWatch::SignalWatch(QObject *parent) : QObject(parent)
{
    // Without the pair (no descriptors left) the signals keep their old handling.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, fds_) != 0) {
        fds_[0] = fds_[1] = -1;
        return;
    }
    writeEnd = fds_[0];
    notifier_ = std::make_unique<QSocketNotifier>(fds_[1], QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &SignalWatch::drain);

    struct sigaction action {};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGINT, &action, &previousInt_);
    ::sigaction(SIGTERM, &action, &previousTerm_);
}

SignalWatch::~SignalWatch()
{
    if (fds_[0] < 0)
        return;
    ::sigaction(SIGINT, &previousInt_, nullptr);
    ::sigaction(SIGTERM, &previousTerm_, nullptr);
    // Cleared after the old handlers are back, so no late handler writes to a descriptor being
    // closed.
    writeEnd = -1;
    notifier_.reset();
    ::close(fds_[0]);
    ::close(fds_[1]);
}

void SignalWatch::drain()
{
    unsigned char byte = 0;
    // The read end is non-blocking, so the loop ends once every queued byte is taken.
    while (::read(fds_[1], &byte, 1) == 1)
        emit received(byte);
}

} // namespace kal::app
