#include "scpi/meter_feed.h"

#include <utility>

namespace kal::scpi {

MeterFeed::MeterFeed(const sources::MeterSource *meter, QString model, QObject *parent)
    : QObject(parent), meter_(meter), model_(std::move(model))
{
    connect(meter, &sources::MeterSource::headingChanged, this, [this](const QString &heading) { heading_ = heading; });
    connect(meter, &sources::MeterSource::readingChanged, this, [this] { overloaded_ = false; });
    connect(meter, &sources::MeterSource::overloaded, this, [this] { overloaded_ = true; });
}

MeterState MeterFeed::state() const
{
    return {meter_ ? meter_->currentValue() : 0.0, overloaded_, heading_, model_};
}

} // namespace kal::scpi
