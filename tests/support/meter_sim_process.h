#pragma once
// MeterSimProcess: the meter simulator (tools/meter-sim) as a child process of a test.
// The program comes from $KALINTOR_METER_SIM; every received byte is logged to a file of its own.
#include <QByteArray>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace kal::test {

class MeterSimProcess {
public:
    MeterSimProcess();
    /// Quits the simulator, killing it if it does not end.
    ~MeterSimProcess();
    MeterSimProcess(const MeterSimProcess &) = delete;
    MeterSimProcess &operator=(const MeterSimProcess &) = delete;

    /// $KALINTOR_METER_SIM, empty when not set.
    static QString program();

    /// Starts the simulator with `arguments` (its own --log is added) and waits until it has
    /// reported its device. False when it did not start or reported nothing in time.
    bool start(const QStringList &arguments = {}, int timeoutMs = 10000);
    /// The slave device the simulator reported last.
    QString devicePath() const { return devicePath_; }
    /// Waits for the simulator to report a new device (after "reopen").
    bool waitForNewDevice(int timeoutMs = 10000);

    /// Sends one control command (overload, malformed, random N, burst N, silent, resume,
    /// close, reopen, quit).
    bool send(const QString &command);

    /// Every byte the simulator has received from the code under test so far.
    QByteArray receivedBytes() const;
    QString logPath() const;

    /// Waits until the simulator has sent its --count lines.
    bool waitForSendingFinished(int timeoutMs = 30000);
    /// Sends "quit" and waits for the end; true when it ended normally with status 0.
    bool quit(int timeoutMs = 10000);
    /// Its counters ("lines", "valid-lines", "overload-lines", "malformed-lines",
    /// "random-bytes", "bursts", "dropped-bytes") as last printed on stderr.
    QMap<QString, qint64> counters();
    /// All it wrote to stderr so far.
    QString errorOutput();

    QProcess &process() { return process_; }

private:
    bool readDeviceLine(int timeoutMs);
    bool waitForErrorText(const QString &text, int timeoutMs);

    QProcess process_;
    QTemporaryDir directory_;
    QString devicePath_;
    QString errorOutput_;
};

} // namespace kal::test
