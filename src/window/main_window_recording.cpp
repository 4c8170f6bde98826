// Recording: start and stop, the tick, and clearing.
#include "window/main_window.h"

#include "alarms/alarm_watch.h"
#include "journal/journal.h"
#include "journal/leftover_journal.h"
#include "sources/meter_source.h"
#include "text/sample_table_model.h"
#include "text/texts.h"
#include "window/dialogs.h"
#include "window/pages/button_bar.h"
#include "window/pages/chart_page.h"
#include "window/pages/header_band.h"
#include "window/pages/table_page.h"

#include <QTabWidget>
#include <QTimer>

namespace kal::app {

void MainWindow::toggleRecording()
{
    if (!isRecording()) {
        if (!mayDiscardRecording())
            return;
        // Elapsed times count from the timer's start: the ticks keep time from there, whatever
        // the page switch and the clearing below take.
        sampleTimer_->start();
        startNs_ = clock_.nowNanoseconds();
        startTime_ = QDateTime::currentDateTime();
        startKnown_ = true;
        recordingUnit_ = sources::unitOfHeading(header_->heading());
        showPage(ChartPageIndex);
        setRecordingState(RecordingState::Recording);
        clearRecording();
        startJournal();
    } else {
        sampleTimer_->stop();
        setRecordingState(RecordingState::Idle);
        if (journal_)
            journal_->stop();
    }
}

bool MainWindow::mayDiscardRecording()
{
    if (!unsaved_)
        return true;
    const int answer =
        dialogs_.question(this, QStringLiteral("Начать новую запись? Несохранённая запись будет удалена."),
                          {QStringLiteral("Да"), QStringLiteral("Нет")});
    if (answer != 0)
        return false;
    markSaved(); // not saved, but let go: its journal goes with it
    return true;
}

void MainWindow::startJournal()
{
    if (journal_)
        journal_->start({startTime_, static_cast<quint32>(sampleTimer_->interval()), header_->heading()});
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
    buttons_->showRecording(isRecording(), QStringLiteral("Старт"));
    keepSettingsPageHidden();
}

void MainWindow::takeSample()
{
    if (samples_->isFull()) {
        toggleRecording();
        dialogs_.message(this, QStringLiteral("Хранилище замеров заполнено (%1 замеров): запись остановлена. "
                                              "Все сделанные замеры остаются в памяти программы; "
                                              "чтобы записать их в файл, нажмите «Сохранить».")
                                   .arg(samples_->capacity()));
        return;
    }
    const double t = recording::elapsedDays(startNs_, clock_.nowNanoseconds());
    const quint32 index = samples_->nextIndex();
    const recording::Sample sample{t, meter_->currentValue()};
    samples_->append(sample);
    marks_.mark(index, alarms::sampleMarkOf(watch_->shownCondition()));
    if (journal_)
        journal_->append(sample);
    unsaved_ = true;
    showRecordingCounters(recording::elapsedTimeText(t), QString::number(index));
    chartPage_->addSample(index);
    tablePage_->model().samplesAppended();
}

void MainWindow::clearRecording()
{
    samples_->clear();
    marks_.clear();
    tablePage_->model().setValueStyle(recording::ValueStyle::General);
    tablePage_->model().storeReset();
    chartPage_->setValueStyle(recording::ValueStyle::General, TableDecimals);
    chartPage_->clear();
    showRecordingCounters(QStringLiteral("00:00:00"), QStringLiteral("0"));
}

void MainWindow::showRecordingCounters(const QString &elapsed, const QString &count)
{
    header_->setElapsed(elapsed);
    header_->setCount(count);
}

} // namespace kal::app
