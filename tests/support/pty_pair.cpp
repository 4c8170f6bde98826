#include "pty_pair.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <poll.h>

namespace kal::test {

namespace {
constexpr int WaitSliceMs = 5;
}

bool PtyPair::open(const QString &linkPath)
{
    if (!linkPath.isEmpty() && !pty_.setLink(linkPath))
        return false;
    return pty_.open(false);
}

bool PtyPair::writeToMaster(const QByteArray &bytes)
{
    QByteArray rest = bytes;
    QDeadlineTimer deadline(5000);
    while (!rest.isEmpty() && isOpen() && !deadline.hasExpired()) {
        rest.remove(0, pty_.write(rest));
        if (rest.isEmpty())
            break;
        // The line is full until the code under test reads, which it does in this thread.
        QCoreApplication::processEvents();
        pollfd writable{pty_.masterFd(), POLLOUT, 0};
        ::poll(&writable, 1, WaitSliceMs);
    }
    return rest.isEmpty();
}

QByteArray PtyPair::readFromMaster(qsizetype count, int timeoutMs)
{
    QByteArray received = pty_.readAvailable();
    QDeadlineTimer deadline(timeoutMs);
    while (received.size() < count && isOpen() && !deadline.hasExpired()) {
        pollfd readable{pty_.masterFd(), POLLIN, 0};
        if (::poll(&readable, 1, static_cast<int>(deadline.remainingTime())) > 0)
            received += pty_.readAvailable();
    }
    return received;
}

std::optional<termios> PtyPair::slaveTermios() const
{
    termios settings{};
    if (!isOpen() || ::tcgetattr(pty_.slaveFd(), &settings) != 0)
        return std::nullopt;
    return settings;
}

bool PtyPair::setSlaveTermios(const termios &settings)
{
    return isOpen() && ::tcsetattr(pty_.slaveFd(), TCSANOW, &settings) == 0;
}

bool PtyPair::setSlaveOutputStopped(bool stopped)
{
    return isOpen() && ::tcflow(pty_.slaveFd(), stopped ? TCOOFF : TCOON) == 0;
}

} // namespace kal::test
