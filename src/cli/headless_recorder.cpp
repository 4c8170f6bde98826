#include "cli/headless_recorder.h"

#include "cli/signal_watch.h"
#include "sources/meter_choice.h"
#include "text/texts.h"
#include "text/user_error.h"

#include <QDir>
#include <QFile>

#include <cstdio>

namespace kal::app {
namespace {

constexpr int ProgressIntervalMs = 1000;
constexpr double SecondsPerDay = 86'400.0;

void printLine(const QString &text)
{
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    std::fflush(stderr);
}

} // namespace

HeadlessRecorder::HeadlessRecorder(const HeadlessOptions &options, QObject *parent)
    : QObject(parent), options_(options), format_(outputFormatOf(options.output).value_or(OutputFormat::Csv)),
      meter_(sources::makeMeterSource(sources::meterChoice(sources::meterChoices(), options.meter)))
{
    sampler_.setTimerType(Qt::PreciseTimer);
    sampler_.setInterval(options_.intervalMs);
    progress_.setInterval(ProgressIntervalMs);
    // The meter is read as the window reads it; sampling starts with the first reading.
    connect(meter_.get(), &sources::MeterSource::headingChanged, this,
            [this](const QString &heading) { heading_ = heading; });
    connect(meter_.get(), &sources::MeterSource::readingChanged, this, [this] {
        if (!sampling_)
            startSampling();
    });
    // A meter that is not found, or whose driver fails, is reported and looked for again.
    connect(meter_.get(), &sources::MeterSource::notFound, this, [](const QString &text) { printLine(text); });
    connect(meter_.get(), &sources::MeterSource::failed, this, [](const QString &text) { printLine(text); });
    connect(&sampler_, &QTimer::timeout, this, &HeadlessRecorder::takeSample);
    connect(&progress_, &QTimer::timeout, this, &HeadlessRecorder::reportProgress);
}

int HeadlessRecorder::run()
{
    if (!meter_->open(options_.device, options_.lineSettings)) {
        printLine(meter_->openFailureText(options_.device));
        return HeadlessPortUnavailable;
    }
    try {
        probeWritable(options_.output);
    } catch (const UserError &e) {
        printLine(QStringLiteral("Файл %1 не может быть записан: %2.").arg(options_.output, e.text()));
        return HeadlessOutputUnwritable;
    }
    progress_.start();
    return loop_.exec();
}

void HeadlessRecorder::finish()
{
    if (ended_)
        return;
    try {
        if (!sink_) { // ended before the first reading: an empty recording
            sink_ = makeSampleSink(format_, options_.output, QDateTime::currentDateTime());
            sink_->open();
        }
        sink_->finish();
    } catch (const UserError &e) {
        end(HeadlessOutputUnwritable, QStringLiteral("Файл %1 не записан: %2.").arg(options_.output, e.text()));
        return;
    }
    end(HeadlessDone,
        QStringLiteral("Записано замеров: %1 в %2.").arg(taken_).arg(QDir::toNativeSeparators(options_.output)));
}

// The first reading starts the recording, so that no sample holds a value the meter never sent.
void HeadlessRecorder::startSampling()
{
    if (ended_)
        return;
    sampling_ = true;
    try {
        sink_ =
            makeSampleSink(format_, options_.output, QDateTime::currentDateTime(), sources::unitOfHeading(heading_));
        sink_->open();
    } catch (const UserError &e) {
        end(HeadlessOutputUnwritable,
            QStringLiteral("Файл %1 не может быть записан: %2.").arg(options_.output, e.text()));
        return;
    }
    startNs_ = clock_.nowNanoseconds();
    sampler_.start();
}

void HeadlessRecorder::takeSample()
{
    const double t = recording::elapsedDays(startNs_, clock_.nowNanoseconds());
    try {
        sink_->append({t, meter_->currentValue()});
    } catch (const UserError &e) {
        end(HeadlessOutputUnwritable, QStringLiteral("Файл %1 не записан: %2.").arg(options_.output, e.text()));
        return;
    }
    ++taken_;
    lastValue_ = meter_->currentValue();
    // A duration ends with the tick nearest to it: half an interval of slack absorbs timer jitter.
    const bool countReached = options_.count && taken_ >= *options_.count;
    const bool durationReached =
        options_.durationMs
        && t * SecondsPerDay * 1000 + options_.intervalMs / 2.0 >= static_cast<double>(*options_.durationMs);
    if (countReached || durationReached)
        finish();
}

void HeadlessRecorder::reportProgress()
{
    if (!sampling_) {
        printLine(QStringLiteral("Ожидание показаний прибора %1…").arg(meterName()));
        return;
    }
    try {
        sink_->flush();
    } catch (const UserError &e) {
        end(HeadlessOutputUnwritable, QStringLiteral("Файл %1 не записан: %2.").arg(options_.output, e.text()));
        return;
    }
    const double elapsed = recording::elapsedDays(startNs_, clock_.nowNanoseconds());
    QString line = QStringLiteral("Замеров: %1, прошло %2, последнее значение: %3")
                       .arg(taken_)
                       .arg(recording::axisTimeText(elapsed), recording::generalValueText(lastValue_));
    if (meter_->isReconnecting())
        line += QStringLiteral(" (связь с прибором потеряна, переподключение)");
    printLine(line);
}

void HeadlessRecorder::end(int exitCode, const QString &message)
{
    ended_ = true;
    sampler_.stop();
    progress_.stop();
    meter_->shutdown();
    printLine(message);
    loop_.exit(exitCode);
}

QString HeadlessRecorder::meterName() const
{
    if (!options_.device.isEmpty())
        return QStringLiteral("на ") + options_.device;
    return sources::meterChoice(sources::meterChoices(), options_.meter).title;
}

int runHeadlessRecording(const HeadlessOptions &options)
{
    const QString error = headlessOptionsError(options);
    if (!error.isEmpty()) {
        printLine(error);
        return HeadlessBadArguments;
    }
    HeadlessRecorder recorder(options);
    SignalWatch watch;
    QObject::connect(&watch, &SignalWatch::received, &recorder, &HeadlessRecorder::finish);
    return recorder.run();
}

} // namespace kal::app
