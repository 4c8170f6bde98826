#include "recorder/web_outlet.h"

#include "recorder/recorder.h"
#include "sources/meter_source.h"
#include "text/reading_texts.h"

namespace kal::recorder {

namespace {

web::LinkState linkOf(const sources::MeterSource &meter)
{
    if (!meter.isOpen())
        return web::LinkState::Closed;
    return meter.isReconnecting() ? web::LinkState::Lost : web::LinkState::Up;
}

} // namespace

WebOutlet::WebOutlet(const store::Clock &clock, const web::ServerLimits &limits, QObject *parent)
    : Outlet(parent), live_(clock), server_(live_, limits)
{}

WebOutlet::~WebOutlet()
{
    for (const QMetaObject::Connection &link : links_)
        disconnect(link);
}

QString WebOutlet::listen(const web::WebAddress &address, const QString &key)
{
    return server_.listen(address, key);
}

void WebOutlet::follow(const Recorder &recorder)
{
    for (const QMetaObject::Connection &link : links_)
        disconnect(link);
    links_.clear();
    recorder_ = &recorder;
    QStringList models;
    for (std::size_t k = 0; k < recorder.meterCount(); ++k)
        models << recorder.model(k);
    live_.setMeters(models);
    own_.clear();
    own_.resize(recorder.meterCount());
    units_.assign(recorder.meterCount(), QString());

    links_.push_back(connect(&recorder, &Recorder::readingArrived, this,
                             [this](std::size_t k, const measure::Reading &reading, qint64 ns) {
                                 live_.noteReading(k, reading, ns);
                                 noteLink(k);
                             }));
    links_.push_back(
        connect(&recorder.session(), &session::RecordingSession::waiting, this, [this] { live_.noteWaiting(); }));
    links_.push_back(connect(&recorder, &Recorder::samplesKept, this, [this](std::size_t k) {
        if (k < own_.size())
            keepSamples(k);
    }));
    for (std::size_t k = 0; k < recorder.meterCount(); ++k) {
        const sources::MeterSource *meter = &recorder.source(k);
        for (auto change : {&sources::MeterSource::notFound, &sources::MeterSource::failed})
            links_.push_back(connect(meter, change, this, [this, k] { noteLink(k); }));
        links_.push_back(connect(meter, &sources::MeterSource::reconnected, this, [this, k] { noteLink(k); }));
        noteLink(k);
        keepSamples(k);
    }
}

void WebOutlet::noteLink(std::size_t k)
{
    if (recorder_ && k < recorder_->meterCount())
        live_.noteLink(k, linkOf(recorder_->source(k)));
}

void WebOutlet::keepSamples(std::size_t k)
{
    const KeptSamples kept = recorder_->keptSamples(k);
    OwnSamples &own = own_[k];
    if (kept.samples) {
        own.samples.reset();
        if (live_.meter(k).samples != kept.samples || live_.meter(k).unit != units_[k])
            live_.keep(k, kept.samples, kept.marks, units_[k]);
        return;
    }
    if (!own.samples)
        own.samples = std::make_unique<store::SampleStore>();
    if (live_.meter(k).samples != own.samples.get() || live_.meter(k).unit != units_[k])
        live_.keep(k, own.samples.get(), k == 0 ? &own.marks : nullptr, units_[k]);
}

void WebOutlet::recordingStarted(const session::RecordingSession &session, bool)
{
    for (std::size_t k = 0; k < own_.size(); ++k) {
        const measure::ScaledUnit unit = session.unit(k);
        units_[k] = text::siUnitText(unit.unit, unit.exponent);
        if (own_[k].samples) {
            own_[k].samples->clear();
            own_[k].marks.clear();
        }
        keepSamples(k);
    }
    live_.noteStarted(session.startTime(), session.elapsedDays());
}

void WebOutlet::take(const store::Sample &sample, store::SampleMark mark, const session::RecordingSession &session)
{
    const std::vector<double> &values = session.values();
    for (std::size_t k = 0; k < own_.size(); ++k) {
        OwnSamples &own = own_[k];
        if (!own.samples || k >= values.size())
            continue;
        if (own.samples->append({sample.time, values[k]}) && k == 0)
            own.marks.mark(own.samples->count(), mark);
    }
    live_.noteSample(mark);
}

void WebOutlet::recordingStopped(session::State, session::StopCause)
{
    live_.noteStopped();
}

} // namespace kal::recorder
