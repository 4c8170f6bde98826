#pragma once
// What a recording is made of, as data, and the one place its rules are checked. The command line,
// the settings page, the stored settings and profiles each make one; what check() refuses is
// refused everywhere with the same words.
#include "alarms/alarm_limits.h"
#include "alarms/start_condition.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace kal::recorder {

/// The sampling interval's bounds, in milliseconds.
constexpr int MinIntervalMs = 100;
constexpr int MaxIntervalMs = 60000;

/// One meter of a recording: where it is and what reads it.
struct MeterSetup {
    QString device;       ///< serial device path, e.g. /dev/ttyUSB0; empty for a meter that finds its own
    QString meter;        ///< libsigrok's driver name; empty for our own meter
    QString lineSettings; ///< the meter's line settings ("19200/7o1"); empty for its own
};

/// Where a recording without a window writes its samples.
enum class OutputFormat { Csv, Measurement, Spreadsheet };

struct RecordingSetup {
    QList<MeterSetup> meters{MeterSetup{}}; ///< every meter read, the first judged by the alarms; one tick for all
    int intervalMs = 1000;
    alarms::AlarmLimits limits;   ///< the first meter's
    bool stopOnAlarm = false;     ///< an alarm that begins ends the recording
    alarms::StartCondition start; ///< at once unless told otherwise
    double preTriggerSeconds = 0; ///< seconds kept from before a start that waits
    QString calc;                 ///< "NAME=EXPRESSION": a calculated column; none when empty
    quint16 scpiPort = 0;         ///< the SCPI live feed's TCP port; 0 for none
    QString scpiListen;           ///< its address; 127.0.0.1 when empty
    QString mqtt;                 ///< the broker, HOST[:PORT]; none when empty
    QString web;                  ///< the recording's page, [ADDR:]PORT; none when empty
    QString webKey;               ///< the key the page needs beyond this computer; made at start when empty

    // The recording without a window only: its file and when it ends. A window saves when asked.
    QString output;                   ///< .csv, .mmt or .xls, or "-" for standard output; none when empty
    QString statsFile;                ///< the figures as JSON at the end; none when empty
    std::optional<qint64> count;      ///< samples to take; exactly one of count and duration with an output
    std::optional<qint64> durationMs; ///< length of the run
};

/// Whether `output` names standard output ("-"), which takes CSV rows as they are taken.
inline bool isStandardOutput(const QString &output)
{
    return output == QLatin1String("-");
}
/// The format a file's extension names (case ignored); CSV for standard output; none for any other.
std::optional<OutputFormat> outputFormatOf(const QString &fileName);

/// Every rule `setup` breaks, each as the operator reads it, in the language installed; empty when it
/// can run. A spreadsheet of more rows than it can hold is refused here, before anything starts.
QStringList check(const RecordingSetup &setup);

/// The refusal of a listening port that is no TCP port (platform::isTcpPort), for a field that holds `text`.
QString scpiPortRefusal(const QString &text);

} // namespace kal::recorder
