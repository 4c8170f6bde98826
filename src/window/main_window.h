#pragma once
// The main window: the header band, the four pages and the button bar, wired to the chosen meter
// and the recording. Its slots are thin: they call into the libraries.
#include "recorder/outlet.h"
#include "session/recording_session.h"
#include "store/clock.h"
#include "store/sample_marks.h"
#include "store/sample_store.h"
#include "window/error_guard.h"
#include "window/meter_limits.h"
#include "window/shown_recording.h"
#include "window/start_options.h"

#include <QDateTime>
#include <QWidget>
#include <memory>

class QPrinter;

namespace kal::ports {
class SerialLink;
}
namespace kal::recorder {
class Recorder;
struct RecordingSetup;
}
namespace kal::sources {
class MeterSource;
}
namespace kal::together {
class StartTogether;
}
namespace kal::chart {
class ChartGlue;
}
namespace kal::meter {
class LiveReading;
}

namespace kal::window {

class AboutBox;
class ButtonBar;
class Dialogs;
class HeaderBand;
class MeterPanel;
class PageTabs;
class SafeKeeping;

/// Waiting: «Пуск» was pressed, and the recording starts when its start condition is met.
using RecordingState = session::State;

class MainWindow : public QWidget, private recorder::SampleSink {
    Q_OBJECT
public:
    /// Builds the window, opens the first port and starts reading. `clock` drives elapsed times
    /// (a test passes its own, and may give the store a smaller capacity).
    MainWindow(Dialogs &dialogs, store::Clock &clock, std::uint32_t storeCapacity = store::SampleStore::DefaultCapacity,
               const StartOptions &options = {}, QWidget *parent = nullptr);
    ~MainWindow() override;

    RecordingState recordingState() const;
    bool isRecording() const;
    bool isIdle() const;
    /// The sampling interval in milliseconds.
    int samplingInterval() const;
    /// Local date and time at which the recording last started.
    QDateTime startTime() const;
    /// Digits after the comma of values loaded from a file.
    static constexpr int TableDecimals = ShownRecording::TableDecimals;

    const store::SampleStore &samples() const { return *samples_; }
    /// The meter read now.
    sources::MeterSource &meter();
    const together::StartTogether &together() const { return *together_; }
    /// Our own meter's live reading and serial link, while it is the meter read.
    meter::LiveReading &liveReading();
    ports::SerialLink &serialLink();
    chart::ChartGlue &chart();
    /// True from a recording's first sample until it is saved or replaced by a load.
    bool hasUnsavedRecording() const;
    bool scaleMilli() const;
    bool autoYAxis() const;
    int yDivisions() const;

public slots:
    void toggleRecording();
    /// Takes the sample due now, as the sample timer does.
    void takeSample();
    /// The SCPI live feed listens on `port` from now on; 0 switches it off.
    void applyScpiPort(int port);
    /// The recording's page is served on `port` from now on; 0 switches it off.
    void applyWebPort(int port);
    /// Readings and samples go to the broker at HOST[:PORT] from now on; none when empty.
    void useBroker(const QString &address);
    /// The windows started together start now, on the instant all of them share.
    void beginTogether(qint64 epochMs);

    /// The «Пределы» group as typed now applies to the meter read, and is kept for it.
    void applyLimits();
    /// Loads a measurement file as «Загрузить» does, the name given (a file named on the command line).
    void loadRecordingFrom(const QString &fileName);
    void saveRecording();
    void loadRecording();
    void exportSpreadsheet();
    /// The «Статистика» page's figures as CSV, under a name asked for.
    void exportStatistics();
    void printChart();
    /// Offers the journals that programs which did not end cleanly left behind.
    void recoverLeftoverJournals();
    /// The session ends (SIGTERM, SIGINT): no questions; the settings are kept, and an unsaved
    /// recording stays in its journal, offered at the next start.
    void endSession();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void connectParts();
    /// The session, the outlets and the limits follow `meter`, now the one read.
    void followMeter(sources::MeterSource &meter);
    /// Shows the limits kept for the meter read and judges its readings by them.
    void showMeterLimits();
    void armAlarms(const alarms::AlarmLimits &limits, bool stopRecording);
    /// The banner follows the alarm; one that begins beeps when asked to.
    void noteAlarm(const alarms::AlarmEvent &event);
    /// «Пуск»: starts now, or waits for the start condition; «Стоп» ends either.
    void startRecording();
    void stopRecording();
    void showWaiting();
    /// A new recording: the last one is cleared, and the journal keeps the new one.
    void showStarted();
    void showStopped(session::State from, session::StopCause cause);
    /// Appends a sample taken under `mark` to the store, its marks, the journal and the views.
    void appendSample(const store::Sample &sample, store::SampleMark mark);
    /// The recorder's samples reach the window here.
    void take(const store::Sample &sample, store::SampleMark mark, const session::RecordingSession &) override;
    /// The recording as the pages set it up, to be checked before it starts.
    recorder::RecordingSetup recordingSetup() const;
    void shutdown();
    /// Sets every control that depends on the recording state.
    void showRecordingState();
    /// Asks before a recording nobody saved is thrown away; true to go on.
    bool mayDiscardRecording();
    /// Asks whether to save before the window closes; true to close.
    bool mayClose();
    /// `slot` run under the guard: every step a person or a timer starts shows its failure in the error box.
    template <typename... Args>
    auto guarded(void (MainWindow::*slot)(Args...))
    {
        return [this, slot](Args... args) { guard_([&] { (this->*slot)(args...); }); };
    }

    Dialogs &dialogs_;
    store::Clock &clock_;
    ErrorGuard guard_;
    std::unique_ptr<store::SampleStore> samples_;
    /// What held while each sample was taken; none for a loaded file.
    store::SampleMarks marks_;
    MeterLimits limits_;
    bool rememberSettings_ = false;
    HeaderBand *header_ = nullptr;
    PageTabs *pages_ = nullptr;
    ButtonBar *buttons_ = nullptr;
    MeterPanel *panel_ = nullptr;
    recorder::Recorder *recorder_ = nullptr;
    session::RecordingSession *session_ = nullptr; ///< the recorder's
    QString scpiAddress_;
    QHostAddress webAddress_;
    QString webKey_;
    together::StartTogether *together_ = nullptr;
    QString profile_;
    AboutBox *about_ = nullptr;
    SafeKeeping *keeping_ = nullptr;
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<ShownRecording> shown_;
    bool shutDown_ = false;
};

} // namespace kal::window
