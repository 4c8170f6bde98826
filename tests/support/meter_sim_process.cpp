#include "meter_sim_process.h"

#include <QDeadlineTimer>
#include <QFile>

namespace kal::test {

MeterSimProcess::MeterSimProcess() = default;

MeterSimProcess::~MeterSimProcess()
{
    if (process_.state() == QProcess::NotRunning)
        return;
    if (!quit()) {
        process_.kill();
        process_.waitForFinished();
    }
}

QString MeterSimProcess::program()
{
    return qEnvironmentVariable("KALINTOR_METER_SIM");
}

bool MeterSimProcess::start(const QStringList &arguments, int timeoutMs)
{
    if (program().isEmpty() || !directory_.isValid())
        return false;
    process_.start(program(), arguments + QStringList{QStringLiteral("--log"), logPath()});
    return process_.waitForStarted(timeoutMs) && readDeviceLine(timeoutMs);
}

bool MeterSimProcess::waitForNewDevice(int timeoutMs)
{
    return readDeviceLine(timeoutMs);
}

bool MeterSimProcess::readDeviceLine(int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!process_.canReadLine()) {
        if (deadline.hasExpired() || process_.state() != QProcess::Running)
            return false;
        process_.waitForReadyRead(static_cast<int>(deadline.remainingTime()));
    }
    devicePath_ = QString::fromLocal8Bit(process_.readLine()).trimmed();
    return !devicePath_.isEmpty();
}

bool MeterSimProcess::send(const QString &command)
{
    const QByteArray line = command.toLocal8Bit() + '\n';
    return process_.state() == QProcess::Running && process_.write(line) == line.size()
           && process_.waitForBytesWritten(5000);
}

QByteArray MeterSimProcess::receivedBytes() const
{
    QFile log(logPath());
    return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
}

QString MeterSimProcess::logPath() const
{
    return directory_.filePath(QStringLiteral("received.log"));
}

bool MeterSimProcess::waitForSendingFinished(int timeoutMs)
{
    return waitForErrorText(QStringLiteral("finished\n"), timeoutMs);
}

bool MeterSimProcess::waitForErrorText(const QString &text, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!errorOutput().contains(text)) {
        if (deadline.hasExpired() || process_.state() != QProcess::Running)
            return false;
        // The device lines come on stdout; here only stderr matters.
        process_.setReadChannel(QProcess::StandardError);
        process_.waitForReadyRead(static_cast<int>(deadline.remainingTime()));
        process_.setReadChannel(QProcess::StandardOutput);
    }
    return true;
}

bool MeterSimProcess::quit(int timeoutMs)
{
    if (process_.state() == QProcess::NotRunning)
        return process_.exitStatus() == QProcess::NormalExit && process_.exitCode() == 0;
    send(QStringLiteral("quit"));
    return process_.waitForFinished(timeoutMs) && process_.exitStatus() == QProcess::NormalExit
           && process_.exitCode() == 0;
}

QMap<QString, qint64> MeterSimProcess::counters()
{
    QMap<QString, qint64> counters;
    const QStringList lines = errorOutput().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &line : lines) {
        const QStringList words = line.split(QLatin1Char(' '));
        bool ok = false;
        const qint64 value = words.size() == 2 ? words[1].toLongLong(&ok) : 0;
        if (ok)
            counters.insert(words[0], value);
    }
    return counters;
}

QString MeterSimProcess::errorOutput()
{
    errorOutput_ += QString::fromLocal8Bit(process_.readAllStandardError());
    return errorOutput_;
}

} // namespace kal::test
