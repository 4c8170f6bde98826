#include "cli/headless_recorder.h"

#include "cli/signal_watch.h"
#include "platform/system_calls.h"
#include "sources/meter_choice.h"
#include "text/reading_texts.h"
#include "text/texts.h"
#include "text/user_error.h"

#include <QDir>
#include <QFile>

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>

namespace kal::cli {
namespace {

constexpr int ProgressIntervalMs = 1000;

void printLine(const QString &text)
{
    std::fprintf(stderr, "%s\n", text.toUtf8().constData());
    std::fflush(stderr);
}

} // namespace

HeadlessRecorder::HeadlessRecorder(const recorder::RecordingSetup &setup, QObject *parent)
    : QObject(parent), setup_(setup), format_(recorder::outputFormatOf(setup.output).value_or(OutputFormat::Csv))
{
    recorder_.readMeters(setup_.meters);
    hasRead_.assign(recorder_.meterCount(), false);
    if (!setup_.calc.isEmpty())
        formula_ = calc::Formula::parse(setup_.calc, static_cast<int>(recorder_.meterCount()));
    recorder_.useBroker(setup_.mqtt, [this](std::size_t k) { return brokerName(k); });
    connect(&recorder_, &recorder::Recorder::outletFailed, this, [](const QString &text) { printLine(text); });
    if (!setup_.statsFile.isEmpty())
        figures_ =
            std::make_unique<RecordingFigures>(recorder_.meterCount(), setup_.intervalMs / 1000.0, setup_.limits);
    progress_.setInterval(ProgressIntervalMs);
    connect(&recorder_, &recorder::Recorder::readingArrived, this, &HeadlessRecorder::noteReading);
    // A meter that is not found, or whose driver fails, is reported and looked for again.
    for (std::size_t k = 0; k < recorder_.meterCount(); ++k) {
        connect(&recorder_.source(k), &sources::MeterSource::notFound, this,
                [](const QString &text) { printLine(text); });
        connect(&recorder_.source(k), &sources::MeterSource::failed, this,
                [](const QString &text) { printLine(text); });
    }
    session_.setInterval(setup_.intervalMs);
    session_.setStopOnAlarm(setup_.stopOnAlarm);
    recorder_.addSink(this);
    connect(&session_, &session::RecordingSession::alarm, this, &HeadlessRecorder::noteAlarm);
    connect(&progress_, &QTimer::timeout, this, &HeadlessRecorder::reportProgress);
}

// Sampling starts once every meter has read, so that no sample holds a value a meter never sent;
// the alarms watch the first meter.
void HeadlessRecorder::noteReading(std::size_t k, const measure::Reading &reading)
{
    if (reading.overload)
        return;
    hasRead_[k] = true;
    if (!sampling_ && std::all_of(hasRead_.begin(), hasRead_.end(), [](bool read) { return read; }))
        startSampling();
}

void HeadlessRecorder::recordingStopped(session::State, session::StopCause cause)
{
    if (cause == session::StopCause::Alarm && !ended_) {
        doneCode_ = HeadlessAlarmStop;
        finish();
    }
}

int HeadlessRecorder::run()
{
    for (std::size_t k = 0; k < recorder_.meterCount(); ++k) {
        const recorder::MeterSetup &meter = setup_.meters[qsizetype(k)];
        if (!recorder_.source(k).open(meter.device, meter.lineSettings)) {
            printLine(recorder_.source(k).openFailureText(meter.device));
            return HeadlessPortUnavailable;
        }
    }
    if (const QString fault = recorder_.listenScpi(setup_.scpiListen, setup_.scpiPort); !fault.isEmpty()) {
        printLine(fault);
        return HeadlessPortUnavailable;
    }
    // The page only shows the recording: one that cannot be served is said, and the recording goes on.
    if (!setup_.web.isEmpty()) {
        const QString fault = recorder_.listenWeb(setup_.web, setup_.webKey);
        printLine(fault.isEmpty() ? tr("Страница записи: %1").arg(recorder_.webPageAddress()) : fault);
    }
    if (isStandardOutput(setup_.output))
        platform::ignoreBrokenPipe(); // a reader that goes away is an output error, not a kill
    try {
        probeWritable(setup_.output);
    } catch (const UserError &e) {
        printLine(outputFailure(e.text(), true));
        return HeadlessOutputUnwritable;
    }
    try {
        if (figures_)
            probeWritable(setup_.statsFile);
    } catch (const UserError &e) {
        printLine(statsFailure(e.text(), true));
        return HeadlessOutputUnwritable;
    }
    progress_.start();
    return loop_.exec();
}

files::CsvColumns HeadlessRecorder::columns() const
{
    files::CsvColumns columns;
    for (std::size_t k = 0; k < recorder_.meterCount(); ++k)
        columns.units << text::siUnitText(session_.unit(k).unit, session_.unit(k).exponent);
    if (formula_)
        columns.calculated = formula_->name();
    return columns;
}

void HeadlessRecorder::finish()
{
    if (ended_)
        return;
    try {
        if (!file_) { // ended before the first reading: an empty recording
            file_ = makeOutputFile(format_, setup_.output, QDateTime::currentDateTime(), columns());
            file_->open();
        }
        file_->finish();
    } catch (const UserError &e) {
        end(HeadlessOutputUnwritable, outputFailure(e.text(), false));
        return;
    }
    try {
        if (figures_)
            figures_->write(setup_.statsFile, columns().units);
    } catch (const UserError &e) {
        end(HeadlessOutputUnwritable, statsFailure(e.text(), false));
        return;
    }
    end(doneCode_,
        tr("Записано замеров: %1 в %2.")
            .arg(taken_)
            .arg(isStandardOutput(setup_.output) ? tr("стандартный вывод") : QDir::toNativeSeparators(setup_.output)));
}

// The first reading starts the watch and the sampling, so that no sample holds a value the meter
// never sent; the recording proper starts then too, or waits for its start condition.
void HeadlessRecorder::startSampling()
{
    if (ended_)
        return;
    sampling_ = true;
    session_.setLimits(setup_.limits);
    session_.start({setup_.start, setup_.preTriggerSeconds});
}

void HeadlessRecorder::recordingStarted(const session::RecordingSession &, bool waited)
{
    try {
        file_ = makeOutputFile(format_, setup_.output, session_.startTime(), columns());
        file_->open();
    } catch (const UserError &e) {
        end(HeadlessOutputUnwritable, outputFailure(e.text(), true));
        return;
    }
    if (waited)
        printLine(tr("Старт записи."));
}

void HeadlessRecorder::take(const store::Sample &sample, store::SampleMark mark, const session::RecordingSession &)
{
    if (ended_ || !file_)
        return;
    const std::vector<double> &values = session_.values();
    try {
        if (values.size() == 1 && !formula_) {
            file_->append(sample, mark);
        } else {
            const double calculated = formula_ ? formula_->evaluate(values.data(), int(values.size())) : 0;
            file_->appendTick(sample.time, values.data(), calculated, mark);
        }
    } catch (const UserError &e) {
        end(HeadlessOutputUnwritable, outputFailure(e.text(), false));
        return;
    }
    ++taken_;
    keepForFigures(sample, mark);
    // A duration ends with the tick nearest to it: half an interval of slack absorbs timer jitter.
    const bool countReached = setup_.count && taken_ >= *setup_.count;
    const bool durationReached = setup_.durationMs
                                 && sample.time * store::SecondsPerDay * 1000 + setup_.intervalMs / 2.0
                                        >= static_cast<double>(*setup_.durationMs);
    if (countReached || durationReached)
        finish();
}

// A meter's overload keeps its last value, so that value is left out of its figures.
void HeadlessRecorder::keepForFigures(const store::Sample &sample, store::SampleMark mark)
{
    if (!figures_)
        return;
    std::vector<bool> overloaded;
    for (std::size_t k = 0; k < recorder_.meterCount(); ++k)
        overloaded.push_back(recorder_.source(k).currentReading().overload);
    figures_->append(sample.time, session_.values(), overloaded, mark);
}

// Every alarm gets its line.
void HeadlessRecorder::noteAlarm(const alarms::AlarmEvent &event)
{
    const bool entered = event.change == alarms::AlarmChange::Entered;
    printLine((entered ? tr("Тревога: %1 (%2).") : tr("Тревога снята: %1 (%2)."))
                  .arg(alarms::bannerText(event.condition), QLatin1String(alarms::csvWord(event.condition))));
}

void HeadlessRecorder::reportProgress()
{
    if (!sampling_) {
        for (std::size_t k = 0; k < recorder_.meterCount(); ++k)
            if (!hasRead_[k])
                printLine(tr("Ожидание показаний прибора %1…").arg(meterName(k)));
        return;
    }
    if (session_.state() == session::State::Waiting) {
        printLine(tr("Ожидание старта…"));
        return;
    }
    try {
        file_->flush();
    } catch (const UserError &e) {
        end(HeadlessOutputUnwritable, outputFailure(e.text(), false));
        return;
    }
    const double elapsed = session_.elapsedDays();
    QString line = tr("Замеров: %1, прошло %2").arg(taken_).arg(text::axisTimeText(elapsed));
    for (std::size_t k = 0; k < recorder_.meterCount(); ++k) {
        const QString value = text::generalValueText(session_.values()[k]);
        line += recorder_.meterCount() == 1 ? tr(", последнее значение: %1").arg(value)
                                            : QStringLiteral(", v%1: %2").arg(k + 1).arg(value);
        if (recorder_.source(k).isReconnecting())
            line += recorder_.meterCount() == 1 ? tr(" (связь с прибором потеряна, переподключение)")
                                                : tr(" (связь потеряна, переподключение)");
    }
    printLine(line);
}

void HeadlessRecorder::end(int exitCode, const QString &message)
{
    ended_ = true;
    session_.stop();
    progress_.stop();
    for (std::size_t k = 0; k < recorder_.meterCount(); ++k)
        recorder_.source(k).shutdown();
    printLine(message);
    loop_.exit(exitCode);
}

QString HeadlessRecorder::outputFailure(const QString &error, bool beforeStart) const
{
    if (isStandardOutput(setup_.output))
        return tr("Стандартный вывод не записан: %1.").arg(error);
    return (beforeStart ? tr("Файл %1 не может быть записан: %2.") : tr("Файл %1 не записан: %2."))
        .arg(setup_.output, error);
}

QString HeadlessRecorder::statsFailure(const QString &error, bool beforeStart) const
{
    return (beforeStart ? tr("Файл статистики %1 не может быть записан: %2.")
                        : tr("Файл статистики %1 не записан: %2."))
        .arg(setup_.statsFile, error);
}

QString HeadlessRecorder::brokerName(std::size_t k) const
{
    return host_ + QLatin1Char('-') + QString::number(k + 1);
}

QString HeadlessRecorder::meterName(std::size_t k) const
{
    const recorder::MeterSetup &meter = setup_.meters[qsizetype(k)];
    if (!meter.device.isEmpty())
        return tr("на ") + meter.device;
    return recorder_.title(k);
}

int runHeadlessRecording(const recorder::RecordingSetup &setup)
{
    if (const QStringList refusals = recorder::check(setup); !refusals.isEmpty()) {
        for (const QString &refusal : refusals)
            printLine(refusal);
        return HeadlessBadArguments;
    }
    HeadlessRecorder recorder(setup);
    SignalWatch watch;
    QObject::connect(&watch, &SignalWatch::received, &recorder, &HeadlessRecorder::finish);
    return recorder.run();
}

} // namespace kal::cli
