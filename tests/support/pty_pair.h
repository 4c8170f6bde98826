#pragma once
// PtyPair: a pseudo-terminal standing in for a serial port. The test speaks on the master side
// as the meter would; the code under test opens the slave device, or a stable symbolic link to
// it that can be re-pointed when the device comes back.
#include "pseudo_terminal.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <termios.h>

namespace kal::test {

class PtyPair {
public:
    /// Opens a pseudo-terminal with the slave's default (cooked) line settings; with a link
    /// path, that symbolic link points at the slave (and at every later reopen).
    bool open(const QString &linkPath = {});

    bool isOpen() const { return pty_.isOpen(); }
    int masterFd() const { return pty_.masterFd(); }
    QString slavePath() const { return pty_.slavePath(); }
    QString linkPath() const { return pty_.linkPath(); }
    /// What the code under test should open: the link if there is one, else the slave.
    QString devicePath() const { return pty_.devicePath(); }

    /// The device vanishes: both sides close, the slave's users see a hang-up.
    void closeMaster() { pty_.close(); }
    /// The device comes back as a new pseudo-terminal; the link is re-pointed to it.
    bool reopen() { return pty_.open(false); }

    /// Writes all of `bytes` to the master (what the code under test then receives). While
    /// the line is full it runs this thread's events, so that a reader here can empty it.
    bool writeToMaster(const QByteArray &bytes);
    /// Waits until `count` bytes have come from the code under test or `timeoutMs` has passed;
    /// returns what came (possibly more than `count` if it was already waiting).
    QByteArray readFromMaster(qsizetype count, int timeoutMs);
    /// What is waiting at the master now, without waiting.
    QByteArray readAvailable() { return pty_.readAvailable(); }

    /// The slave's line settings, as the code under test left them.
    std::optional<termios> slaveTermios() const;
    bool setSlaveTermios(const termios &settings);
    /// Stops (or restarts) the slave's output, so that writes to it are not accepted.
    bool setSlaveOutputStopped(bool stopped);

private:
    metersim::PseudoTerminal pty_;
};

} // namespace kal::test
