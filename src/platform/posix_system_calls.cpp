// The POSIX side of the calls, with Linux's own where POSIX has none (inotify, /sys).
#include "platform/serial_devices.h"
#include "platform/system_calls.h"

#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <poll.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <string>
#include <unistd.h>

namespace kal::platform {

int openFile(const char *path, int flags, int mode)
{
    return ::open(path, flags | O_CLOEXEC, mode);
}

int closeFile(int fd)
{
    return ::close(fd) == 0 ? 0 : errno;
}

long long readAt(int fd, void *buffer, std::size_t size, long long offset)
{
    auto p = static_cast<char *>(buffer);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::pread(fd, p + done, size - done, static_cast<off_t>(offset + static_cast<long long>(done)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    return static_cast<long long>(done);
}

int writeAll(int fd, const void *data, std::size_t size)
{
    auto p = static_cast<const char *>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        if (n == 0)
            return ENOSPC;
        p += n;
        size -= static_cast<std::size_t>(n);
    }
    return 0;
}

int syncData(int fd)
{
    return ::fdatasync(fd) == 0 ? 0 : errno;
}

void syncFolder(const char *folder)
{
    const int fd = ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

int lockExclusively(int fd)
{
    return ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : errno;
}

bool stillNamed(int fd, const char *path)
{
    struct stat opened {};
    struct stat named {};
    return ::fstat(fd, &opened) == 0 && ::stat(path, &named) == 0 && opened.st_ino == named.st_ino
           && opened.st_dev == named.st_dev && opened.st_nlink > 0;
}

int replaceFile(const char *from, const char *to)
{
    return ::rename(from, to) == 0 ? 0 : errno;
}

int removeFile(const char *path)
{
    return ::unlink(path) == 0 ? 0 : errno;
}

namespace {

FileFacts factsOf(const struct stat &status)
{
    FileFacts facts;
    facts.folder = S_ISDIR(status.st_mode);
    facts.permissions = static_cast<int>(status.st_mode & 07777);
    facts.size = static_cast<long long>(status.st_size);
    return facts;
}

} // namespace

int describeFile(const char *path, FileFacts &facts)
{
    struct stat status {};
    if (::stat(path, &status) != 0)
        return errno;
    facts = factsOf(status);
    facts.writeProtected = ::access(path, W_OK) != 0 || (status.st_mode & 0222) == 0;
    return 0;
}

int describeOpenFile(int fd, FileFacts &facts)
{
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        return errno;
    facts = factsOf(status);
    return 0;
}

QByteArray replacedPath(const char *target)
{
    char *real = ::realpath(target, nullptr);
    if (!real)
        return target;
    const QByteArray path(real);
    std::free(real);
    return path;
}

int keepPermissions(int fd, int permissions)
{
    return ::fchmod(fd, static_cast<mode_t>(permissions)) == 0 ? 0 : errno;
}

void *reservePages(std::size_t bytes)
{
    void *p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (p == MAP_FAILED)
        throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
    // A first write to a page is a fault, and in a virtual machine a slow one: filling 1.6 GB
    // in 4 KiB pages took seconds here, in 2 MiB pages a tenth of that. Only a hint: where huge
    // pages are off, the pages work as before.
    ::madvise(p, bytes, MADV_HUGEPAGE);
#endif
    return p;
}

void releasePages(void *pages, std::size_t bytes)
{
    ::munmap(pages, bytes);
}

long long processId()
{
    return ::getpid();
}

void nameThisThread(const char *name)
{
    pthread_setname_np(pthread_self(), name);
}

// Here the environment is the user's setting.
QString systemLocaleSetting()
{
    return {};
}

namespace {

int signalPipe[2] = {-1, -1};
volatile std::sig_atomic_t signalWriteEnd = -1;
struct sigaction previousInt {};
struct sigaction previousTerm {};

extern "C" void noteSignal(int signalNumber)
{
    const int savedErrno = errno;
    const auto byte = static_cast<unsigned char>(signalNumber);
    [[maybe_unused]] const ssize_t n = ::write(signalWriteEnd, &byte, 1);
    errno = savedErrno;
}

} // namespace

int routeTerminationSignals()
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, signalPipe) != 0) {
        signalPipe[0] = signalPipe[1] = -1;
        return -1;
    }
    signalWriteEnd = signalPipe[0];
    struct sigaction action {};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGINT, &action, &previousInt);
    ::sigaction(SIGTERM, &action, &previousTerm);
    return signalPipe[1];
}

int takeTerminationSignal()
{
    unsigned char byte = 0;
    return signalPipe[1] >= 0 && ::read(signalPipe[1], &byte, 1) == 1 ? byte : 0;
}

void restoreTerminationSignals()
{
    if (signalPipe[0] < 0)
        return;
    ::sigaction(SIGINT, &previousInt, nullptr);
    ::sigaction(SIGTERM, &previousTerm, nullptr);
    signalWriteEnd = -1;
    ::close(signalPipe[0]);
    ::close(signalPipe[1]);
    signalPipe[0] = signalPipe[1] = -1;
}

void ignoreBrokenPipe()
{
    ::signal(SIGPIPE, SIG_IGN);
}

void blockBrokenPipeOnThisThread()
{
    sigset_t brokenPipe;
    sigemptyset(&brokenPipe);
    sigaddset(&brokenPipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &brokenPipe, nullptr);
}

void useStartingConsole() {}

// Serial devices are files below /dev.

QString portDevice(int number)
{
    const QString chosen = qEnvironmentVariable(qPrintable(QStringLiteral("KALINTOR_COM%1").arg(number)));
    return chosen.isEmpty() ? QStringLiteral("/dev/ttyS%1").arg(number - 1) : chosen;
}

bool portsHaveComNames()
{
    return false;
}

QString typedDevice(const QString &text)
{
    return text.startsWith(QLatin1Char('/')) && text.size() > 1 ? text : QString();
}

bool beginsTypedDevice(const QString &text)
{
    return text.startsWith(QLatin1Char('/'));
}

// QSerialPort reports a busy device and a refused one alike; the effective ids tell them apart.
bool deviceRefused(const QString &device)
{
    const QByteArray path = QFile::encodeName(device);
    return !path.isEmpty() && ::faccessat(AT_FDCWD, path.constData(), R_OK | W_OK, AT_EACCESS) != 0 && errno == EACCES;
}

int probeDevice(const QString &device)
{
    const int fd = openFile(QFile::encodeName(device).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return errno;
    const int error = lockExclusively(fd);
    closeFile(fd);
    return error;
}

bool lockDeviceExclusively(long long handle)
{
    return lockExclusively(static_cast<int>(handle)) == 0;
}

bool deviceHungUp(long long handle)
{
    pollfd probe{static_cast<int>(handle), POLLIN, 0};
    if (::poll(&probe, 1, 0) <= 0)
        return false;
    return (probe.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

bool receivedBytesAnnounced()
{
    return true;
}

bool listsTerminal(const char *name)
{
    const std::string entry = std::string("/sys/class/tty/") + name;
    struct stat status {};
    return ::lstat(entry.c_str(), &status) == 0;
}

// inotify on the folder that holds the device's name: a node that udev makes (and then gives its
// group), a link renamed into place, a pseudo-terminal's link that a simulator points again. Where
// the folder itself is gone (/dev/serial/by-id goes with the last adapter), the nearest folder above
// it is watched for the way back down. A link's target is not watched: a link left dangling would
// open whatever device next takes the old name (another program's pseudo-terminal), at once.
struct DeviceReturnWatch::Watch {
    std::function<void()> mayBeBack;
    QString path;
    int fd = -1;
    std::unique_ptr<QSocketNotifier> notifier;
    int folder = -1;    ///< the watch descriptor of the folder watched
    QByteArray awaited; ///< the entry in it on the way to the device

    ~Watch()
    {
        notifier.reset();
        if (fd >= 0)
            ::close(fd);
    }

    void arm()
    {
        // The nearest folder on the way to the path that is there ("/" always is).
        QFileInfo entry(path);
        while (!QFileInfo(entry.absolutePath()).isDir())
            entry.setFile(entry.absolutePath());
        // A folder watched already keeps its descriptor; one left behind is let go.
        const int descriptor =
            ::inotify_add_watch(fd, QFile::encodeName(entry.absolutePath()).constData(),
                                IN_CREATE | IN_MOVED_TO | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR);
        if (folder >= 0 && folder != descriptor)
            ::inotify_rm_watch(fd, folder);
        folder = descriptor;
        awaited = QFile::encodeName(entry.fileName());
    }

    void takeEvents()
    {
        bool folderChanged = false;
        bool entryCame = false;
        alignas(inotify_event) char buffer[sizeof(inotify_event) + NAME_MAX + 1];
        ssize_t n;
        while ((n = ::read(fd, buffer, sizeof buffer)) > 0) {
            for (const char *p = buffer; p < buffer + n;) {
                const auto *event = reinterpret_cast<const inotify_event *>(p);
                p += sizeof(inotify_event) + event->len;
                folderChanged =
                    folderChanged || (event->mask & IN_Q_OVERFLOW) != 0
                    || (event->wd == folder && (event->mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED)));
                entryCame = entryCame || (event->wd == folder && event->len > 0 && awaited == event->name);
            }
        }
        if (!folderChanged && !entryCame)
            return;
        // A folder on the way that came or went moves the watch, and the device may be back
        // already: made in the new folder before the watch got there.
        arm();
        const std::function<void()> call = mayBeBack; // the call may end this watch
        call();
    }
};

DeviceReturnWatch::DeviceReturnWatch(const QString &device, std::function<void()> mayBeBack)
    : watch_(std::make_unique<Watch>())
{
    watch_->mayBeBack = std::move(mayBeBack);
    watch_->path = QFileInfo(device).absoluteFilePath();
    watch_->fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (watch_->fd < 0)
        return; // no news then: the owner's timer still looks
    Watch *watch = watch_.get();
    watch_->notifier = std::make_unique<QSocketNotifier>(watch_->fd, QSocketNotifier::Read);
    QObject::connect(watch_->notifier.get(), &QSocketNotifier::activated, watch_->notifier.get(),
                     [watch] { watch->takeEvents(); });
    watch_->arm();
}

DeviceReturnWatch::~DeviceReturnWatch() = default;

} // namespace kal::platform
