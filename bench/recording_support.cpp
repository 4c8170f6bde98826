#include "recording_support.h"

#include "chart/chart_glue.h"
#include "files/measurement_file.h"
#include "text/sample_table_model.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <QWindow>
#include <cmath>
#include <fstream>
#include <optional>
#include <unistd.h>

namespace kal::bench {

store::Sample recordedSample(std::uint32_t i)
{
    const double seconds = i * 0.1;
    const double noise = ((i * 2654435761u) >> 16 & 0xff) / 255.0 - 0.5;
    return {seconds / 86'400, 12.5 * std::sin(seconds / 600) + 0.01 * noise};
}

void fillStore(store::SampleStore &store, std::uint32_t n)
{
    for (std::uint32_t i = 1; i <= n; ++i)
        store.append(recordedSample(i));
}

void showExposed(QWidget &widget)
{
    widget.show();
    QElapsedTimer waited;
    waited.start();
    // At least one pass, so that delayed layouts (the table's scroll range) are done too.
    do
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    while (!(widget.windowHandle() && widget.windowHandle()->isExposed()) && waited.elapsed() < 5000);
}

long long residentBytes()
{
    std::ifstream statm("/proc/self/statm");
    long long size = 0;
    long long resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

void loadAsWindow(const QString &path, store::SampleStore &store, text::SampleTableModel &table,
                  chart::ChartGlue &chart, bool bulkChart)
{
    std::optional<chart::ChartGlue::BlockIntake> chartIntake;
    if (!bulkChart)
        chartIntake.emplace(chart, false);
    files::loadMeasurementFile(
        path, store,
        [&] {
            store.clear();
            table.storeReset();
            chart.clear();
            table.setValueStyle(text::ValueStyle::Fixed, 6);
        },
        [&](quint32, quint32 last) {
            if (chartIntake)
                chartIntake->blockFilled(last);
        });
    if (chartIntake) {
        chartIntake->finish();
        chartIntake.reset();
    } else {
        chart.rebuild(false);
    }
    table.storeReset();
}

} // namespace kal::bench
