// Recording: start and stop, waiting for the start with the samples kept meanwhile, the tick, and clearing.
#include "window/main_window.h"

#include "alarms/alarm_watch.h"
#include "alarms/pre_trigger_ring.h"
#include "alarms/start_condition.h"
#include "journal/journal.h"
#include "journal/leftover_journal.h"
#include "mqtt/mqtt_publisher.h"
#include "sources/meter_source.h"
#include "text/reading_texts.h"
#include "text/sample_table_model.h"
#include "text/texts.h"
#include "text/user_error.h"
#include "together/start_together.h"
#include "window/dialogs.h"
#include "window/pages/button_bar.h"
#include "window/pages/chart_page.h"
#include "window/pages/header_band.h"
#include "window/pages/limits_page.h"
#include "window/pages/table_page.h"

#include <QTabWidget>
#include <QTimer>

#include <QCoreApplication>
#include <algorithm>

namespace kal::window {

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
    if (!isIdle() || !mayDiscardRecording())
        return;
    const qint64 interval = sampleTimer_->interval();
    const qint64 nowMs = QDateTime::currentMSecsSinceEpoch();
    const bool late = nowMs > epochMs;
    // A window whose operator answered a question after the instant joins on the group's next tick,
    // under that tick's number: its rows lie beside the others', it only lacks the first ones.
    skippedTicks_ = late ? (nowMs - epochMs) / interval : 0;
    nominalTimes_ = true;
    beginRecording(clock_.nowNanoseconds() + (epochMs - nowMs) * 1'000'000);
    // The ticks keep the shared instant's phase, so that every window's k-th sample is taken together.
    const qint64 dueMs = late ? epochMs + (skippedTicks_ + 1) * interval : epochMs;
    // Counted from now: clearing the last recording and opening the journal took time of their own.
    const qint64 untilMs = std::max<qint64>(0, dueMs - QDateTime::currentMSecsSinceEpoch());
    QTimer::singleShot(static_cast<int>(untilMs), Qt::PreciseTimer, this, [this, late] {
        if (!isRecording() || !nominalTimes_)
            return;
        if (late)
            guard_([this] { takeSample(); });
        sampleTimer_->start();
    });
}

void MainWindow::startRecording()
{
    // A start that cannot be met is refused before anything of the last recording goes.
    const StartFields fields = limitsPage_->startFields();
    const alarms::StartCondition start = alarms::parseStartCondition(fields.mode, fields.time);
    const bool waits = start.mode != alarms::StartMode::Immediately;
    const double keptSeconds = waits ? alarms::parsePreTriggerSeconds(fields.preTrigger) : 0;
    if (start.mode == alarms::StartMode::OnAlarm && !watch_->isArmed())
        throw UserError(QCoreApplication::translate(
            "kal::window::MainWindow", "Для старта при выходе за предел задайте нижний или верхний предел."));
    if (!mayDiscardRecording())
        return;
    nominalTimes_ = false;
    // Elapsed times count from the timer's start: the ticks keep time from there, whatever
    // the page switch and the clearing below take. While waiting the ticks fill the ring.
    sampleTimer_->start();
    const std::int64_t now = clock_.nowNanoseconds();
    if (!waits) {
        beginRecording(now);
        return;
    }
    recordingUnit_ = measure::scaledUnitOf(meter_->currentReading());
    trigger_ = std::make_unique<alarms::TriggerWatch>(start, now, QDateTime::currentDateTime());
    if (keptSeconds > 0)
        ring_ = std::make_unique<alarms::PreTriggerRing>(keptSeconds, sampleTimer_->interval());
    setRecordingState(RecordingState::Waiting);
    clearRecording();
    header_->setElapsed(QCoreApplication::translate("kal::window::MainWindow", "Ожидание…"));
}

void MainWindow::beginRecording(std::int64_t triggerNs)
{
    const bool waited = state_ == RecordingState::Waiting;
    const std::int64_t now = clock_.nowNanoseconds();
    startNs_ = ring_ ? ring_->originNs(triggerNs) : triggerNs;
    startTime_ = QDateTime::currentDateTime().addMSecs(-(now - startNs_) / 1'000'000);
    // Fixed to its offset once: a local time would look the offset up again for every sample sent.
    startTime_ = startTime_.toOffsetFromUtc(startTime_.offsetFromUtc());
    startKnown_ = true;
    if (!waited) // a waiting recording took its unit with the first sample it kept
        recordingUnit_ = measure::scaledUnitOf(meter_->currentReading());
    showPage(ChartPageIndex);
    setRecordingState(RecordingState::Recording);
    clearRecording();
    startJournal();
    if (!waited)
        return;
    trigger_.reset();
    // The start is dated when it was due, which may lie before the samples kept while it was
    // noticed: the first sample from then on carries the mark.
    bool marked = false;
    if (ring_) {
        const std::size_t trigger = ring_->triggerPosition(triggerNs);
        const std::vector<store::Sample> kept = ring_->samples();
        for (std::size_t i = 0; i < kept.size(); ++i)
            appendSample(kept[i], i == trigger ? store::SampleMark::Trigger : store::SampleMark::None);
        marked = trigger < kept.size();
        ring_.reset();
    }
    if (!marked)
        appendSample({store::elapsedDays(startNs_, now), meter_->currentValueIn(recordingUnit_)},
                     store::SampleMark::Trigger);
}

void MainWindow::stopRecording()
{
    const bool waited = state_ == RecordingState::Waiting;
    sampleTimer_->stop();
    trigger_.reset();
    ring_.reset();
    setRecordingState(RecordingState::Idle);
    if (waited)
        showRecordingCounters(QStringLiteral("00:00:00"), QStringLiteral("0"));
    else if (journal_)
        journal_->stop();
}

bool MainWindow::mayDiscardRecording()
{
    if (!unsaved_)
        return true;
    const int answer =
        dialogs_.question(this,
                          QCoreApplication::translate("kal::window::MainWindow",
                                                      "Начать новую запись? Несохранённая запись будет удалена."),
                          {QCoreApplication::translate("kal::window::MainWindow", "Да"),
                           QCoreApplication::translate("kal::window::MainWindow", "Нет")});
    if (answer != 0)
        return false;
    markSaved(); // not saved, but let go: its journal goes with it
    return true;
}

void MainWindow::startJournal()
{
    if (journal_)
        journal_->start({startTime_, static_cast<quint32>(sampleTimer_->interval()), recordedQuantity()});
}

measure::Reading MainWindow::recordedQuantity() const
{
    measure::Reading quantity = meter_->currentReading();
    quantity.unit = recordingUnit_.unit;
    quantity.exponent = recordingUnit_.exponent;
    return quantity;
}

void MainWindow::markSaved()
{
    unsaved_ = false;
    if (journal_)
        journal_->discard();
    if (recovered_) {
        recovered_->remove();
        recovered_.reset();
    }
}

void MainWindow::setRecordingState(RecordingState state)
{
    state_ = state;
    scheduleAlarmTick(); // a waiting or running recording is judged on the beat, an idle window sleeps
    buttons_->showRecording(!isIdle(), QCoreApplication::translate("kal::window::MainWindow", "Старт"));
    keepSettingsPageHidden();
}

void MainWindow::takeSample()
{
    if (state_ == RecordingState::Waiting) {
        if (ring_)
            ring_->keep(meter_->currentValueIn(recordingUnit_), clock_.nowNanoseconds());
        return;
    }
    if (samples_->isFull()) {
        toggleRecording();
        dialogs_.message(this,
                         QCoreApplication::translate("kal::window::MainWindow",
                                                     "Хранилище замеров заполнено (%1 замеров): запись остановлена. "
                                                     "Все сделанные замеры остаются в памяти программы; "
                                                     "чтобы записать их в файл, нажмите «Сохранить».")
                             .arg(samples_->capacity()));
        return;
    }
    const double t = nominalTimes_ ? double(samples_->nextIndex() + skippedTicks_)
                                         * (sampleTimer_->interval() / store::MillisecondsPerDay)
                                   : store::elapsedDays(startNs_, clock_.nowNanoseconds());
    appendSample({t, meter_->currentValueIn(recordingUnit_)}, alarms::sampleMarkOf(watch_->shownCondition()));
}

void MainWindow::appendSample(const store::Sample &sample, store::SampleMark mark)
{
    const quint32 index = samples_->nextIndex();
    if (!samples_->append(sample))
        return;
    marks_.mark(index, mark);
    if (journal_)
        journal_->append(sample, mark);
    unsaved_ = true;
    if (publisher_)
        publisher_->publishSample(brokerName_, mqtt::valueOf(sample.value, recordedQuantity()), startTime_,
                                  sample.time * store::SecondsPerDay);
    showRecordingCounters(text::elapsedTimeText(sample.time), QString::number(index));
    chartPage_->addSample(index);
    tablePage_->model().samplesAppended();
}

void MainWindow::clearRecording()
{
    samples_->clear();
    marks_.clear();
    tablePage_->model().setValueStyle(text::ValueStyle::General);
    tablePage_->model().storeReset();
    chartPage_->setValueStyle(text::ValueStyle::General, TableDecimals);
    chartPage_->clear();
    showRecordingCounters(QStringLiteral("00:00:00"), QStringLiteral("0"));
}

void MainWindow::showRecordingCounters(const QString &elapsed, const QString &count)
{
    header_->setElapsed(elapsed);
    header_->setCount(count);
}

} // namespace kal::window
