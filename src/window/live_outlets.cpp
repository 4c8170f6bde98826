#include "window/live_outlets.h"

#include "mqtt/mqtt_publisher.h"
#include "scpi/live_feed.h"
#include "session/recording_session.h"
#include "sources/meter_source.h"
#include "store/clock.h"

namespace kal::window {

LiveOutlets::LiveOutlets(const store::Clock &clock, const QString &scpiAddress, const QString &brokerName,
                         QObject *parent)
    : QObject(parent), clock_(clock), feed_(new scpi::LiveFeed(this)), scpiAddress_(scpiAddress),
      brokerName_(brokerName)
{
}

LiveOutlets::~LiveOutlets() = default;

void LiveOutlets::follow(const sources::MeterSource *meter, const QString &model)
{
    feed_->follow(meter, model);
    connect(meter, &sources::MeterSource::readingArrived, this, &LiveOutlets::publishReading);
}

QString LiveOutlets::listen(int port)
{
    return feed_->listen(scpiAddress_, static_cast<quint16>(port));
}

void LiveOutlets::useBroker(const QString &address)
{
    publisher_.reset();
    if (address.isEmpty())
        return;
    publisher_ = std::make_unique<mqtt::Publisher>(mqtt::parseBrokerAddress(address));
    connect(publisher_.get(), &mqtt::Publisher::unreachable, this, &LiveOutlets::unreachable);
}

void LiveOutlets::publishSample(const store::Sample &sample, const session::RecordingSession &session)
{
    if (publisher_)
        publisher_->publishSample(brokerName_, mqtt::valueOf(sample.value, session.recordedQuantity()),
                                  session.startTime(), sample.time * store::SecondsPerDay);
}

void LiveOutlets::publishReading(const measure::Reading &reading)
{
    if (publisher_ && !reading.overload)
        publisher_->publishReading(brokerName_, mqtt::valueOf(reading.value, reading), clock_.nowNanoseconds());
}

} // namespace kal::window
