// Measurement files, the spreadsheet export and printing.
#include "window/main_window.h"

#include "chart/chart_glue.h"
#include "files/csv_writer.h"
#include "files/file_name_rule.h"
#include "files/measurement_file.h"
#include "files/xls_writer.h"
#include "journal/journal_texts.h"
#include "journal/leftover_journal.h"
#include "sources/meter_source.h"
#include "text/reading_texts.h"
#include "text/sample_table_model.h"
#include "text/texts.h"
#include "window/dialogs.h"
#include "window/safe_keeping.h"
#include "window/pages/page_tabs.h"
#include "window/pages/chart_page.h"
#include "window/pages/table_page.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPrinter>

namespace kal::window {

// Whatever part of a recording was read stays shown, also when a read fails midway: once the old
// recording is cleared, leaving the scope shows the new one.
struct MainWindow::ShowReplaced {
    enum Kind { ChartBuiltPerBlock, RebuildChartAndCounters };
    MainWindow &window;
    Kind kind;
    bool cleared = false;
    ~ShowReplaced()
    {
        if (!cleared)
            return;
        window.pages_->table()->model().storeReset();
        if (kind == ChartBuiltPerBlock)
            return;
        window.pages_->chart()->rebuild();
        const quint32 count = window.samples_->count();
        window.showRecordingCounters(count ? text::elapsedTimeText(window.samples_->at(count).time)
                                           : QStringLiteral("00:00:00"),
                                     QString::number(count));
    }
};

void MainWindow::saveRecording()
{
    const QString chosen = dialogs_.saveFileName(this, QStringLiteral("MMT|*.mmt"));
    if (chosen.isEmpty())
        return;
    files::saveMeasurementFile(files::applyFileNameRule(chosen, QStringLiteral(".mmt")), *samples_);
    keeping_->markSaved();
}

void MainWindow::loadRecording()
{
    const QString chosen = dialogs_.openFileName(this, QStringLiteral("MMT|*.mmt"));
    if (!chosen.isEmpty())
        loadRecordingFrom(chosen);
}

void MainWindow::loadRecordingFrom(const QString &fileName)
{
    if (!isIdle())
        return;
    guard_([&] { loadFile(fileName); });
}

void MainWindow::loadFile(const QString &chosen)
{
    ShowReplaced show{*this, ShowReplaced::ChartBuiltPerBlock};
    // The chart takes in each block on a second thread while the next one is read.
    chart::ChartGlue::BlockIntake chartIntake(chart(), pages_->chart()->scaleMilli());
    files::loadMeasurementFile(
        files::applyFileNameRule(chosen, QStringLiteral(".mmt")), *samples_,
        [&] {
            clearRecording();
            pages_->table()->model().setValueStyle(text::ValueStyle::Fixed, TableDecimals);
            pages_->chart()->setValueStyle(text::ValueStyle::Fixed, TableDecimals);
            shown_.startKnown = false; // a measurement file holds no start time, nor a unit
            shown_.unit = {};
            keeping_->markSaved(); // the recording is replaced by the file's
            show.cleared = true;
        },
        [&](quint32, quint32 last) { chartIntake.blockFilled(last); });
    chartIntake.finish();
}

void MainWindow::exportSpreadsheet()
{
    int type = 0;
    const QString chosen = dialogs_.saveFileName(this, QStringLiteral("XLS|*.xls|CSV|*.csv"), &type);
    if (chosen.isEmpty())
        return;
    if (type == 1 || QFileInfo(chosen).suffix().compare(QLatin1String("csv"), Qt::CaseInsensitive) == 0) {
        // A loaded file has no start time: its rows then carry no wall-clock time.
        files::saveCsvFile(files::applyFileNameRule(chosen, QStringLiteral(".csv")), *samples_,
                           shown_.startKnown ? shown_.startTime : QDateTime(),
                           text::siUnitText(shown_.unit.unit, shown_.unit.exponent), &marks_);
        return;
    }
    const text::SampleTableModel &table = pages_->table()->model();
    files::exportSpreadsheet(files::applyFileNameRule(chosen, QStringLiteral(".xls")),
                             static_cast<int>(samples_->count()),
                             [&table](int column, int row) { return table.cellText(column, row + 1); });
}

void MainWindow::printChart()
{
    // One printer for the session, so the next print starts from the last choice.
    if (!printer_)
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (dialogs_.printerSetup(this, *printer_))
        pages_->chart()->print(*printer_);
}

} // namespace kal::window

namespace kal::window {

void MainWindow::recoverLeftoverJournals()
{
    for (auto &leftover : keeping_->leftovers())
        guard_([&] { offerLeftover(std::move(leftover)); });
}

void MainWindow::offerLeftover(std::unique_ptr<journal::LeftoverJournal> leftover)
{
    using State = journal::LeftoverJournal::State;
    switch (leftover->state()) {
    case State::Empty:
        leftover->remove();
        return;
    case State::NewerVersion:
        dialogs_.message(this, journal::newerJournalText(leftover->setAside()));
        return;
    case State::Damaged:
        dialogs_.message(this, journal::damagedJournalText(leftover->setAside()));
        return;
    case State::Recoverable:
        break;
    }
    const int answer =
        dialogs_.question(this, journal::recoveryQuestion(leftover->sampleCount(), leftover->header().startTime),
                          {QCoreApplication::translate("kal::window::MainWindow", "Восстановить"),
                           QCoreApplication::translate("kal::window::MainWindow", "Удалить")});
    if (answer == 1)
        leftover->remove();
    if (answer != 0 || !isIdle())
        return;
    // Shown as a load shows a file, but it stays unsaved, and its journal stays on disk until then.
    ShowReplaced show{*this, ShowReplaced::RebuildChartAndCounters};
    leftover->load(*samples_, marks_, [&] {
        keeping_->markSaved();
        clearRecording();
        show.cleared = true;
    });
    shown_ = {leftover->header().startTime, true, measure::scaledUnitOf(leftover->header().quantity)};
    keeping_->keepRecovered(std::move(leftover), samples_->count() > 0);
}

} // namespace kal::window
