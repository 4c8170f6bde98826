#pragma once
// A port discovery that lists what the test gives it, so a window test does not depend on the
// serial devices of the machine it runs on.
#include "ports/port_discovery.h"

namespace kal::test {

class ListedPorts : public kal::ports::PortDiscovery {
public:
    QList<kal::ports::DiscoveredPort> listed;
    QList<kal::ports::DiscoveredPort> ports() const override { return listed; }
};

} // namespace kal::test
