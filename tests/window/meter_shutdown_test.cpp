// The program itself, offscreen, ended by SIGTERM while a serial meter's driver scans a port that
// stays quiet: the scan cannot be interrupted, yet the program ends cleanly, soon, and saves its
// settings on the way.
#include "support/pty_pair.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

namespace {

// True once process `pid` holds `device` open: the driver's scan has begun.
bool holdsOpen(qint64 pid, const QString &device)
{
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    for (const QFileInfo &fd : fds.entryInfoList(QDir::System | QDir::NoDotAndDotDot)) {
        if (fd.symLinkTarget() == device)
            return true;
    }
    return false;
}

} // namespace

class MeterShutdownTest : public QObject {
    Q_OBJECT
private slots:
    void sigtermInTheMiddleOfAScan()
    {
        kal::test::PtyPair pty;
        QVERIFY(pty.open());
        QTemporaryDir home;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(KALINTOR_PTY_SHIM));
        // In a sanitizer build the preloaded shim comes before the sanitizer's runtime, which it
        // would take for a broken link order.
        const QString sanitizer = environment.value(QStringLiteral("ASAN_OPTIONS"));
        environment.insert(QStringLiteral("ASAN_OPTIONS"),
                           (sanitizer.isEmpty() ? QString() : sanitizer + QLatin1Char(':'))
                               + QStringLiteral("verify_asan_link_order=0"));
        // A scan that finds no meter loses what libsigrok 0.5.2 made for it: known, and not ours.
        environment.insert(QStringLiteral("LSAN_OPTIONS"),
                           QStringLiteral("suppressions=" KALINTOR_LSAN_SUPPRESSIONS ":fast_unwind_on_malloc=0"));
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(KALINTOR_PROGRAM),
                      {QStringLiteral("--meter"), QStringLiteral("voltcraft-vc820-ser"), QStringLiteral("--port"),
                       pty.slavePath(), QStringLiteral("--serial-settings"), QStringLiteral("2400/8n1")});
        QVERIFY(program.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(holdsOpen(program.processId(), pty.slavePath()), 20000);
        ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
        QVERIFY(program.waitForFinished(15000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QFile settings(home.filePath(QStringLiteral("config/kalintor/kalintor.ini")));
        QVERIFY(settings.open(QIODevice::ReadOnly));
        QVERIFY(settings.readAll().contains("meter=voltcraft-vc820-ser"));
    }
};

QTEST_GUILESS_MAIN(MeterShutdownTest)
#include "meter_shutdown_test.moc"
