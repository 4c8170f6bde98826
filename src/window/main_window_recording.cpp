// Recording: asking the session to start and stop, and storing, keeping and showing what it tells.
#include "window/main_window.h"

#include "alarms/pre_trigger_ring.h"
#include "alarms/start_condition.h"
#include "recorder/recording_setup.h"
#include "session/recording_session.h"
#include "text/sample_table_model.h"
#include "text/texts.h"
#include "text/user_error.h"
#include "together/start_together.h"
#include "window/chosen_meter.h"
#include "window/dialogs.h"
#include "window/meter_panel.h"
#include "window/pages/button_bar.h"
#include "window/pages/chart_page.h"
#include "window/pages/header_band.h"
#include "window/pages/limits_page.h"
#include "window/pages/page_tabs.h"
#include "window/pages/settings/meter_group.h"
#include "window/pages/settings/outputs_group.h"
#include "window/pages/settings_page.h"
#include "window/pages/table_page.h"
#include "window/safe_keeping.h"

#include <QCoreApplication>

namespace kal::window {

RecordingState MainWindow::recordingState() const
{
    return session_->state();
}

bool MainWindow::isRecording() const
{
    return session_->state() == RecordingState::Recording;
}

bool MainWindow::isIdle() const
{
    return session_->state() == RecordingState::Idle;
}

bool MainWindow::hasUnsavedRecording() const
{
    return keeping_->isUnsaved();
}

void MainWindow::toggleRecording()
{
    if (together_->isJoined() && isIdle())
        together_->requestStart();
    else if (together_->isJoined())
        together_->requestStop();
    else if (isIdle())
        startRecording();
    else
        stopRecording();
}

void MainWindow::beginTogether(qint64 epochMs)
{
    if (isIdle() && mayDiscardRecording())
        session_->startTogether(epochMs);
}

void MainWindow::startRecording()
{
    // A start that cannot be met is refused before anything of the last recording goes.
    const recorder::RecordingSetup setup = recordingSetup();
    if (const QStringList refusals = recorder::check(setup); !refusals.isEmpty())
        throw UserError(refusals.join(QLatin1Char('\n')));
    if (mayDiscardRecording())
        session_->start({setup.start, setup.preTriggerSeconds});
}

void MainWindow::showWaiting()
{
    showRecordingState();
    shown_->clear();
    header_->setElapsed([] { return tr("Ожидание…"); });
}

void MainWindow::showStarted()
{
    pages_->showChart();
    showRecordingState();
    // A meter that has shown nothing yet gives no resolution: the file's decimals stand in.
    const measure::Reading quantity = session_->recordedQuantity();
    shown_->startNew(session_->startTime(), session_->unit(),
                     quantity.digits.isEmpty() ? ShownRecording::TableDecimals : quantity.decimals(),
                     session_->interval());
    keeping_->start({session_->startTime(), static_cast<quint32>(session_->interval()), session_->recordedQuantity()});
}

void MainWindow::stopRecording()
{
    session_->stop();
}

void MainWindow::showStopped(session::State from, session::StopCause cause)
{
    showRecordingState();
    if (from == RecordingState::Waiting)
        shown_->clear();
    else
        keeping_->stop();
    // An alarm that stops this window's recording stops those started together with it.
    if (cause == session::StopCause::Alarm && together_->isJoined())
        together_->requestStop();
}

bool MainWindow::mayDiscardRecording()
{
    if (!keeping_->isUnsaved())
        return true;
    const int answer =
        dialogs_.question(this, tr("Начать новую запись? Несохранённая запись будет удалена."), {tr("Да"), tr("Нет")});
    if (answer != 0)
        return false;
    keeping_->markSaved(); // not saved, but let go: its journal goes with it
    return true;
}

void MainWindow::showRecordingState()
{
    buttons_->showRecording(!isIdle(), [] { return tr("Старт"); });
    pages_->setBusy(!isIdle());
}

void MainWindow::takeSample()
{
    session_->takeSample();
}

void MainWindow::appendSample(const store::Sample &sample, store::SampleMark mark)
{
    if (!shown_->append(sample, mark)) {
        toggleRecording();
        dialogs_.message(this, tr("Хранилище замеров заполнено (%1 замеров): запись остановлена. "
                                  "Все сделанные замеры остаются в памяти программы; "
                                  "чтобы записать их в файл, нажмите «Сохранить».")
                                   .arg(samples_->capacity()));
        return;
    }
    keeping_->append(sample, mark);
}

void MainWindow::take(const store::Sample &sample, store::SampleMark mark, const session::RecordingSession &)
{
    guard_([&] { appendSample(sample, mark); });
}

recorder::RecordingSetup MainWindow::recordingSetup() const
{
    recorder::RecordingSetup setup;
    const ChosenMeter &chosen = panel_->chosen();
    setup.meters = {{chosen.openedPort(), chosen.choice().driver, pages_->settings()->meter()->lineSettings()}};
    setup.intervalMs = session_->interval();
    setup.limits = limits_.limits(chosen.choice().driver);
    setup.stopOnAlarm = limits_.fields(chosen.choice().driver).stopRecording;
    const StartFields fields = pages_->limits()->startFields();
    setup.start = alarms::parseStartCondition(fields.mode, fields.time);
    // The field is greyed out, and not part of the recording, while the start is at once.
    if (fields.mode != alarms::StartMode::Immediately)
        setup.preTriggerSeconds = alarms::parsePreTriggerSeconds(fields.preTrigger);
    const OutputsGroup *outputs = pages_->settings()->outputs();
    setup.scpiPort = static_cast<quint16>(outputs->scpiPort());
    setup.scpiListen = scpiAddress_;
    setup.mqtt = outputs->broker();
    return setup;
}

} // namespace kal::window
