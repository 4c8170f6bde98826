#include "scpi/meter_feed.h"

#include <utility>

namespace kal::scpi {

MeterFeed::MeterFeed(const sources::MeterSource *meter, QString model, QObject *parent)
    : QObject(parent), meter_(meter), model_(std::move(model))
{
    connect(meter, &sources::MeterSource::readingArrived, this,
            [this](const measure::Reading &reading) { overloaded_ = reading.overload; });
}

MeterState MeterFeed::state() const
{
    if (!meter_)
        return {0.0, overloaded_, measure::Quantity::Unknown, 0, model_};
    const measure::Reading &reading = meter_->currentReading();
    return {meter_->currentValue(), overloaded_, reading.quantity, reading.flags, model_};
}

} // namespace kal::scpi
