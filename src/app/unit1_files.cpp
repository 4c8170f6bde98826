// Measurement files and the spreadsheet export.
#include "app/dialogs.h"
#include "app/unit1.h"
#include "files/file_name_rule.h"
#include "files/measurement_file.h"
#include "files/xls_writer.h"
#include "recording/chart_glue.h"
#include "recording/sample_table_model.h"

namespace kal::app {

void TForm1::BitBtn4Click()
{
    const QString chosen = dialogs_.saveFileName(this, QStringLiteral("MMT|*.mmt"));
    if (chosen.isEmpty())
        return;
    files::saveMeasurementFile(files::applyFileNameRule(chosen, QStringLiteral(".mmt")), Samples());
}

void TForm1::BitBtn3Click()
{
    const QString chosen = dialogs_.openFileName(this, QStringLiteral("MMT|*.mmt"));
    if (chosen.isEmpty())
        return;
    // Whatever part of the file was read stays shown, also when a read fails midway;
    // the chart is built once at the end, which is far quicker than point by point.
    struct ShowLoaded {
        TForm1 &form;
        bool cleared = false;
        ~ShowLoaded()
        {
            if (!cleared)
                return;
            form.tableModel().storeReset();
            form.Replot();
        }
    } show{*this};
    files::loadMeasurementFile(
        files::applyFileNameRule(chosen, QStringLiteral(".mmt")), Samples(),
        [&] {
            ClearRecording();
            tableModel().setValueStyle(recording::ValueStyle::Fixed, TableDecimals);
            show.cleared = true;
        });
}

void TForm1::BitBtn2Click()
{
    const QString chosen = dialogs_.saveFileName(this, QStringLiteral("XLS|*.xls"));
    if (chosen.isEmpty())
        return;
    files::exportSpreadsheet(files::applyFileNameRule(chosen, QStringLiteral(".xls")),
                             static_cast<int>(Samples().count()),
                             [this](int column, int row) { return tableModel().cellText(column, row + 1); });
}

} // namespace kal::app
