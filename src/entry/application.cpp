#include "entry/application.h"
#include "entry/texts_context.h"

#include "cli/command_line.h"
#include "cli/headless_recorder.h"
#include "cli/signal_watch.h"
#include "journal/journal.h"
#include "settings/profile.h"
#include "settings/settings_store.h"
#ifdef KALINTOR_SIGROK
#include "sigrok/drivers.h"
#endif
#include "sources/meter_choice.h"
#include "sources/unit_meter.h"
#include "store/clock.h"
#include "web/web_address.h"
#include "window/dialogs.h"
#include "window/main_window.h"
#include "window/translations.h"

#include <QApplication>
#include <QInputDialog>
#include <QTimer>

#include <QCoreApplication>
#include <cstdio>

namespace kal::entry {

namespace {

// The texts here are translated under the context "kal::cli::Application", the one the translation files
// hold them under.

QStringList argumentList(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// «--profile» without a name: the profiles known so far to pick from, or a new name. Empty when cancelled.
QString askProfile(window::Dialogs &dialogs)
{
    bool chosen = false;
    const QString name = QInputDialog::getItem(nullptr, Texts::tr("КАЛИНТОР"), Texts::tr("Профиль:"),
                                               settings::knownProfiles(), 0, true, &chosen)
                             .trimmed();
    if (!chosen || name.isEmpty())
        return {};
    if (const QString fault = settings::profileNameError(name); !fault.isEmpty()) {
        dialogs.message(nullptr, fault);
        return {};
    }
    return name;
}

int checkMeterNames(const cli::CommandLine &commandLine);

int runWindow(int argc, char *argv[], const cli::CommandLine &commandLine)
{
    QApplication application(argc, argv);
    // The name the data folders are made of: the same in every language, or a language change would lose
    // the journal.
    QApplication::setApplicationName(QStringLiteral("КАЛИНТОР"));
    // The profile is not known before its question: that question speaks the main window's language.
    window::installLanguage(text::startLanguage(settings::loadSettings().language));
    if (const int code = checkMeterNames(commandLine); code >= 0)
        return code;
    window::QtDialogs dialogs;
    const QString profile = commandLine.askProfile ? askProfile(dialogs) : commandLine.profile;
    if (commandLine.askProfile && profile.isEmpty())
        return 0;
    // One window a profile: a second would write the same settings and journal.
    settings::ProfileLock lock(profile);
    if (!profile.isEmpty() && !lock.acquire()) {
        dialogs.message(nullptr, Texts::tr("Профиль «%1» уже открыт в другом окне.").arg(profile));
        return cli::BadArgumentsExitCode;
    }
    store::SteadyClock clock;
    window::StartOptions options;
    options.port = commandLine.port;
    options.profile = profile;
    options.settings = settings::loadSettings(profile);
    if (!profile.isEmpty())
        window::installLanguage(text::startLanguage(options.settings.language));
    options.scpiAddress = commandLine.scpiListen;
    // --web names the page's address for this run; its port takes the place of the stored one.
    if (QString fault; const auto web = web::parseWebAddress(commandLine.web, &fault)) {
        options.webAddress = web->address;
        options.webKey = commandLine.webKey;
        options.settings.webPort = web->port;
    }
    if (commandLine.scpiPort != 0)
        options.settings.scpiPort = commandLine.scpiPort;
    if (!commandLine.mqtt.isEmpty())
        options.settings.mqtt = commandLine.mqtt;
    // A meter named on the command line is read in place of the remembered one, as a port is.
    if (!commandLine.meter.isEmpty()) {
        options.settings.meter = commandLine.meter;
        options.settings.lineSettings = commandLine.lineSettings;
    }
    options.rememberSettings = true;
    options.journalFolder = settings::profileJournalFolder(journal::Journal::defaultFolder(), profile);
    // Watched before the window opens its meter: a SIGTERM that comes while it is being built then waits
    // for the event loop, which ends the session as at any other time, instead of killing the program.
    // The watch is made first so that it is destroyed last.
    cli::SignalWatch endSignals;
    window::MainWindow window(dialogs, clock, store::SampleStore::DefaultCapacity, options);
    QObject::connect(&endSignals, &cli::SignalWatch::received, &window, &window::MainWindow::endSession);
    window.show();
    QTimer::singleShot(0, &window, &window::MainWindow::recoverLeftoverJournals);
    if (!commandLine.file.isEmpty())
        QTimer::singleShot(0, &window, [&] { window.loadRecordingFrom(commandLine.file); });
    return QApplication::exec();
}

// Every driver name as --meter takes it, with the vendor and model it reads.
int listMeters()
{
#ifdef KALINTOR_SIGROK
    for (const sigrok::DriverInfo &driver : sigrok::multimeterDrivers())
        std::printf("%-28s %s\n", driver.name.toUtf8().constData(), driver.longName.toUtf8().constData());
#endif
    std::printf("%-28s %s\n", sources::UnitMeterDriver.toUtf8().constData(),
                sources::UnitMeterTitle.toUtf8().constData());
    return 0;
}

// A driver libsigrok does not have is a bad argument, said before anything opens: each meter named,
// not only the first, or an unknown one would be read as our own meter.
int checkMeterNames(const cli::CommandLine &commandLine)
{
    QStringList drivers{commandLine.meter};
    for (const recorder::MeterSetup &meter : commandLine.recording.meters)
        drivers << meter.meter;
    drivers.removeAll(QString());
    if (drivers.isEmpty())
        return -1;
    const QVector<sources::MeterChoice> choices = sources::meterChoices();
    for (const QString &driver : std::as_const(drivers)) {
        if (sources::meterChoice(choices, driver).driver == driver)
            continue;
        const QString fault =
            Texts::tr("kalintor: неизвестный прибор «%1»; список приборов: kalintor --list-meters").arg(driver);
        std::fprintf(stderr, "%s\n", fault.toUtf8().constData());
        return cli::BadArgumentsExitCode;
    }
    return -1;
}

} // namespace

int runApplication(int argc, char *argv[])
{
    const QStringList arguments = argumentList(argc, argv);
    cli::CommandLine commandLine = cli::parseCommandLine(arguments);
    if (commandLine.action == cli::CommandAction::RunWindow)
        return runWindow(argc, argv, commandLine);
    // Without a window the language comes from KALINTOR_LANG or the system, never from a window's stored
    // choice; the command line is read again once it is installed, so that its messages speak it too.
    QCoreApplication application(argc, argv);
    window::installLanguage(text::startLanguage({}));
    commandLine = cli::parseCommandLine(arguments);
    if (const int code = cli::reportToConsole(commandLine); code >= 0)
        return code;
    if (commandLine.action == cli::CommandAction::ListMeters)
        return listMeters();
    if (const int code = checkMeterNames(commandLine); code >= 0)
        return code;
    return cli::runHeadlessRecording(commandLine.recording);
}

} // namespace kal::entry
