#include "recorder/live_outlets.h"

#include "mqtt/mqtt_publisher.h"
#include "recorder/recorder.h"
#include "scpi/live_feed.h"

namespace kal::recorder {

ScpiOutlet::ScpiOutlet(QObject *parent) : Outlet(parent), feed_(std::make_unique<scpi::LiveFeed>()) {}

ScpiOutlet::~ScpiOutlet() = default;

QString ScpiOutlet::listen(const QString &address, quint16 port)
{
    return feed_->listen(address, port);
}

void ScpiOutlet::follow(const Recorder &recorder)
{
    if (recorder.meterCount() > 0)
        feed_->follow(&recorder.source(0), recorder.model(0));
}

BrokerOutlet::BrokerOutlet(const QString &address, Names names, QObject *parent)
    : Outlet(parent), publisher_(std::make_unique<mqtt::Publisher>(mqtt::parseBrokerAddress(address))),
      names_(std::move(names))
{
    connect(publisher_.get(), &mqtt::Publisher::unreachable, this, &BrokerOutlet::unreachable);
}

BrokerOutlet::~BrokerOutlet() = default;

void BrokerOutlet::follow(const Recorder &recorder)
{
    disconnect(readings_);
    readings_ = connect(&recorder, &Recorder::readingArrived, this,
                        [this](std::size_t k, const measure::Reading &reading, qint64 ns) {
                            if (!reading.overload)
                                publisher_->publishReading(names_(k), mqtt::valueOf(reading.value, reading), ns);
                        });
}

void BrokerOutlet::take(const store::Sample &sample, store::SampleMark, const session::RecordingSession &session)
{
    const std::vector<double> &values = session.values();
    for (std::size_t k = 0; k < values.size(); ++k)
        publisher_->publishSample(names_(k), mqtt::valueOf(values[k], session.recordedQuantity(k)), session.startTime(),
                                  sample.time * store::SecondsPerDay);
}

} // namespace kal::recorder
