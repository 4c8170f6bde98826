#include "link/tty_guard.h"

#ifdef Q_OS_UNIX
#include <poll.h>
#include <sys/file.h>
#endif

namespace kal::link {

#ifdef Q_OS_UNIX

bool lockDeviceExclusively(qintptr handle)
{
    return ::flock(static_cast<int>(handle), LOCK_EX | LOCK_NB) == 0;
}

bool deviceHungUp(qintptr handle)
{
    pollfd probe{static_cast<int>(handle), POLLIN, 0};
    if (::poll(&probe, 1, 0) <= 0)
        return false;
    return (probe.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

#else

// Windows opens devices without sharing and reports removal through read errors.
bool lockDeviceExclusively(qintptr)
{
    return true;
}
bool deviceHungUp(qintptr)
{
    return false;
}

#endif

} // namespace kal::link
