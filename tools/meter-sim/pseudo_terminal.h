#pragma once
// PseudoTerminal: the device end of a simulated serial line. The master side is ours; the
// program opens the slave device, or a stable symbolic link to it that survives a reopen.
#include <QByteArray>
#include <QString>

namespace kal::metersim {

class PseudoTerminal {
public:
    PseudoTerminal() = default;
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal &) = delete;
    PseudoTerminal &operator=(const PseudoTerminal &) = delete;

    /// Opens a new pseudo-terminal (closing any previous one) and points the link at it.
    /// The slave stays open on our side too, so the master never reads end-of-file while the
    /// program has the device closed. `raw`: put the slave into raw mode, so nothing is echoed
    /// before the program sets its own line settings.
    bool open(bool raw);
    /// Closes both sides: for the program the device vanishes. The link is left dangling.
    void close();
    bool isOpen() const { return master_ >= 0; }

    /// Makes `path` a symbolic link to the slave, now and after every open.
    bool setLink(const QString &path);
    QString linkPath() const { return link_; }

    int masterFd() const { return master_; }
    int slaveFd() const { return slave_; }
    QString slavePath() const { return slavePath_; }
    /// The link if there is one, else the slave device.
    QString devicePath() const { return link_.isEmpty() ? slavePath_ : link_; }

    /// Writes without blocking; returns the number of bytes the line took (0 when closed or full).
    qsizetype write(const QByteArray &bytes);
    /// Reads what is waiting at the master without blocking.
    QByteArray readAvailable();

private:
    bool pointLink();

    int master_ = -1;
    int slave_ = -1;
    QString slavePath_;
    QString link_;
};

} // namespace kal::metersim
