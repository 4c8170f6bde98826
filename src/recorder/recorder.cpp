#include "recorder/recorder.h"

#include "recorder/live_outlets.h"
#include "recorder/web_outlet.h"
#include "sources/meter_choice.h"
#include "sources/meter_source.h"

#include <algorithm>

namespace kal::recorder {

Recorder::Recorder(store::Clock &clock, QObject *parent) : QObject(parent), clock_(clock), session_(clock, this)
{
    connect(&session_, &session::RecordingSession::started, this, [this](bool waited) {
        toEachSink([&](SampleSink &sink) { sink.recordingStarted(session_, waited); });
    });
    connect(&session_, &session::RecordingSession::sampleTaken, this,
            [this](const store::Sample &sample, store::SampleMark mark) {
                toEachSink([&](SampleSink &sink) { sink.take(sample, mark, session_); });
            });
    connect(&session_, &session::RecordingSession::stopped, this,
            [this](session::State from, session::StopCause cause) {
                toEachSink([&](SampleSink &sink) { sink.recordingStopped(from, cause); });
            });
}

Recorder::~Recorder()
{
    // Outlets go before the session whose signals they may follow.
    outlets_.clear();
}

void Recorder::setMeters(std::vector<RecordedMeter> meters)
{
    for (const QMetaObject::Connection &link : readingLinks_)
        disconnect(link);
    readingLinks_.clear();
    meters_ = std::move(meters);
    std::vector<sources::MeterSource *> sources;
    for (std::size_t k = 0; k < meters_.size(); ++k) {
        sources.push_back(meters_[k].source);
        readingLinks_.push_back(connect(meters_[k].source, &sources::MeterSource::readingArrived, this,
                                        [this, k](const measure::Reading &reading) {
                                            emit readingArrived(k, reading, clock_.nowNanoseconds());
                                        }));
    }
    session_.setMeters(std::move(sources));
    for (const auto &outlet : outlets_)
        outlet->follow(*this);
}

void Recorder::readMeters(const QList<MeterSetup> &meters)
{
    const QVector<sources::MeterChoice> choices = sources::meterChoices();
    std::vector<std::unique_ptr<sources::MeterSource>> made;
    std::vector<RecordedMeter> read;
    for (const MeterSetup &setup : meters) {
        const sources::MeterChoice choice = sources::meterChoice(choices, setup.meter);
        made.push_back(sources::makeMeterSource(choice));
        read.push_back({made.back().get(), sources::meterName(choice), choice.title});
    }
    setMeters(std::move(read));
    ownSources_ = std::move(made);
}

QString Recorder::listenScpi(const QString &address, quint16 port)
{
    if (!scpi_) {
        auto outlet = std::make_unique<ScpiOutlet>();
        scpi_ = outlet.get();
        addOutlet(std::move(outlet));
    }
    return scpi_->listen(address, port);
}

void Recorder::useBroker(const QString &address, std::function<QString(std::size_t k)> names)
{
    removeOutlet(broker_);
    broker_ = nullptr;
    if (address.isEmpty())
        return;
    auto outlet = std::make_unique<BrokerOutlet>(address, std::move(names));
    connect(outlet.get(), &BrokerOutlet::unreachable, this, &Recorder::outletFailed);
    broker_ = outlet.get();
    addOutlet(std::move(outlet));
}

QString Recorder::listenWeb(const QString &address, const QString &key)
{
    closeWeb();
    if (address.isEmpty())
        return {};
    QString fault;
    const auto parsed = web::parseWebAddress(address, &fault);
    return parsed ? listenWebAt(*parsed, key) : fault;
}

QString Recorder::listenWebAt(const web::WebAddress &address, const QString &key)
{
    closeWeb();
    auto outlet = std::make_unique<WebOutlet>(clock_);
    if (const QString fault = outlet->listen(address, key); !fault.isEmpty())
        return fault;
    web_ = outlet.get();
    addOutlet(std::move(outlet));
    return {};
}

void Recorder::closeWeb()
{
    removeOutlet(web_);
    web_ = nullptr;
}

QString Recorder::webPageAddress() const
{
    return web_ ? web_->server().pageAddress() : QString();
}

void Recorder::addSink(SampleSink *sink)
{
    sinks_.push_back(sink);
}

void Recorder::addOutlet(std::unique_ptr<Outlet> outlet)
{
    outlet->follow(*this);
    outlets_.push_back(std::move(outlet));
}

void Recorder::removeOutlet(const Outlet *outlet)
{
    outlets_.erase(std::remove_if(outlets_.begin(), outlets_.end(), [&](const auto &o) { return o.get() == outlet; }),
                   outlets_.end());
}

void Recorder::keepSamples(std::size_t k, KeptSamples kept)
{
    if (k >= kept_.size())
        kept_.resize(k + 1);
    kept_[k] = kept;
    emit samplesKept(k);
}

KeptSamples Recorder::keptSamples(std::size_t k) const
{
    return k < kept_.size() ? kept_[k] : KeptSamples{};
}

void Recorder::toEachSink(const std::function<void(SampleSink &)> &tell)
{
    for (SampleSink *sink : sinks_)
        tell(*sink);
    for (const auto &outlet : outlets_)
        tell(*outlet);
}

} // namespace kal::recorder
