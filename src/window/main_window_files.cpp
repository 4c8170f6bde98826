// Measurement files, the spreadsheet export, printing and the recovery of leftover journals: the questions
// the window asks; the shown recording reads and writes.
#include "window/main_window.h"

#include "journal/journal_texts.h"
#include "journal/leftover_journal.h"
#include "window/dialogs.h"
#include "window/pages/chart_page.h"
#include "window/pages/page_tabs.h"
#include "window/safe_keeping.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPrinter>

namespace kal::window {

void MainWindow::saveRecording()
{
    const QString chosen = dialogs_.saveFileName(this, QStringLiteral("MMT|*.mmt"));
    if (chosen.isEmpty())
        return;
    shown_->save(chosen);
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
    // The recording is replaced by the file's.
    guard_([&] { shown_->load(fileName, [this] { keeping_->markSaved(); }); });
}

void MainWindow::exportSpreadsheet()
{
    int type = 0;
    const QString chosen = dialogs_.saveFileName(this, QStringLiteral("XLS|*.xls|CSV|*.csv"), &type);
    if (chosen.isEmpty())
        return;
    if (type == 1 || QFileInfo(chosen).suffix().compare(QLatin1String("csv"), Qt::CaseInsensitive) == 0)
        shown_->exportCsv(chosen);
    else
        shown_->exportXls(chosen);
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
    shown_->recover(*leftover, [this] { keeping_->markSaved(); });
    keeping_->keepRecovered(std::move(leftover), samples_->count() > 0);
}

} // namespace kal::window
