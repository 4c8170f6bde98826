#include "cli/headless_options.h"

#include "files/xls_writer.h"

#include <QFileInfo>

namespace kal::app {
namespace {

constexpr int MinIntervalMs = 100;
constexpr int MaxIntervalMs = 60000;

// The rows a run will fill at most: the count, or one per interval of the duration.
qint64 plannedSamples(const HeadlessOptions &o)
{
    if (o.count)
        return *o.count;
    return *o.durationMs / o.intervalMs + 1;
}

} // namespace

std::optional<OutputFormat> outputFormatOf(const QString &fileName)
{
    if (isStandardOutput(fileName))
        return OutputFormat::Csv;
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("csv"))
        return OutputFormat::Csv;
    if (suffix == QLatin1String("mmt"))
        return OutputFormat::Measurement;
    if (suffix == QLatin1String("xls"))
        return OutputFormat::Spreadsheet;
    return std::nullopt;
}

QString headlessOptionsError(const HeadlessOptions &o)
{
    // A meter of a driver may find its own device; our own meter needs its port.
    if (o.device.isEmpty() && o.meter.isEmpty())
        return QStringLiteral("Не указан порт (--port).");
    if (o.intervalMs < MinIntervalMs || o.intervalMs > MaxIntervalMs)
        return QStringLiteral("Интервал должен быть от %1 до %2 мс.").arg(MinIntervalMs).arg(MaxIntervalMs);
    if (o.count.has_value() == o.durationMs.has_value())
        return QStringLiteral("Укажите либо число замеров (--count), либо длительность (--duration).");
    if (o.count && *o.count < 1)
        return QStringLiteral("Число замеров должно быть не меньше 1.");
    if (o.durationMs && *o.durationMs < 1)
        return QStringLiteral("Длительность должна быть не меньше 1 секунды.");
    if (o.start.mode == alarms::StartMode::OnAlarm && !o.limits.armed())
        return QStringLiteral("Для старта при выходе за предел (--start-on-alarm) нужен предел: --low или --high.");
    if (o.preTriggerSeconds > 0 && o.start.mode == alarms::StartMode::Immediately)
        return QStringLiteral("Сохранять до старта (--pre-trigger) можно лишь при ожидании старта: "
                              "--start-on-alarm или --start-at.");
    const auto format = outputFormatOf(o.output);
    if (!format)
        return QStringLiteral("Файл записи должен иметь расширение .csv, .mmt или .xls.");
    if (*format == OutputFormat::Spreadsheet && plannedSamples(o) > files::XlsMaxRows)
        return QStringLiteral("В файл XLS помещается не более %1 строк: выберите CSV или MMT либо сократите запись.")
            .arg(files::XlsMaxRows);
    return {};
}

} // namespace kal::app
