#include "pseudo_terminal.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace kal::metersim {

PseudoTerminal::~PseudoTerminal()
{
    close();
}

bool PseudoTerminal::open(bool raw)
{
    close();
    char name[256] = {};
    if (::openpty(&master_, &slave_, name, nullptr, nullptr) != 0) {
        master_ = slave_ = -1;
        return false;
    }
    slavePath_ = QString::fromLocal8Bit(name);
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    ::fcntl(master_, F_SETFD, FD_CLOEXEC);
    ::fcntl(slave_, F_SETFD, FD_CLOEXEC);
    if (raw) {
        termios settings{};
        ::tcgetattr(slave_, &settings);
        ::cfmakeraw(&settings);
        ::tcsetattr(slave_, TCSANOW, &settings);
    }
    return link_.isEmpty() || pointLink();
}

void PseudoTerminal::close()
{
    if (slave_ >= 0)
        ::close(slave_);
    if (master_ >= 0)
        ::close(master_);
    master_ = slave_ = -1;
}

bool PseudoTerminal::setLink(const QString &path)
{
    link_ = QFileInfo(path).absoluteFilePath();
    return !isOpen() || pointLink();
}

// Re-pointing goes through a new link renamed over the old one, so the path never goes missing.
bool PseudoTerminal::pointLink()
{
    const QString temporary = link_ + QStringLiteral(".new");
    QFile::remove(temporary);
    if (::symlink(QFile::encodeName(slavePath_).constData(), QFile::encodeName(temporary).constData()) != 0)
        return false;
    return ::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(link_).constData()) == 0;
}

qsizetype PseudoTerminal::write(const QByteArray &bytes)
{
    if (master_ < 0 || bytes.isEmpty())
        return 0;
    ssize_t written;
    do {
        written = ::write(master_, bytes.constData(), static_cast<size_t>(bytes.size()));
    } while (written < 0 && errno == EINTR);
    return written < 0 ? 0 : written;
}

QByteArray PseudoTerminal::readAvailable()
{
    QByteArray received;
    if (master_ < 0)
        return received;
    char buffer[4096];
    for (;;) {
        const ssize_t count = ::read(master_, buffer, sizeof buffer);
        if (count > 0) {
            received.append(buffer, count);
            continue;
        }
        if (count < 0 && errno == EINTR)
            continue;
        return received;
    }
}

} // namespace kal::metersim
