// Measurement files, the spreadsheet export and printing.
#include "app/main_window.h"

#include "app/dialogs.h"
#include "app/pages/chart_page.h"
#include "app/pages/table_page.h"
#include "files/file_name_rule.h"
#include "files/measurement_file.h"
#include "files/xls_writer.h"
#include "recording/chart_glue.h"
#include "recording/sample_table_model.h"

#include <QPrinter>

namespace kal::app {

void MainWindow::saveRecording()
{
    const QString chosen = dialogs_.saveFileName(this, QStringLiteral("MMT|*.mmt"));
    if (chosen.isEmpty())
        return;
    files::saveMeasurementFile(files::applyFileNameRule(chosen, QStringLiteral(".mmt")), *samples_);
}

void MainWindow::loadRecording()
{
    const QString chosen = dialogs_.openFileName(this, QStringLiteral("MMT|*.mmt"));
    if (!chosen.isEmpty())
        loadRecordingFrom(chosen);
}

void MainWindow::loadRecordingFrom(const QString &fileName)
{
    if (isRecording())
        return;
    guard_([&] { loadFile(fileName); });
}

void MainWindow::loadFile(const QString &chosen)
{
    // Whatever part of the file was read stays shown, also when a read fails midway;
    // the chart is built once at the end, which is far quicker than point by point.
    struct ShowLoaded {
        MainWindow &window;
        bool cleared = false;
        ~ShowLoaded()
        {
            if (!cleared)
                return;
            window.tablePage_->model().storeReset();
            window.chart().requestRepaint();
        }
    } show{*this};
    files::loadMeasurementFile(
        files::applyFileNameRule(chosen, QStringLiteral(".mmt")), *samples_,
        [&] {
            clearRecording();
            tablePage_->model().setValueStyle(recording::ValueStyle::Fixed, TableDecimals);
            chartPage_->setValueStyle(recording::ValueStyle::Fixed, TableDecimals);
            show.cleared = true;
        },
        // The chart's summary is built block by block while each block is still in the cache.
        [&](quint32, quint32 last) { chartPage_->addSample(last); });
}

void MainWindow::exportSpreadsheet()
{
    const QString chosen = dialogs_.saveFileName(this, QStringLiteral("XLS|*.xls"));
    if (chosen.isEmpty())
        return;
    const recording::SampleTableModel &table = tablePage_->model();
    files::exportSpreadsheet(files::applyFileNameRule(chosen, QStringLiteral(".xls")),
                             static_cast<int>(samples_->count()),
                             [&table](int column, int row) { return table.cellText(column, row + 1); });
}

void MainWindow::printChart()
{
    QPrinter printer(QPrinter::HighResolution);
    if (dialogs_.printerSetup(this, printer))
        chartPage_->print(printer);
}

} // namespace kal::app
