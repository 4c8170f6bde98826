#include "recorder/recording_setup.h"
#include "recorder/texts_context.h"

#include "calc/formula.h"
#include "files/xls_writer.h"
#include "mqtt/mqtt_publisher.h"
#include "platform/tcp_port.h"
#include "text/user_error.h"
#include "web/web_address.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace kal::recorder {
namespace {

// The rows a run will fill at most: the count, or one per interval of the duration.
qint64 plannedSamples(const RecordingSetup &s)
{
    if (s.count)
        return *s.count;
    return s.durationMs ? *s.durationMs / s.intervalMs + 1 : 0;
}

void checkMeters(const RecordingSetup &s, QStringList &refusals)
{
    // A meter of a driver may find its own device; our own meter needs its port.
    const bool portless = s.meters.isEmpty() || std::any_of(s.meters.begin(), s.meters.end(), [](const MeterSetup &m) {
                              return m.device.isEmpty() && m.meter.isEmpty();
                          });
    if (portless && !s.output.isEmpty())
        refusals << Texts::tr("Не указан порт (--port).");
    for (qsizetype k = 1; k < s.meters.size(); ++k)
        for (qsizetype j = 0; j < k; ++j)
            if (!s.meters[k].meter.isEmpty() && s.meters[k].meter == s.meters[j].meter) {
                refusals << Texts::tr("Драйвер «%1» читает один прибор за раз: два таких "
                                      "прибора вместе не записать.")
                                .arg(s.meters[k].meter);
                return;
            }
    if (s.meters.size() > 1 && (s.limits.armed() || s.stopOnAlarm || s.start.mode != alarms::StartMode::Immediately))
        refusals << Texts::tr("Пределы и старт по условию действуют при одном приборе.");
    if (!s.calc.isEmpty()) {
        try {
            calc::Formula::parse(s.calc, static_cast<int>(s.meters.size()));
        } catch (const UserError &e) {
            refusals << e.text();
        }
    }
}

void checkStart(const RecordingSetup &s, QStringList &refusals)
{
    if (s.start.mode == alarms::StartMode::OnAlarm && !s.limits.armed())
        refusals << Texts::tr("Для старта при выходе за предел задайте нижний или верхний предел.");
    if (s.preTriggerSeconds > 0 && s.start.mode == alarms::StartMode::Immediately)
        refusals << Texts::tr("Сохранять до старта можно лишь при старте по условию: "
                              "при выходе за предел или в заданное время.");
}

// A run without a window ends by its count or its duration, and writes a file of a format it knows.
void checkOutput(const RecordingSetup &s, QStringList &refusals)
{
    if (s.output.isEmpty())
        return;
    if (s.count.has_value() == s.durationMs.has_value())
        refusals << Texts::tr("Укажите либо число замеров (--count), либо длительность (--duration).");
    if (s.count && *s.count < 1)
        refusals << Texts::tr("Число замеров должно быть не меньше 1.");
    if (s.durationMs && *s.durationMs < 1)
        refusals << Texts::tr("Длительность должна быть не меньше 1 секунды.");
    const auto format = outputFormatOf(s.output);
    if (!format) {
        refusals << Texts::tr("Файл записи должен иметь расширение .csv, .mmt или .xls.");
        return;
    }
    if (*format != OutputFormat::Csv && s.meters.size() > 1)
        refusals << Texts::tr("Несколько приборов записываются только в CSV (.csv или «-»).");
    else if (*format != OutputFormat::Csv && !s.calc.isEmpty())
        refusals << Texts::tr("Вычисляемый столбец (--calc) записывается только в CSV (.csv или «-»).");
    if (*format == OutputFormat::Spreadsheet && plannedSamples(s) > files::XlsMaxRows)
        refusals << Texts::tr("В файл XLS помещается не более %1 строк: выберите CSV или MMT "
                              "либо сократите запись.")
                        .arg(files::XlsMaxRows);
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

QStringList check(const RecordingSetup &s)
{
    QStringList refusals;
    if (s.intervalMs < MinIntervalMs || s.intervalMs > MaxIntervalMs)
        refusals << Texts::tr("Интервал должен быть от %1 до %2 мс.").arg(MinIntervalMs).arg(MaxIntervalMs);
    checkMeters(s, refusals);
    checkStart(s, refusals);
    if (s.scpiPort != 0 && !platform::isTcpPort(s.scpiPort))
        refusals << scpiPortRefusal(QString::number(s.scpiPort));
    if (QString fault; !s.web.isEmpty() && !web::parseWebAddress(s.web, &fault))
        refusals << fault;
    if (const QString fault = mqtt::brokerAddressError(s.mqtt); !fault.isEmpty())
        refusals << fault;
    checkOutput(s, refusals);
    return refusals;
}

QString scpiPortRefusal(const QString &text)
{
    return Texts::tr("Порт сервера SCPI «%1» — не число от %2 до %3.").arg(text).arg(platform::MinTcpPort).arg(platform::MaxTcpPort);
}

} // namespace kal::recorder
