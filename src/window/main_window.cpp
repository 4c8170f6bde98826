// The main window: building the parts, wiring them, and shutting down.
#include "window/main_window.h"

#include "window/retranslate.h"
#include "window/translations.h"

#include "journal/journal.h"
#include "journal/leftover_journal.h"
#include "mqtt/mqtt_publisher.h"
#include "ports/port_discovery.h"
#include "ports/port_entries.h"
#include "scpi/live_feed.h"
#include "session/recording_session.h"
#include "settings/profile.h"
#include "sources/meter_choice.h"
#include "sources/meter_source.h"
#include "text/user_error.h"
#include "together/start_together.h"
#include "window/about_box.h"
#include "window/dialogs.h"
#include "window/pages/button_bar.h"
#include "window/pages/chart_page.h"
#include "window/pages/header_band.h"
#include "window/pages/instrument_page.h"
#include "window/pages/limits_page.h"
#include "window/pages/settings_page.h"
#include "window/pages/table_page.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPrinter>
#include <QProcess>
#include <QScopedValueRollback>
#include <QScreen>
#include <QSysInfo>
#include <QTabWidget>
#include <QTimer>

namespace kal::window {

MainWindow::MainWindow(Dialogs &dialogs, store::Clock &clock, std::uint32_t storeCapacity, const StartOptions &options,
                       QWidget *parent)
    : QWidget(parent), dialogs_(dialogs), clock_(clock), guard_(dialogs, this),
      samples_(std::make_unique<store::SampleStore>(storeCapacity)), discovery_(options.discovery),
      rememberSettings_(options.rememberSettings), openedPort_(options.settings.port),
      journalFolder_(options.journalFolder)
{
    if (!discovery_) {
        ownDiscovery_ = std::make_unique<ports::SystemPortDiscovery>();
        discovery_ = ownDiscovery_.get();
    }
    setObjectName(QStringLiteral("Form1"));
    new LanguageFollower(this);
    setWindowTitle(options.profile.isEmpty()
                       ? QCoreApplication::translate("kal::window::MainWindow", "КАЛИНТОР")
                       : QCoreApplication::translate("kal::window::MainWindow", "КАЛИНТОР — %1").arg(options.profile));
    setFixedSize(901, 647);
    QFont base = font();
    base.setPixelSize(11);
    setFont(base);

    header_ = new HeaderBand(this);
    buildPages();
    buttons_ = new ButtonBar(this);

    session_ = new session::RecordingSession(clock_, this);
    session_->sampleTimer().setObjectName(QStringLiteral("Timer1"));
    session_->setInterval(settings_->interval());
    silenceTimer_ = new QTimer(this);
    silenceTimer_->setObjectName(QStringLiteral("Timer2"));
    silenceTimer_->setInterval(1000);
    if (!journalFolder_.isEmpty()) {
        journal_ = std::make_unique<journal::Journal>(journalFolder_);
        // The recording goes on in memory; one message says the journal has stopped.
        connect(journal_.get(), &journal::Journal::failed, this,
                [this](const QString &text) { dialogs_.message(this, text); });
    }
    feed_ = new scpi::LiveFeed(this);
    together_ = new together::StartTogether(
        options.togetherName.isEmpty() ? together::StartTogether::defaultServerName() : options.togetherName, this);
    limits_ = options.settings.limits;
    scpiAddress_ = options.scpiAddress;
    profile_ = options.profile;
    brokerName_ = profile_.isEmpty() ? QSysInfo::machineHostName() : profile_;
    settings_->setProfiles(profile_, settings::knownProfiles());
    meters_ = sources::meterChoices();
    QStringList titles;
    for (const sources::MeterChoice &choice : std::as_const(meters_))
        titles << choice.title;
    settings_->setMeterTitles(titles);
    settings_->setLineSettings(options.settings.lineSettings);
    useMeter(sources::meterIndex(meters_, options.settings.meter));

    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    connectParts();
    chartPage_->setShown(false);
    guard_([&] { settings_->restore(options.settings); });
    refreshPortList();
    openStartPort(options.port.isEmpty() ? options.settings.port : options.port);
    applyScpiPort(settings_->scpiPort());
    guard_([this] { useBroker(settings_->current().mqtt); });
    about_ = new AboutBox(this);
}

MainWindow::~MainWindow()
{
    shutdown();
}

void MainWindow::buildPages()
{
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("PageControl1"));
    pages_->setGeometry(8, 56, 881, 521);
    // Built inside the tab widget, so each page sizes its labels in the window's own font.
    settings_ = new SettingsPage(guard_, pages_);
    chartPage_ = new ChartPage(*samples_, marks_, pages_);
    tablePage_ = new TablePage(*samples_, marks_, pages_);
    instruments_ = new InstrumentPage(pages_);
    limitsPage_ = new LimitsPage(pages_);
    const struct {
        QWidget *page;
        const char *objectName;
        QString caption;
    } pages[] = {
        {settings_, "TabSheet1", QCoreApplication::translate("kal::window::MainWindow", "Настройки")},
        {chartPage_, "TabSheet2", QCoreApplication::translate("kal::window::MainWindow", "График")},
        {tablePage_, "TabSheet3", QCoreApplication::translate("kal::window::MainWindow", "Таблица")},
        {instruments_, "TabSheet4", QCoreApplication::translate("kal::window::MainWindow", "Индикаторы")},
        {limitsPage_, "TabSheet5", QCoreApplication::translate("kal::window::MainWindow", "Пределы")},
    };
    for (const auto &p : pages) {
        p.page->setObjectName(QLatin1String(p.objectName));
        p.page->setAccessibleName(p.caption);
        pages_->addTab(p.page, p.caption);
    }
    pages_->setCurrentIndex(0);
    // The pages have their size only once the tab widget has laid them out.
    pages_->ensurePolished();
    for (const auto &p : pages)
        p.page->resize(pages_->contentsRect().size() - QSize(4, 28));
    chartPage_->fitChart();
    tablePage_->fitTable();
}

void MainWindow::connectParts()
{
    connect(buttons_, &ButtonBar::startStopClicked, this, guarded(&MainWindow::toggleRecording));
    connect(buttons_, &ButtonBar::printClicked, this, guarded(&MainWindow::printChart));
    connect(buttons_, &ButtonBar::saveClicked, this, guarded(&MainWindow::saveRecording));
    connect(buttons_, &ButtonBar::loadClicked, this, guarded(&MainWindow::loadRecording));
    connect(buttons_, &ButtonBar::exportClicked, this, guarded(&MainWindow::exportSpreadsheet));
    connect(buttons_, &ButtonBar::aboutClicked, this, &MainWindow::showAbout);
    connect(buttons_, &ButtonBar::exitClicked, this, &QWidget::close);
    connect(pages_, &QTabWidget::currentChanged, this, &MainWindow::keepSettingsPageHidden);
    connect(pages_, &QTabWidget::currentChanged, this,
            [this] { chartPage_->setShown(pages_->currentWidget() == chartPage_); });
    connect(session_, &session::RecordingSession::waiting, this, guarded(&MainWindow::showWaiting));
    connect(session_, &session::RecordingSession::started, this, [this] { guard_([this] { showStarted(); }); });
    connect(session_, &session::RecordingSession::sampleTaken, this, guarded(&MainWindow::appendSample));
    connect(session_, &session::RecordingSession::alarm, this, &MainWindow::noteAlarm);
    connect(session_, &session::RecordingSession::stopped, this, guarded(&MainWindow::showStopped));
    connect(silenceTimer_, &QTimer::timeout, this, &MainWindow::markLinkSilent);

    connect(settings_, &SettingsPage::portChosen, this, guarded(&MainWindow::choosePort));
    connect(settings_, &SettingsPage::devicePathTyped, this, guarded(&MainWindow::openDevicePath));
    connect(settings_, &SettingsPage::portListRequested, this, &MainWindow::refreshPortList);
    connect(settings_, &SettingsPage::commandRequested, this, guarded(&MainWindow::runCommand));
    connect(settings_, &SettingsPage::intervalChanged, session_, &session::RecordingSession::setInterval);
    connect(settings_, &SettingsPage::intervalChanged, together_, &together::StartTogether::setInterval);
    connect(settings_, &SettingsPage::mqttChanged, this, guarded(&MainWindow::useBroker));
    connect(settings_, &SettingsPage::togetherToggled, this,
            [this](bool on) { together_->setJoined(on, windowTitle(), session_->interval()); });
    connect(together_, &together::StartTogether::startAt, this,
            [this](qint64 epochMs) { guard_([this, epochMs] { beginTogether(epochMs); }); });
    connect(together_, &together::StartTogether::stopped, this, [this] {
        if (!isIdle())
            stopRecording();
    });
    connect(together_, &together::StartTogether::refused, this,
            [this](const QString &text) { dialogs_.message(this, text); });
    connect(settings_, &SettingsPage::scaleChanged, chartPage_, &ChartPage::setScaleMilli);
    connect(settings_, &SettingsPage::autoYAxisChanged, chartPage_, &ChartPage::setAutoYAxis);
    connect(settings_, &SettingsPage::divisionsChanged, chartPage_, &ChartPage::setDivisions);

    connect(settings_, &SettingsPage::meterChosen, this, guarded(&MainWindow::chooseMeter));
    connect(settings_, &SettingsPage::lineSettingsChanged, this, guarded(&MainWindow::applyLineSettings));
    connect(settings_, &SettingsPage::scpiPortChanged, this, guarded(&MainWindow::applyScpiPort));
    connect(settings_, &SettingsPage::profileChosen, this, guarded(&MainWindow::openProfileWindow));
    connect(settings_, &SettingsPage::languageChosen, this, [](const QString &code) {
        installLanguage(text::languageFromCode(code).value_or(text::Language::Russian));
    });
    connect(limitsPage_, &LimitsPage::limitsChanged, this, guarded(&MainWindow::applyLimits));
}

void MainWindow::refreshPortList()
{
    settings_->setPortEntries(ports::portEntries(discovery_->ports()));
}

void MainWindow::shutdown()
{
    if (shutDown_)
        return;
    shutDown_ = true;
    meter_->shutdown();
    if (rememberSettings_) {
        settings::StoredSettings kept = settings_->current();
        kept.port = openedPort_;
        kept.meter = meters_[meterIndex_].driver;
        kept.limits = limits_;
        settings::saveSettings(kept, profile_);
    }
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (!shutDown_ && !mayClose()) {
        event->ignore();
        return;
    }
    shutdown();
    QWidget::closeEvent(event);
}

bool MainWindow::mayClose()
{
    // Only this window's recording ends: windows started together with it record on.
    if (!isIdle())
        stopRecording();
    if (unsaved_) {
        const int answer = dialogs_.question(
            this, QCoreApplication::translate("kal::window::MainWindow", "Сохранить запись перед выходом?"),
            {QCoreApplication::translate("kal::window::MainWindow", "Да"),
             QCoreApplication::translate("kal::window::MainWindow", "Нет"),
             QCoreApplication::translate("kal::window::MainWindow", "Отмена")});
        if (answer == 0)
            guard_([this] { saveRecording(); });
        if (answer != 1 && unsaved_)
            return false; // cancelled, or the save did not happen
    }
    // Nothing unsaved is left, or the person chose to let it go.
    if (journal_)
        journal_->discard();
    if (recovered_)
        recovered_->remove();
    return true;
}

void MainWindow::endSession()
{
    if (!isIdle())
        toggleRecording();
    shutdown();
    close();
}

void MainWindow::openProfileWindow(const QString &name)
{
    QStringList arguments;
    if (!name.isEmpty()) {
        if (const QString fault = settings::profileNameError(name); !fault.isEmpty())
            throw UserError(fault);
        arguments << QStringLiteral("--profile") << name;
    }
    if (!QProcess::startDetached(QCoreApplication::applicationFilePath(), arguments))
        throw UserError(
            QCoreApplication::translate("kal::window::MainWindow", "Окно профиля «%1» не запущено.")
                .arg(name.isEmpty() ? QCoreApplication::translate("kal::window::MainWindow", "основной") : name));
}

void MainWindow::useBroker(const QString &broker)
{
    publisher_.reset();
    if (broker.isEmpty())
        return;
    publisher_ = std::make_unique<mqtt::Publisher>(mqtt::parseBrokerAddress(broker));
    connect(publisher_.get(), &mqtt::Publisher::unreachable, this,
            [this](const QString &text) { dialogs_.message(this, text); });
}

void MainWindow::showAbout()
{
    about_->exec();
}

void MainWindow::keepSettingsPageHidden()
{
    // While recording or waiting to, the settings stay as they are: the settings page gives way to the chart.
    if (selectingPage_)
        return;
    if (!isIdle() && pages_->currentIndex() == SettingsPageIndex)
        showPage(ChartPageIndex);
}

void MainWindow::showPage(int index)
{
    const QScopedValueRollback<bool> fromCode(selectingPage_, true);
    pages_->setCurrentIndex(index);
}

int MainWindow::samplingInterval() const
{
    return session_->interval();
}

chart::ChartGlue &MainWindow::chart()
{
    return chartPage_->chart();
}

text::SampleTableModel &MainWindow::tableModel()
{
    return tablePage_->model();
}

bool MainWindow::scaleMilli() const
{
    return chartPage_->scaleMilli();
}

bool MainWindow::autoYAxis() const
{
    return chartPage_->autoYAxis();
}

int MainWindow::yDivisions() const
{
    return chartPage_->divisions();
}

} // namespace kal::window
