#include "window/chosen_meter.h"

#include "ports/port_discovery.h"
#include "ports/port_entries.h"
#include "sources/meter_source.h"

namespace kal::window {

ChosenMeter::ChosenMeter(const ports::PortDiscovery *discovery, const QString &openedPort)
    : discovery_(discovery), openedPort_(openedPort)
{
    if (!discovery_) {
        ownDiscovery_ = std::make_unique<ports::SystemPortDiscovery>();
        discovery_ = ownDiscovery_.get();
    }
}

ChosenMeter::~ChosenMeter() = default;

sources::MeterSource &ChosenMeter::choose(int index)
{
    if (source_) {
        source_->close();
        source_.reset();
    }
    index_ = index;
    source_ = sources::makeMeterSource(choices_[index]);
    return *source_;
}

QString ChosenMeter::open(const QString &port, const QString &name, const QString &remembered,
                          const QString &lineSettings)
{
    if (!port.isEmpty())
        port_ = port;
    if (!source_->open(port, lineSettings))
        return source_->openFailureText(name);
    openedPort_ = remembered;
    return {};
}

QList<ports::PortEntry> ChosenMeter::portEntries() const
{
    return ports::portEntries(discovery_->ports());
}

} // namespace kal::window
